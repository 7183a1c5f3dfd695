// Lines cut into tokens on a second thread, or by the parser itself while
// it would wait (and, for a small image, all on the parser's thread), must
// reach the parser exactly as cutting each decoded line on the spot gives
// them: in order, none lost, across batches and pieces of the image, with
// gathered tokens and lines longer than a batch; and a parser that gives
// up must not leave the cutter hanging.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwReadAhead.h"
#include "platform/Platform.h"

namespace {

using Line = std::vector<std::u16string>;

std::vector<Line> ReadAhead(std::string_view image, bool& ok) {
    std::vector<Line> lines;
    platform::TextEncoding encoding = platform::TextEncoding::Ansi;
    ok = jww::ReadTokenizedLines(image, encoding, [&](const JwwTokens& t) {
        Line line;
        for (int k = 0; k < t.n; ++k) line.emplace_back(t[k]);
        lines.push_back(std::move(line));
    });
    return lines;
}

std::vector<Line> CutOnTheSpot(const std::u16string& text) {
    std::vector<Line> lines;
    auto tokens = std::make_unique<JwwTokens>();
    platform::ForEachLine(text, [&](std::u16string_view l) {
        if (!tokens->Split(l)) return;
        Line line;
        for (int k = 0; k < tokens->n; ++k) line.emplace_back((*tokens)[k]);
        lines.push_back(std::move(line));
    });
    return lines;
}

// Several megabytes of the lines that are hard for the cutter: tokens
// gathered around quotes and dropped control characters, blank lines, and
// now and then a line longer than a whole batch.
std::u16string AwkwardLines(std::size_t units) {
    std::mt19937 rng(417);
    static const std::u16string kLines[] = {
        u" 12.5 -3 4e2 .5",
        u"ch 1 2 1 0 \"設計 図\"",
        u"cs 3 4 0 1 \"a\x01" u"b\x02" u"c",
        u"lc4",
        u"   ",
        u"",
        u"file=C:\\図面\\a b.jww",
        u"pt\t1\t2 3",
        u"x\x03y z\x04w \"q",
    };
    std::u16string text;
    while (text.size() < units) {
        if (rng() % 40000 == 0) {
            text += u"ch 0 0 1 0 \"";
            text.append(300000 + rng() % 200000, u'字');
        } else {
            text += kLines[rng() % std::size(kLines)];
        }
        text += (rng() % 7 == 0) ? u"\n" : u"\r\n";
    }
    return text;
}

TEST(ReadAhead, GivesEveryLinesTokensInOrderAsCuttingOnTheSpot) {
    const std::u16string large = AwkwardLines(3 << 20);
    const std::u16string small = large.substr(0, large.find(u'\n', 100000) + 1);
    const struct {
        const char* name;
        const std::u16string& text;
        bool utf8;
    } kImages[] = {
        {"code page 932", large, false},
        {"UTF-8", large, true},
        {"small, on the parser's thread", small, false},
    };
    for (const auto& image : kImages) {
        SCOPED_TRACE(image.name);
        const std::vector<Line> expected = CutOnTheSpot(image.text);
        ASSERT_GT(expected.size(), 1000u);
        bool ok = false;
        const std::vector<Line> got =
            ReadAhead(image.utf8 ? "\xEF\xBB\xBF" + platform::EncodeUtf8(image.text) : platform::EncodeAnsi(image.text), ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], expected[k]) << "line " << k;
    }
}

// A parser that falls behind has the cutter read the numbers too: every
// token's number is still TextToFloat's, bit for bit.
TEST(ReadAhead, NumbersReadAheadAreTheParsersOwn) {
    const std::string image = platform::EncodeAnsi(AwkwardLines(3 << 20));
    platform::TextEncoding encoding = platform::TextEncoding::Ansi;
    long long lines = 0;
    long long mismatches = 0;
    ASSERT_TRUE(jww::ReadTokenizedLines(image, encoding, [&](const JwwTokens& t) {
        // Slow at first, so that pieces pile up behind the parser.
        if (++lines < 20000 && lines % 100 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int k = 0; k < t.n; ++k) {
            const double ahead = t.F(k);
            const double own = TextToFloat(t[k]);
            mismatches += std::memcmp(&ahead, &own, sizeof own) != 0;
        }
    }));
    EXPECT_EQ(mismatches, 0);
}

