// The list's own small file: its place, size, sort, columns and whether it
// was open.
#include <gtest/gtest.h>

#include <string>

#include "app/SizeListState.h"
#include "tests/support/TestSupport.h"

namespace {

// Checks that the size list's state comes back from its file as it was written, and that a damaged
// line costs no more than its own value. Sorted() supplies a state in which every value differs
// from its default, and Lines() flattens a state into one string, so one comparison covers all its
// lines. kMark is the UTF-8 byte-order mark expected at the head of a written file.
const std::string kMark = "\xEF\xBB\xBF";

TSizeListState Sorted() {
    TSizeListState s;
    s.Placed = true;
    s.Left = -1500;
    s.Top = 20;
    s.Width = 520;
    s.Height = 400;
    s.SortColumn = static_cast<int>(SizeColumn::Reason);
    s.Descending = true;
    s.Open = true;
    for (int c = 0; c < kSizeColumns; ++c) s.ColumnWidths[c] = 50 + c;
    return s;
}

// The state as its lines, joined by spaces.
std::string Lines(const TSizeListState& s) {
    std::string lines;
    for (const std::u16string& line : SizeListStateLines(s)) lines += Utf8(line) + " ";
    // Takes off the last joining blank. An unplaced state has empty lines for left and top, so its
    // string begins with two blanks.
    lines.pop_back();
    return lines;
}

TEST(SizeListState, BesideTheProgramWithItsOwnExtension) {
    EXPECT_EQ(Utf8(SizeListStateFile(u"C:\\k417\\k417.exe")), "C:\\k417\\k417.lst");
}

TEST(SizeListState, WrittenAsLinesAndReadBack) {
    const std::u16string path = ScratchFolder("list-state") + u"k417.lst";
    ASSERT_TRUE(WriteSizeListState(path, Sorted()));
    EXPECT_EQ(ReadBytes(path),
              kMark + "-1500\r\n20\r\n520\r\n400\r\n6\r\n1\r\n1\r\n50\r\n51\r\n52\r\n53\r\n54\r\n55\r\n56\r\n");
    TSizeListState back;
    ASSERT_TRUE(ReadSizeListState(path, back));
    EXPECT_EQ(Lines(back), Lines(Sorted()));
    EXPECT_TRUE(back.Placed);

    // Without a place, the list opens beside the main window next time.
    TSizeListState unplaced = Sorted();
    unplaced.Placed = false;
    ASSERT_TRUE(WriteSizeListState(path, unplaced));
    ASSERT_TRUE(ReadSizeListState(path, back));
    // back still holds true from the first read, so the false has to come from the file.
    EXPECT_FALSE(back.Placed);
    EXPECT_EQ(back.SortColumn, static_cast<int>(SizeColumn::Reason));
}

// Each damaged or missing line keeps its own default; the rest is taken.
TEST(SizeListState, DamagedLinesKeepTheirDefaults) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string lines;  // SizeListStateLines joined by spaces
        bool placed;
    };
    // Left and top count only as a pair: a bad top drops a good left too. Sort column 7 falls back
    // to -1 because the columns run from 0 to 6.
    const Row rows[] = {
        {"missing file", "", "  0 0 -1 0 0 0 0 0 0 0 0 0", false},
        {"empty file", "-", "  0 0 -1 0 0 0 0 0 0 0 0 0", false},
        {"short", "10\n20\n300\n", "10 20 300 0 -1 0 0 0 0 0 0 0 0 0", true},
        {"left only", "10\nx\n300\n", "  300 0 -1 0 0 0 0 0 0 0 0 0", false},
        {"not as written", " 10\n020\n+300\n400\n", "  0 400 -1 0 0 0 0 0 0 0 0 0", false},
        {"out of range", "1\n2\n-3\n4\n7\n2\n-1\n60\n", "1 2 0 4 -1 0 0 60 0 0 0 0 0 0", true},
        {"long", "1\n2\n3\n4\n0\n0\n1\n1\n1\n1\n1\n1\n1\n1\n9\n9\n", "1 2 3 4 0 0 1 1 1 1 1 1 1 1", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::u16string path = ScratchFolder("list-state-damaged") + u"k417.lst";
        if (row.bytes != "") WriteBytes(path, row.bytes == "-" ? "" : row.bytes);
        // Starting from values that are no defaults shows that reading resets a line it can't use.
        TSizeListState s = Sorted();
        EXPECT_EQ(ReadSizeListState(path, s), row.bytes != "");
        EXPECT_EQ(Lines(s), row.lines);
        EXPECT_EQ(s.Placed, row.placed);
    }
}

}  // namespace
