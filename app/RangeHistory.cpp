#include "app/RangeHistory.h"

TRangeHistory::TRangeHistory(const TRangeState& opened) : states_{opened} {}

void TRangeHistory::Record(const TRangeState& state) {
    typingIndex_ = -1;
    if (state == states_[current_]) return;
    // A change after an undo drops what could have been redone.
    states_.resize(current_ + 1);
    states_.push_back(state);
    ++current_;
}

void TRangeHistory::RecordTyping(const TRangeState& state, int index) {
    if (typingIndex_ != index) {
        const std::size_t step = current_;
        Record(state);
        if (current_ != step) typingIndex_ = index;
        return;
    }
    states_[current_] = state;
    // Typed back to what it was: the step is gone.
    if (state == states_[current_ - 1]) {
        states_.pop_back();
        --current_;
        typingIndex_ = -1;
    }
}

void TRangeHistory::CloseTyping() { typingIndex_ = -1; }

const TRangeState& TRangeHistory::Undo() {
    typingIndex_ = -1;
    if (CanUndo()) --current_;
    return states_[current_];
}

const TRangeState& TRangeHistory::Redo() {
    typingIndex_ = -1;
    if (CanRedo()) ++current_;
    return states_[current_];
}
