/*
 * Supplies the text, row order and totals line of the size list from a census and the count made
 * from it. An entry is an index into both census.sizes and count.typeOf, so the two must belong
 * together. Sorting maps whichever column is chosen to one unsigned key per entry, which leaves a
 * single comparison for all columns.
 */
#include "app/SizeList.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "app/CountText.h"
#include "app/PreviewSummary.h"
#include "app/SizeReason.h"
#include "common/MyFunc.h"

namespace {

std::uint64_t IntOrderKey(int v) {
    // Shifts the int range so that unsigned order equals signed order: -1 becomes 2^63 - 1, 0
    // becomes 2^63 and 1 becomes 2^63 + 1.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(v)) + (std::uint64_t{1} << 63);
}

std::uint64_t OrderKey(const TSizeCensus& census, const TCensusCount& count, int entry,
                       SizeColumn column) {
    const TSizeCount& s = census.sizes[entry];
    switch (column) {
        case SizeColumn::Width: return SizeOrderKey(s.size.mw);
        case SizeColumn::Height: return SizeOrderKey(s.size.mh);
        case SizeColumn::Spacing: return SizeOrderKey(s.size.md);
        case SizeColumn::Colour: return IntOrderKey(s.size.col);
        case SizeColumn::Texts: return IntOrderKey(s.texts);
        case SizeColumn::Type: break;
        case SizeColumn::Reason: {
            // Sizes with a type share key 0 and so come first when ascending.
            if (count.typeOf[entry] != 0) return 0;
            const TNearestType nearest = NearestType(count.tests, s.size);
            // The failing conditions weigh more than the type, whose number up to 10 fits the low
            // 8 bits. Width and colour failing (1 + 8 = 9) at type 3 gives 1 + 9 * 256 + 3 = 2308.
            // The added 1 keeps the result above 0 even when no type has a range and both parts
            // are 0.
            return 1 + (std::uint64_t{nearest.failing} << 8 | static_cast<unsigned>(nearest.type));
        }
    }
    // Sizes no type takes come after the types.
    const int k = count.typeOf[entry];
    return IntOrderKey(k == 0 ? 11 : k);
}

std::u16string SizesAndTexts(const TSizeCensus& census) {
    return u"サイズ " + CountText(static_cast<int>(census.sizes.size())) + u" 種類、計 " +
           CountText(census.arbitraryTexts) + u" 個";
}

}  // namespace

std::u16string SizeCellText(const TSizeCensus& census, const TCensusCount& count, int entry,
                            SizeColumn column) {
    const TSizeCount& s = census.sizes[entry];
    switch (column) {
        case SizeColumn::Width: return FloatToText(s.size.mw);
        case SizeColumn::Height: return FloatToText(s.size.mh);
        case SizeColumn::Spacing: return FloatToText(s.size.md);
        case SizeColumn::Colour: return IntToText(s.size.col);
        case SizeColumn::Texts: return CountText(s.texts);
        case SizeColumn::Type: break;
        case SizeColumn::Reason:
            return count.typeOf[entry] != 0 ? u"" : SizeReasonText(count.tests, s.size);
    }
    const int k = count.typeOf[entry];
    return k == 0 ? u"－" : TextTypeCaption(k);
}

std::vector<int> SizeListOrder(const TSizeCensus& census, const TCensusCount& count,
                               SizeColumn column, bool descending) {
    // Keys are made once per entry before sorting, so the search for the nearest type is not
    // repeated in each comparison.
    std::vector<std::uint64_t> keys(census.sizes.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = OrderKey(census, count, static_cast<int>(i), column);
    std::vector<int> order(census.sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Descending swaps the operands instead of reversing the result, so the stable sort keeps
        // tied entries in census order in both directions.
        return descending ? keys[b] < keys[a] : keys[a] < keys[b];
    });
    return order;
}

std::u16string SizeTotalsText(const TSizeCensus& census, const TCensusCount& count) {
    if (census.sizes.empty()) return u"任意サイズの文字はありません";
    return SizesAndTexts(census) + u"（うち " + CountText(count.report.converted) + u" 個を変換）";
}

std::u16string SizeTotalsWithoutTypesText(const TSizeCensus& census) {
    if (census.sizes.empty()) return u"任意サイズの文字はありません";
    return SizesAndTexts(census) + u"（範囲外の値があるため変換できません）";
}
