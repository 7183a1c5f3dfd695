// What the main window says, in Japanese, about what OK will do.
#pragma once

#include <string>

#include "app/RangePresets.h"
#include "app/SizeCensus.h"

// The window's row captions, "文字種１" to "文字種10".
std::u16string TextTypeCaption(int k);
// "横", "縦", "間隔", as the window's headings name the ranges.
std::u16string RangeKindName(RangeKind kind);

// Two lines: how many of the arbitrary-size texts OK will convert, then how
// many texts keep the type they have.
std::u16string PreviewSummaryText(const TSizeCensus& census, const TextTypeReport& report);
// The bound to point out instead, by type, 横/縦/間隔, 下限/上限 and the text
// as typed; "" when there is none.
std::u16string BoundTroubleText(const TBoundCheck& check, const RangeTexts& texts);
