/*
 * Groups the arbitrary-size texts of a selection into distinct sizes and later counts what given
 * ranges make of them. TakeCensus turns each size into integer keys, sorts them and stores each
 * run of equal keys as one entry. CountTypes then needs only that census, so it can run again for
 * new ranges without another pass over the texts.
 */
#include "app/SizeCensus.h"

#include <algorithm>
#include <bit>
#include <compare>

namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;

// The inverse of SizeOrderKey (-0 comes back as 0).
double SizeOfKey(std::uint64_t key) {
    // Undoes the mapping: 1.0 has key 0xBFF0000000000000 and only loses its top bit, while -1.0
    // has key 0x400FFFFFFFFFFFFF and needs every bit flipped back.
    return std::bit_cast<double>((key & kSignBit) ? key & ~kSignBit : ~key);
}

struct SizeKey {
    // The defaulted comparison goes through the fields in declaration order, so reordering them
    // would change the order of the census.
    std::uint64_t mw, mh, md;
    int col;
    auto operator<=>(const SizeKey&) const = default;
};

}  // namespace

std::uint64_t SizeOrderKey(double v) {
    if (v == 0.0) v = 0.0;  // -0 joins 0
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    // Negative values count down as their bits count up; positive ones
    // follow them.
    return (bits & kSignBit) ? ~bits : bits | kSignBit;
}

TSizeCensus TakeCensus(const TJGdata& jg) {
    TSizeCensus census;
    std::copy(std::begin(jg.Mojisyu), std::end(jg.Mojisyu), census.Mojisyu);
    std::vector<SizeKey> keys;
    keys.reserve(static_cast<std::size_t>(std::max(jg.EntTextN, 0)));
    for (int i = 0; i < jg.EntTextN; ++i) {
        const TJwwEntText& t = jg.EntText[i];
        if (t.cn != 0) {
            ++census.typedTexts;
            continue;
        }
        keys.push_back({SizeOrderKey(t.mw), SizeOrderKey(t.mh), SizeOrderKey(t.md), t.att.Col});
    }
    census.arbitraryTexts = static_cast<int>(keys.size());
    std::sort(keys.begin(), keys.end());
    for (std::size_t i = 0; i < keys.size();) {
        // Equal keys are neighbours after the sort: for A A B B B the runs are 0..2 and 2..5,
        // giving counts 2 and 3.
        std::size_t next = i + 1;
        while (next < keys.size() && keys[next] == keys[i]) ++next;
        const SizeKey& k = keys[i];
        census.sizes.push_back(
            {{SizeOfKey(k.mw), SizeOfKey(k.mh), SizeOfKey(k.md), k.col}, static_cast<int>(next - i)});
        i = next;
    }
    return census;
}

void CountTypes(const TSizeCensus& census, const TRanges& JWWset, const int (&JWCset)[10],
                TCensusCount& count) {
    count.tests = TypeTestsOf(census.Mojisyu, JWWset, JWCset);
    const TTypeTests& tests = count.tests;
    count.report = TextTypeReport{};
    count.report.textsRead = census.arbitraryTexts + census.typedTexts;
    // typeOf runs parallel to sizes; the loop writes every element, so a reused count keeps
    // nothing old.
    count.typeOf.resize(census.sizes.size());
    for (std::size_t i = 0; i < census.sizes.size(); ++i) {
        const int k = FirstMatchingType(tests, census.sizes[i].size);
        count.typeOf[i] = static_cast<std::uint8_t>(k);
        if (k == 0) continue;
        count.report.perType[k] += census.sizes[i].texts;
        count.report.converted += census.sizes[i].texts;
    }
}
