/*
 * Explains why no type takes a size by finding the type that comes closest and wording what fails
 * there. NearestType records the failing conditions as a bit mask, and SizeReasonText turns that
 * mask into a sentence with the bounds or colours in brackets. Both test with RangeTakes and
 * ColourTakes, the same checks that decide the conversion, so reason and result agree.
 */
#include "app/SizeReason.h"

#include <bit>
#include <limits>

#include "app/PreviewSummary.h"
#include "common/MyFunc.h"

namespace {

// Ordered like the start of SizeCondition, because both Bit overloads must yield the same bit for
// the same condition.
constexpr RangeKind kKinds[3] = {RangeKind::Width, RangeKind::Height, RangeKind::Spacing};

unsigned Bit(SizeCondition condition) { return 1u << static_cast<int>(condition); }
// The conditions begin with the range kinds, in their order.
unsigned Bit(RangeKind kind) { return 1u << static_cast<int>(kind); }

bool HasRange(const TTypeTests::Type& type) {
    for (RangeKind kind : kKinds)
        if (type.Of(kind).lower < type.Of(kind).upper) return true;
    return false;
}

// How far v lies outside a range that leaves it out (0 on a half-open
// range's upper bound).
double Distance(const TRange& range, double v) {
    // With lower above upper both parts can add up: for 5 to 3 and v = 4 the distance is 1 + 1 =
    // 2.
    double distance = 0.0;
    if (v < range.lower) distance += range.lower - v;
    if (v > range.upper) distance += v - range.upper;
    return distance;
}

std::u16string RangeText(RangeKind kind, const TRange& range) {
    // The wording follows RangeTakes: spacing includes its upper bound, width and height do not.
    return FloatToText(range.lower) + u" 以上 " + FloatToText(range.upper) +
           (kind == RangeKind::Spacing ? u" 以下" : u" 未満");
}

void Append(std::u16string& list, const std::u16string& separator, const std::u16string& item) {
    if (!list.empty()) list += separator;
    list += item;
}

}  // namespace

TNearestType NearestType(const TTypeTests& tests, const TTextSize& size) {
    TNearestType nearest;
    // One more than the four possible conditions, so the first type with a range is accepted
    // whatever it fails.
    int fewest = 5;
    double least = std::numeric_limits<double>::infinity();
    for (int k = 1; k <= 10; ++k) {
        const TTypeTests::Type& type = tests.types[k];
        if (!HasRange(type)) continue;
        unsigned failing = 0;
        for (RangeKind kind : kKinds)
            if (!RangeTakes(kind, type.Of(kind), size.Of(kind))) failing |= Bit(kind);
        if (!ColourTakes(type, size.col)) failing |= Bit(SizeCondition::Colour);
        const int count = std::popcount(failing);
        if (count > fewest) continue;
        double distance = 0.0;
        for (RangeKind kind : kKinds)
            if (failing & Bit(kind)) distance += Distance(type.Of(kind), size.Of(kind));
        // Strictly less, so the lower number wins a tie. If type 2 misses the width by 0.5 and
        // type 5 by 0.2, type 5 wins; a type 7 that misses by 0.1 but also fails the colour was
        // already passed over.
        if (count < fewest || distance < least) {
            nearest = {k, failing};
            fewest = count;
            least = distance;
        }
    }
    return nearest;
}

std::u16string SizeReasonText(const TTypeTests& tests, const TTextSize& size) {
    const TNearestType nearest = NearestType(tests, size);
    if (nearest.type == 0) return u"どの文字種にも範囲が入っていません";
    if (nearest.failing == 0) return u"";
    const TTypeTests::Type& type = tests.types[nearest.type];
    // One failing range is named by the sentence; several by their details.
    const bool several = std::popcount(nearest.failing) > 1;
    // ranges collects the names for the sentence, details the bounds for the brackets. A failing
    // colour counts towards several too, so a single failing range is then named in both.
    std::u16string ranges, details;
    for (RangeKind kind : kKinds) {
        if (!(nearest.failing & Bit(kind))) continue;
        Append(ranges, u"・", RangeKindName(kind));
        Append(details, u"、",
               (several ? RangeKindName(kind) : u"") + u" " + RangeText(kind, type.Of(kind)));
    }
    const bool colour = nearest.failing & Bit(SizeCondition::Colour);
    if (colour)
        Append(details, u"、",
               u"色 " + IntToText(type.colour) + u"、この文字は色 " + IntToText(size.col));
    // Something failed if this point is reached, so empty ranges mean the colour alone.
    const std::u16string sentence =
        ranges.empty() ? u"色が違います"
                       : ranges + (colour ? u"が範囲外で、色も違います" : u"が範囲外です");
    return sentence + u"（" + TextTypeCaption(nearest.type) + u"は" + details + u"）";
}
