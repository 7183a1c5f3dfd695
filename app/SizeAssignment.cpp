/*
 * Widens one type's ranges until they take the chosen sizes, then works out what that does to the
 * whole selection. AssignSizes reads the texts as numbers, replaces just the bounds that fall
 * short with the tightest text a box can show, and ticks the colour flag where a size needs it. It
 * then counts the types under the old and the new settings, and the difference between the two
 * fills the figures that AssignmentNoticeText puts into words. A refusal ends the work early and
 * leaves the given texts and ticks in the result.
 */
#include "app/SizeAssignment.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/BoundText.h"
#include "app/CountText.h"
#include "app/PreviewSummary.h"
#include "common/MyFunc.h"

namespace {

// "0.0001" is the most fraction digits that fit in a box.
constexpr int kMostFractionDigits = 4;
// Also the order of the checks in AssignSizes, so a refusal names the first kind that fails.
constexpr RangeKind kKinds[3] = {RangeKind::Width, RangeKind::Height, RangeKind::Spacing};

// m / 10^digits as FloatToText writes it: no trailing zeros, no "-0".
std::u16string DecimalText(int m, int digits) {
    // With m = -50 and 4 digits, "50" is padded to "00050", split into "0" and "0050", and trimmed
    // to "-0.005". The padding guarantees a digit before the point.
    std::u16string text = IntToText(m < 0 ? -m : m);
    if (text.size() <= static_cast<std::size_t>(digits))
        text.insert(0, digits + 1 - text.size(), u'0');
    const std::size_t point = text.size() - digits;
    std::u16string fraction = text.substr(point);
    fraction.erase(fraction.find_last_not_of(u'0') + 1);
    text.erase(point);
    if (!fraction.empty()) text += u'.' + fraction;
    return (m < 0 ? u"-" : u"") + text;
}

// The tightest text a box can show on the side of v that `takes` allows.
// Each grid of 0 to 4 fraction digits is searched from the multiple next to
// v, corrected by reading the texts back, so that rounding of the scaled
// value never decides.
std::u16string TightestText(double v, bool upward, const std::function<bool(double)>& takes) {
    // A NaN has no neighbour on any grid and must not reach the conversion to int below.
    if (std::isnan(v)) return u"";
    std::u16string best;
    double bestValue = 0.0;
    int scale = 1;
    for (int digits = 0; digits <= kMostFractionDigits; ++digits, scale *= 10) {
        const int limit = 1000 * scale;  // OK takes -1000..1000
        auto value = [digits](int n) { return TextToFloat(DecimalText(n, digits)); };
        auto within = [limit](int n) { return n >= -limit && n <= limit; };
        // Clamping keeps the conversion to int in range for huge or infinite v. The largest limit
        // is 10,000,000, at 4 digits.
        const double scaled = std::clamp(v * scale, -1.0 * limit, 1.0 * limit);
        const int away = upward ? 1 : -1;
        // The first loop steps away from v until a value is taken, the second steps back while the
        // nearer one is taken too. Leaving the limits means that this grid has no answer.
        int m = static_cast<int>(upward ? std::ceil(scaled) : std::floor(scaled));
        while (within(m) && !takes(value(m))) m += away;
        if (!within(m)) continue;
        while (within(m - away) && takes(value(m - away))) m -= away;
        const std::u16string text = DecimalText(m, digits);
        // More digits lie closer to v but may not fit: as a lower bound for 123.4567, "123.456" is
        // too long, so "123.45" wins.
        if (text.size() > kBoundBoxChars) continue;
        if (best.empty() || (upward ? value(m) < bestValue : value(m) > bestValue)) {
            best = text;
            bestValue = value(m);
        }
    }
    return best;
}

// A range that holds at least one value, within what OK accepts.
bool HoldsAValue(RangeKind kind, const TRange& range) {
    // A spacing range includes its upper bound, so equal bounds still hold one value; for width
    // and height they hold none.
    return BoundAccepted(range.lower) && BoundAccepted(range.upper) &&
           (kind == RangeKind::Spacing ? range.lower <= range.upper : range.lower < range.upper);
}

std::u16string RefusalText(RangeKind kind, double v, int k) {
    const std::u16string name = RangeKindName(kind);
    // A width or height of exactly 1000 would need an upper bound above 1000, hence 未満 there and
    // 以下 for spacing.
    return name + u"が " + FloatToText(v) + u" の文字は" + TextTypeCaption(k) +
           u"に割り当てられません（" + name + u"の範囲に入れられるのは -1000 以上 1000 " +
           (kind == RangeKind::Spacing ? u"以下" : u"未満") + u"です）";
}

}  // namespace

std::u16string TightLowerBoundText(double v) {
    return TightestText(v, false, [v](double bound) { return bound <= v; });
}

std::u16string TightUpperBoundText(RangeKind kind, double v) {
    // With v as its own lower bound, the range test depends on the upper bound alone.
    return TightestText(v, true, [kind, v](double bound) { return RangeTakes(kind, {v, bound}, v); });
}

