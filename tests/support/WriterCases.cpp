/*
 * Runs each case on a new writer and compares its whole buffer, as UTF-8 lines, with the expected
 * ones.
 */
#include "tests/support/WriterCases.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

Lines Written(const TJGdata& d) {
    Lines out;
    // t_MemN, not the size of t_Mem, says how many lines count.
    for (int i = 0; i < d.t_MemN; ++i) out.push_back(Utf8(d.t_Mem[i]));
    return out;
}

void CheckCases(WriterStart start, const std::vector<WriterCase>& cases) {
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata d;
        if (start == WriterStart::AfterSInit) d.S_Init();
        c.run(d);
        EXPECT_EQ(Written(d), c.expected);
    }
}
