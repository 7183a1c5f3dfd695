// A file image read a piece at a time must give exactly the lines that the
// whole decoded text gives. Pieces are about a megabyte, so the images here
// are several megabytes of lines full of what is hard at a piece's edge:
// CR LF, lone CR, lone LF, a lead byte just before a line end, surrogate
// pairs, lines longer than a piece. The decoders take ASCII several bytes at
// a time, so other characters are put at every place in such a run.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace {

using platform::TextEncoding;

// Both ways of decoding fill this record, so they can be compared field by field. The lines are
// owned strings because the views in Whole point into a local text that is gone once it returns.
struct Decoded {
    bool ok = false;
    TextEncoding encoding = TextEncoding::Ansi;
    std::vector<std::u16string> lines;
};

// Gives the reference result. Splitting starts only after the full image has decoded, so a refused
// image leaves the lines empty.
Decoded Whole(const std::string& image) {
    Decoded d;
    std::u16string text;
    d.ok = platform::DecodeTextImage(image, text, d.encoding);
    if (d.ok) platform::ForEachLine(text, [&](std::u16string_view l) { d.lines.emplace_back(l); });
    return d;
}

// Keeps whatever the callback received even when the call then fails, so a line handed out before
// damage was found stays visible to ExpectSameLines.
Decoded InPieces(const std::string& image) {
    Decoded d;
    d.ok = platform::ForEachImageLine(image, d.encoding,
                                      [&](std::u16string_view l) { d.lines.emplace_back(l); });
    return d;
}

// A failed ASSERT returns from this helper alone, so a test that calls it in a loop goes on with
// its next image.
void ExpectSameLines(const std::string& image) {
    const Decoded whole = Whole(image);
    const Decoded pieces = InPieces(image);
    ASSERT_EQ(whole.ok, pieces.ok);
    if (!whole.ok) {
        // Damage may sit in the last piece, so passing this takes knowing that the entire image is
        // sound before the first line is handed out.
        EXPECT_TRUE(pieces.lines.empty());
        return;
    }
    EXPECT_EQ(whole.encoding, pieces.encoding);
    // Has to stop on unequal counts, because the loop below indexes both lists up to the size of
    // the first.
    ASSERT_EQ(whole.lines.size(), pieces.lines.size());
    for (std::size_t k = 0; k < whole.lines.size(); ++k)
        ASSERT_EQ(whole.lines[k], pieces.lines[k]) << "line " << k;
}

// Text units that make piece edges hard, as UTF-16.
std::u16string AwkwardText(std::mt19937& rng, std::size_t units) {
    // The surrogate halves 0xD83D and 0xDE00 are drawn separately, so unpaired ones can occur
    // beside true pairs. They need no expected text, as the two ways of reading just have to
    // agree.
    static const char16_t kUnits[] = {u'a', u'1', u' ', u'\r', u'\n', u'\t', 0x3042, 0x56F3,
                                      0xFF71, 0xD83D, 0xDE00};
    std::u16string text;
    while (text.size() < units) {
        const int pick = static_cast<int>(rng() % 40);
        if (pick < 2) {
            text.append(300000 + rng() % 900000, u'x');  // a line longer than a piece
        } else if (pick < 12) {
            text += u"\r\n";
        } else {
            text += kUnits[rng() % std::size(kUnits)];
        }
    }
    return text;
}

// The mark comes first, then two bytes a unit: 0x3042 becomes 30 42 in big-endian order and 42 30
// in little-endian. Surrogate halves are written as they stand, paired or not.
std::string Utf16Image(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : text) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return bytes;
}

// Code page 932 bytes, mostly ASCII with kana pairs, and lead bytes that
// take the following line end as their trail.
std::string AnsiImage(std::mt19937& rng, std::size_t size) {
    std::string bytes;
    while (bytes.size() < size) {
        // The limits below are cumulative: 8 draws in 40 give CR LF, 2 a lone CR, 2 a lone LF and
        // 21 a letter. In "\x81\r\n" the lead byte takes the CR, and the LF left over still ends
        // the line.
        const int pick = static_cast<int>(rng() % 40);
        if (pick < 8) bytes += "\r\n";
        else if (pick < 10) bytes += '\r';
        else if (pick < 12) bytes += '\n';
        else if (pick < 15) bytes += "\x82\xA0";
        else if (pick < 17) bytes += "\x81\n";
        else if (pick < 18) bytes += "\x81\r\n";
        else if (pick < 19) bytes += '\xB1';
        else bytes += static_cast<char>('a' + rng() % 26);
    }
    return bytes;
}

