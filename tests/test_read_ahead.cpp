// Lines cut into tokens on a second thread (or, for a small image, on the
// parser's own) must reach the parser exactly as cutting each decoded line
// on the spot gives them: in order, none lost, across batches and pieces of
// the image, with gathered tokens and lines longer than a batch; and a
// parser that gives up must not leave the cutter hanging.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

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

}  // namespace
