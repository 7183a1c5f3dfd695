/*
 * Runs each row on a model constructed inside the loop, so no state passes between rows, and
 * traces the row's name into failures.
 */
#include "tests/support/ReaderRows.h"

#include <gtest/gtest.h>

#include "tests/support/ModelState.h"

void RunRows(const std::vector<ReaderRow>& rows) {
    for (const ReaderRow& row : rows) {
        SCOPED_TRACE(row.name);
        TJGdata d;
        for (const std::u16string& line : row.lines) TJGdataInspector::ParseLine(d, line);
        row.check(d);
    }
}