TEST(ImageLines, LinesReadInPiecesEqualTheWholeText) {
    // The fixed seed repeats the same images on each run. AnsiImage draws from the same generator
    // as AwkwardText, so an added or reordered draw changes the images after it.
    std::mt19937 rng(417);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const std::u16string text = AwkwardText(rng, 3'000'000);
        {
            SCOPED_TRACE("UTF-16 LE");
            ExpectSameLines(Utf16Image(text, false));
        }
        {
            SCOPED_TRACE("UTF-16 BE");
            ExpectSameLines(Utf16Image(text, true));
        }
        {
            SCOPED_TRACE("UTF-8");
            ExpectSameLines("\xEF\xBB\xBF" + platform::EncodeUtf8(text));
        }
        {
            SCOPED_TRACE("code page 932");
            ExpectSameLines(AnsiImage(rng, 3'000'000));
        }
    }
}

TEST(ImageLines, TextEndsAtNulAndDamagedImagesGiveNoLine) {
    std::mt19937 rng(7);
    const std::string ansi = AnsiImage(rng, 2'500'000);
    // The UTF-8 rows need plain ASCII: bytes such as 82 A0 from the other image are invalid UTF-8
    // there and would hide the damage under test.
    std::string ascii;
    while (ascii.size() < 2'500'000) ascii += "ci 10 20 5\r\n";
    struct Row {
        const char* name;
        std::string image;
    };
    std::u16string units;
    while (units.size() < 2'500'000) units += u"ci 10 20 5\r\n";
    // NUL is appended as a char, since a literal would end at it. In the code page 932 rows many
    // lines follow it, so running past it would give too many. The odd UTF-16 row has 2 +
    // 2,000,001 bytes.
    const Row rows[] = {
        {"NUL in a late piece", ansi.substr(0, 2'000'000) + '\0' + ansi},
        {"NUL in the first piece", ansi.substr(0, 1000) + '\0' + ansi},
        {"CR then NUL in a late piece", ansi.substr(0, 1'500'000) + '\r' + '\0' + ansi},
        {"lead byte before NUL", ansi.substr(0, 1'200'000) + '\x81' + '\0' + ansi},
        {"UTF-16 with a NUL unit in a late piece", Utf16Image(units + u'\0' + units, false)},
        {"UTF-8 with NUL, damaged after it", "\xEF\xBB\xBF" + ascii + '\0' + "ab\xE3\x81"},
        {"UTF-8 damaged in a late piece", "\xEF\xBB\xBF" + ascii + "\xC0\xAF\r\n"},
        {"UTF-16 of odd length", "\xFF\xFE" + ansi.substr(0, 2'000'001)},
        {"UTF-8 sound to its end", "\xEF\xBB\xBF" + ascii + "\xE5\x9B\xB3"},
        {"empty", ""},
        {"mark only", "\xEF\xBB\xBF"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectSameLines(row.image);
    }
}

TEST(ImageLines, OtherCharactersDecodeAlikeAtEveryPlaceInAnAsciiRun) {
    struct Other {
        const char* name;
        std::string ansi;
        std::string utf8;
        std::u16string text;
    };
    const Other others[] = {
        {"kana pair", "\x82\xA0", "\xE3\x81\x82", u"\u3042"},
        {"half-width kana", "\xB1", "\xEF\xBD\xB1", u"\uFF71"},
        {"lead byte taking a line end", "\x81\n", "\xE3\x83\xBB", u"\u30FB"},
        {"two pairs", "\x90\x7D\x96\xCA", "\xE5\x9B\xB3\xE9\x9D\xA2", u"\u56F3\u9762"},
    };
    // These are 21 bytes, so 17 can be cut from either end. With `after` above 21 the start of the
    // tail would wrap round and substr would throw.
    const std::string ascii = "ci 10.5 -20 3\r\n\tab\"=x";
    for (const Other& other : others) {
        for (std::size_t before = 0; before <= 17; ++before) {
            for (std::size_t after = 0; after <= 17; ++after) {
                SCOPED_TRACE(std::string(other.name) + ", " + std::to_string(before) + " before, " +
                             std::to_string(after) + " after");
                const std::string head = ascii.substr(0, before), tail = ascii.substr(ascii.size() - after);
                const std::u16string expected =
                    std::u16string(head.begin(), head.end()) + other.text + std::u16string(tail.begin(), tail.end());
                EXPECT_EQ(platform::DecodeAnsi(head + other.ansi + tail), expected);
                std::u16string text;
                ASSERT_TRUE(platform::DecodeUtf8(head + other.utf8 + tail, text));
                EXPECT_EQ(text, expected);
            }
        }
    }
}

}  // namespace