TAssignment AssignSizes(const TSizeCensus& census, const RangeTexts& texts,
                        const int (&JWCset)[10], const std::vector<int>& entries, int k) {
    TAssignment a;
    a.type = k;
    a.texts = texts;
    std::copy(std::begin(JWCset), std::end(JWCset), a.JWCset);
    if (entries.empty()) {
        a.refusal = u"割り当てるサイズを一覧で選んでください";
        return a;
    }

    // Kept unchanged throughout: the ranges grow from it, and the count before the assignment uses
    // it.
    const TRanges before = RangesAsRead(texts);
    // One range without a value is enough for the type to take nothing, so all three are then
    // rebuilt, even those that hold one.
    bool takesSomething = true;
    for (RangeKind kind : kKinds)
        takesSomething = takesSomething && HoldsAValue(kind, before.Of(kind, k));
    for (RangeKind kind : kKinds) {
        double least = census.sizes[entries[0]].size.Of(kind), most = least;
        for (int entry : entries) {
            const double v = census.sizes[entry].size.Of(kind);
            // No bound takes a NaN (only the builders make one).
            if (std::isnan(v)) least = most = v;
            if (std::isnan(least)) break;
            least = std::min(least, v);
            most = std::max(most, v);
        }
        // With a width range of 2 to 3 and sizes 2.5 and 3.2, the lower text stays and the upper
        // becomes "3.2001".
        const TRange range = before.Of(kind, k);
        const int lower = BoundIndex({kind, k, false}), upper = lower + 1;
        if (!takesSomething || !(range.lower <= least)) a.texts[lower] = TightLowerBoundText(least);
        // Whether the upper bound as it stands takes the largest size.
        if (!takesSomething || !RangeTakes(kind, {least, range.upper}, most))
            a.texts[upper] = TightUpperBoundText(kind, most);
        if (a.texts[lower].empty()) a.refusal = RefusalText(kind, least, k);
        else if (a.texts[upper].empty()) a.refusal = RefusalText(kind, most, k);
        // Earlier kinds may already have new bounds, so all the texts are put back; the ticks have
        // not been touched yet.
        if (!a.refusal.empty()) {
            a.texts = texts;
            return a;
        }
    }
    a.rangesChanged = a.texts != texts;
    for (int entry : entries) {
        // A text of another colour than the type's needs the tick. One already set to 1 is left
        // alone, so ticked reports only a change made here.
        if (census.sizes[entry].size.col != census.Mojisyu[k].mc && a.JWCset[k - 1] != 1) {
            a.JWCset[k - 1] = 1;  // what the rule counts as ticked
            a.ticked = true;
        }
    }

    TCensusCount was, will;
    CountTypes(census, before, JWCset, was);
    CountTypes(census, RangesAsRead(a.texts), a.JWCset, will);
    // Flags rather than a walk over entries, so an entry listed twice is counted once.
    std::vector<bool> selected(census.sizes.size());
    for (int entry : entries) selected[entry] = true;
    for (std::size_t i = 0; i < census.sizes.size(); ++i) {
        const int n = census.sizes[i].texts, after = will.typeOf[i];
        if (selected[i]) {
            a.selectedTexts += n;
            if (after != k) a.takenEarlier[after] += n;
        } else if (after == k && was.typeOf[i] != k) {
            // Sizes that were not picked but fall inside the widened ranges, filed under their
            // former type.
            a.passingFrom[was.typeOf[i]] += n;
        }
    }
    return a;
}

std::u16string AssignmentNoticeText(const TAssignment& a) {
    if (!a.refusal.empty()) return a.refusal;
    const std::u16string type = TextTypeCaption(a.type);
    const std::u16string selected = u"選んだ " + CountText(a.selectedTexts) + u" 個";
    std::u16string text;
    if (a.rangesChanged && a.ticked)
        text = selected + u"が入るように" + type + u"の範囲を変え、全色置換にチェックを入れました";
    else if (a.rangesChanged)
        text = selected + u"が入るように" + type + u"の範囲を変えました";
    else if (a.ticked)
        text = selected + u"が入るように" + type + u"の全色置換にチェックを入れました";
    else
        text = selected + u"は、いまの範囲のままで" + type + u"に入ります";
    // Types are tried in ascending order, so only a lower number can keep a picked size, and the
    // last loop looks only at higher ones.
    for (int j = 1; j < a.type; ++j) {
        if (a.takenEarlier[j] == 0) continue;
        const std::u16string earlier = TextTypeCaption(j);
        text += u"\n" + CountText(a.takenEarlier[j]) + u" 個は" + earlier + u"の範囲にも入るため、" +
                earlier + u"になります";
    }
    // Index 0 means no type before and has no caption, so it gets a sentence of its own.
    if (a.passingFrom[0] > 0)
        text += u"\nほかに、変換先のなかった " + CountText(a.passingFrom[0]) + u" 個も" + type +
                u"になります";
    for (int j = a.type + 1; j <= 10; ++j) {
        if (a.passingFrom[j] == 0) continue;
        text += u"\n" + TextTypeCaption(j) + u"だった " + CountText(a.passingFrom[j]) + u" 個も" +
                type + u"になります";
    }
    return text;
}
