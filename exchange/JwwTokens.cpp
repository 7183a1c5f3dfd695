// Cutting one line into tokens. A double quote, or an equals sign (which
// stays in the token), switches literal mode on for the rest of the line:
// that is how a text with blanks, a font name or a file path arrives as one
// token. Runs of blanks and tabs separate once; control characters are
// dropped everywhere. The halves of a surrogate pair are ordinary characters
// here, so a pair stays whole.
#include "exchange/JwwTokens.h"

#include "common/MyFunc.h"
#include "platform/EightUnits.h"

namespace {

// Neither a separator, a control character, nor a quote or equals sign,
// which switch literal mode on.
bool IsPlain(char16_t c) { return c > u' ' && c != u'"' && c != u'='; }

// Where the run of plain characters from i on ends: eight units are
// compared at once, the first lane that stops the run found in the mask.
std::size_t PlainRunEnd(const char16_t* p, std::size_t i, std::size_t size) {
    using platform::SplatUnits;
    for (; i + 8 <= size; i += 8) {
        const platform::EightUnits v = platform::LoadEightUnits(p + i);
        const platform::EightUnits stops = (v <= SplatUnits(u' ')) | (v == SplatUnits(u'"')) | (v == SplatUnits(u'='));
        const int lane = platform::FirstLaneSet(stops);
        if (lane < 8) return i + static_cast<std::size_t>(lane);
    }
    while (i < size && IsPlain(p[i])) ++i;
    return i;
}

}  // namespace

bool JwwTokens::Split(std::u16string_view line) {
    shown = t;
    read = nullptr;
    const char16_t* p = line.data();
    const std::size_t size = line.size();
    int slot = 0;
    std::size_t i = 0;
    std::size_t begin = 0;
    std::size_t length = 0;

    // Nearly every line holds only ordinary characters and blanks: its
    // tokens are cut here at once. The first character of another kind
    // hands the line, from that character on, to the loop below.
    for (;;) {
        while (i < size && (p[i] == u' ' || p[i] == u'\t')) ++i;
        begin = i;
        i = PlainRunEnd(p, i, size);
        length = i - begin;
        if (i == size) {
            t[slot] = line.substr(begin, length);
            n = slot + 1;
            return !(n == 1 && length == 0);
        }
        if (p[i] != u' ' && p[i] != u'\t') break;
        t[slot] = line.substr(begin, length);
        if (++slot == jww::kMaxTokens) {
            n = jww::kMaxTokens;  // the surplus tokens are ignored
            return true;
        }
    }

    gathered.clear();
    bool isGathered = false;
    std::size_t gatherBegin = 0;
    bool literal = false;

    auto current = [&]() -> std::u16string_view {
        if (isGathered) return std::u16string_view(gathered).substr(gatherBegin);
        return line.substr(begin, length);
    };

    for (; i < size; ++i) {
        const char16_t c = line[i];
        // The common case, a run of characters that extends the token in
        // place (ordinary ones, or anything but a control in literal mode),
        // in one go.
        if (!isGathered && (literal ? c >= u' ' : IsPlain(c)) && (length == 0 || begin + length == i)) {
            std::size_t end = i + 1;
            if (literal) {
                while (end < size && line[end] >= u' ') ++end;
            } else {
                while (end < size && IsPlain(line[end])) ++end;
            }
            if (length == 0) begin = i;
            length += end - i;
            i = end - 1;
            continue;
        }
        if (!literal) {
            if (c == u'"') {
                literal = true;
                continue;
            }
            if (c == u' ' || c == u'\t') {
                if (length == 0 && !isGathered) continue;
                t[slot] = current();
                if (++slot == jww::kMaxTokens) {
                    // No room for more: the surplus tokens are ignored.
                    n = jww::kMaxTokens;
                    return true;
                }
                length = 0;
                isGathered = false;
                continue;
            }
            if (c == u'=') literal = true;
        }
        if (c < 0x20) continue;

        if (isGathered) {
            gathered.push_back(c);
        } else if (length == 0) {
            begin = i;
            length = 1;
        } else if (begin + length == i) {
            ++length;
        } else {
            // A dropped character split the token: gather it from here on.
            // The buffer never holds more than the line, so once reserved it
            // does not move and earlier views into it stay valid.
            if (gathered.empty() && gathered.capacity() < line.size()) gathered.reserve(line.size());
            gatherBegin = gathered.size();
            gathered.append(line.substr(begin, length));
            gathered.push_back(c);
            isGathered = true;
        }
    }
    t[slot] = current();
    n = slot + 1;
    return !(n == 1 && t[0].empty());
}

double JwwTokens::Float(std::u16string_view text) const { return TextToFloat(text); }

int JwwTokens::Int(std::u16string_view text) const { return TextToInt(text); }
