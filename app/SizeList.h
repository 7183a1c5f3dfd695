// The content of the list "任意サイズ文字の一覧": one row per size of the
// census with the type OK would give it, in any column's order.
#pragma once

#include <string>
#include <vector>

#include "app/SizeCensus.h"

// 横, 縦, 間隔, 色, 文字数, 変換先, 理由.
enum class SizeColumn { Width, Height, Spacing, Colour, Texts, Type, Reason };
inline constexpr int kSizeColumns = 7;

// A cell as the list shows it; each is made on its own, so that the list
// can ask for the rows in sight only.
std::u16string SizeCellText(const TSizeCensus& census, const TCensusCount& count, int entry,
                            SizeColumn column);
// Entries in the column's order; entries that tie keep the census's order.
// By 理由: the sizes a type takes first, then those that fail alike (the
// same conditions of the same closest type) together.
std::vector<int> SizeListOrder(const TSizeCensus& census, const TCensusCount& count,
                               SizeColumn column, bool descending);
// The line under the list.
std::u16string SizeTotalsText(const TSizeCensus& census, const TCensusCount& count);
// The line under the list while OK would refuse a bound, and so convert
// nothing: the list then shows no type.
std::u16string SizeTotalsWithoutTypesText(const TSizeCensus& census);
