// Undo and redo of the window's ranges and ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RangeHistory.h"
#include "tests/support/TestSupport.h"

namespace {

// A state told apart by the text of its first box and the first tick.
TRangeState S(const char16_t* text, int tick = 0) {
    TRangeState state;
    state.texts[0] = text;
    state.JWCset[0] = tick;
    return state;
}

std::string Name(const TRangeState& state) {
    return Utf8(state.texts[0]) + (state.JWCset[0] ? "+tick" : "");
}

// Undo all the way back, then redo all the way forward: the states passed.
std::vector<std::string> Walk(TRangeHistory& history) {
    std::vector<std::string> states{Name(history.Current())};
    while (history.CanUndo()) states.push_back(Name(history.Undo()));
    EXPECT_EQ(Name(history.Undo()), states.back()) << "nothing left to undo";
    while (history.CanRedo()) states.push_back(Name(history.Redo()));
    EXPECT_EQ(Name(history.Redo()), states.back()) << "nothing left to redo";
    return states;
}

TEST(RangeHistory, EachChangeIsAStepAndTypingInOneBoxIsOne) {
    TRangeHistory history(S(u"opened"));
    history.Record(S(u"preset"));
    history.RecordTyping(S(u"2"), 4);
    history.RecordTyping(S(u"2."), 4);
    history.RecordTyping(S(u"2.5"), 4);
    history.Record(S(u"2.5", 1));  // a tick
    history.RecordTyping(S(u"2.51", 1), 4);
    history.RecordTyping(S(u"x", 1), 5);  // another box
    history.RecordTyping(S(u"xy", 1), 5);
    history.CloseTyping();  // the box lost the focus
    history.RecordTyping(S(u"xyz", 1), 5);
    history.Record(S(u"assigned", 1));
    history.Record(S(u"assigned", 1));  // nothing changed: no step
    EXPECT_EQ(Walk(history), (std::vector<std::string>{
                                 "assigned+tick", "xyz+tick", "xy+tick", "2.51+tick", "2.5+tick", "2.5",
                                 "preset", "opened", "preset", "2.5", "2.5+tick", "2.51+tick", "xy+tick",
                                 "xyz+tick", "assigned+tick"}));
}

TEST(RangeHistory, AChangeAfterUndoDropsWhatCouldBeRedone) {
    TRangeHistory history(S(u"opened"));
    history.Record(S(u"midpoint"));
    history.Record(S(u"tolerance"));
    EXPECT_EQ(Name(history.Undo()), "midpoint");
    EXPECT_TRUE(history.CanRedo());
    history.RecordTyping(S(u"7"), 2);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(Walk(history), (std::vector<std::string>{"7", "midpoint", "opened", "midpoint", "7"}));
}

// Typing after an undo never changes the state undone to; typing a box back
// to what it held leaves no step behind.
TEST(RangeHistory, TypingStepsEndWithUndoAndVanishWhenTypedBack) {
    TRangeHistory history(S(u"1"));
    history.RecordTyping(S(u"12"), 0);
    history.RecordTyping(S(u"1"), 0);
    EXPECT_FALSE(history.CanUndo());
    history.RecordTyping(S(u"13"), 0);
    history.RecordTyping(S(u"134"), 0);
    EXPECT_EQ(Name(history.Undo()), "1");
    history.RecordTyping(S(u"15"), 0);
    EXPECT_EQ(Walk(history), (std::vector<std::string>{"15", "1", "15"}));
}

}  // namespace
