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
// A bound whose text is longer than its box shows (a preset may write
// 1.59375, a damaged settings file anything), named with its whole text so
// that nobody takes the cut one for it; "" when every bound shows whole.
std::u16string LongBoundText(const RangeTexts& texts);
// The line under the ranges: the bound to point out; else, once the
// selection was read (report not null), what OK will do, a bound that its
// box cuts taking the place of the second line.
std::u16string SummaryText(const TBoundCheck& check, const RangeTexts& texts,
                           const TSizeCensus& census, const TextTypeReport* report);