TEST(ReadAhead, AParserThatThrowsStopsTheReading) {
    const std::string image = platform::EncodeAnsi(AwkwardLines(4 << 20));
    for (const int stopAt : {1, 20000, 60000}) {
        int seen = 0;
        platform::TextEncoding encoding = platform::TextEncoding::Ansi;
        EXPECT_THROW(jww::ReadTokenizedLines(image, encoding,
                                             [&](const JwwTokens&) {
                                                 if (++seen == stopAt) throw std::runtime_error("stop");
                                             }),
                     std::runtime_error);
        EXPECT_EQ(seen, stopAt);
    }
}

TEST(ReadAhead, AnImageThatCannotBeDecodedGivesNoLine) {
    std::string damagedLarge = "\xEF\xBB\xBF" + platform::EncodeUtf8(AwkwardLines(2 << 20));
    damagedLarge += "\xC3\x28\r\n";
    for (const std::string& image : {std::string("\xEF\xBB\xBF" "lc4\r\n\xC3\x28\r\n"), damagedLarge,
                                     std::string("\xFF\xFE" "l\0c\0" "4")}) {
        bool ok = true;
        EXPECT_TRUE(ReadAhead(image, ok).empty());
        EXPECT_FALSE(ok);
    }
}

// A large file's lists are given their storage from the share read: that
// share must never run ahead of the lines handed over, in any encoding, and
// should come near the whole by the end.
TEST(ReadAhead, ShareReadNeverRunsAheadOfTheLinesHandedOver) {
    // A unit of the Japanese text takes two or three bytes, one elsewhere.
    std::vector<std::u16string> lines;
    std::mt19937 rng(23);
    for (std::size_t units = 0; units < (3u << 20); units += lines.back().size())
        lines.push_back(rng() % 4 == 0 ? u"ch 1 2 1 0 \"図面の文字" : u" 12.5 -3 4e2 0.5");
    const auto image = [&](const std::string& mark, const auto& encode, std::size_t count) {
        std::pair<std::string, std::vector<std::size_t>> imageAndEnds{mark, {}};
        for (std::size_t k = 0; k < count; ++k) {
            imageAndEnds.first += encode(lines[k] + u"\r\n");
            imageAndEnds.second.push_back(imageAndEnds.first.size());
        }
        return imageAndEnds;
    };
    const auto ansi = [](const std::u16string& text) { return platform::EncodeAnsi(text); };
    const auto utf8 = [](const std::u16string& text) { return platform::EncodeUtf8(text); };
    const auto utf16 = [](const std::u16string& text) {
        std::string bytes;
        for (const char16_t c : text) bytes += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        return bytes;
    };
    const struct {
        const char* name;
        std::pair<std::string, std::vector<std::size_t>> image;
    } kImages[] = {
        {"code page 932", image("", ansi, lines.size())},
        {"UTF-8", image("\xEF\xBB\xBF", utf8, lines.size())},
        {"UTF-16", image("\xFF\xFE", utf16, lines.size())},
        {"small, on the parser's thread", image("", ansi, 20000)},
    };
    for (const auto& [name, imageAndEnds] : kImages) {
        SCOPED_TRACE(name);
        const auto& [bytes, lineEnds] = imageAndEnds;
        std::size_t handed = 0;
        int batches = 0;
        double last = 0.0;
        platform::TextEncoding encoding = platform::TextEncoding::Ansi;
        ASSERT_TRUE(jww::ReadTokenizedLines(bytes, encoding, [&](const JwwTokens&) { ++handed; },
                                            [&](double share) {
                                                ++batches;
                                                ASSERT_GT(handed, 0u);
                                                EXPECT_LE(share, double(lineEnds[handed - 1]) / bytes.size());
                                                EXPECT_GE(share, last);
                                                last = share;
                                            }));
        EXPECT_EQ(handed, lineEnds.size());
        EXPECT_GE(batches, bytes.size() > (1u << 20) ? 8 : 1);
        EXPECT_GT(last, 0.75);
    }
}

}  // namespace
