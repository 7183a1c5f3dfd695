// The history of the window's ranges and ticks, for undo and redo: back step
// by step to how the window opened.
#pragma once

#include <cstddef>
#include <vector>

#include "app/RangePresets.h"

// What the window shows of the ranges: the 60 texts as in the boxes and the
// ten 全色置換 ticks.
struct TRangeState {
    RangeTexts texts;
    int JWCset[10] = {};

    bool operator==(const TRangeState&) const = default;
};

// The window records the state after every change of its own making; the
// state it shows on undo or redo it sets without recording it. A preset, an
// assignment or a tick is one step. Typing in one box is one step until
// something else happens: a change of another kind, typing in another box,
// an undo or redo, or CloseTyping (the window calls it when the box loses
// the focus, after showing the box's text in half-width). A step that
// changes nothing is no step.
class TRangeHistory {
public:
    explicit TRangeHistory(const TRangeState& opened = {});

    // A change that is a step of its own.
    void Record(const TRangeState& state);
    // A change typed into the box of bound index (0..59).
    void RecordTyping(const TRangeState& state, int index);
    void CloseTyping();

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < states_.size(); }
    // The state to show; the current one when there is nothing to undo or
    // redo.
    const TRangeState& Undo();
    const TRangeState& Redo();
    const TRangeState& Current() const { return states_[current_]; }

private:
    std::vector<TRangeState> states_;  // [0]: as the window opened
    std::size_t current_ = 0;
    int typingIndex_ = -1;  // the box whose typing the current step holds
};
