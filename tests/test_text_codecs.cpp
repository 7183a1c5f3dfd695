// Encodings of the host's files: code page 932 as Windows converts it, UTF-8,
// UTF-16, byte-order marks and line ends. Both builds must read and write
// the same bytes the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::TextEncoding;

// Runs the platform's text conversions over tables of inputs and expected results, first each
// codec alone, then whole file images with their marks, then files on disk. Both Hex functions
// turn a result into spaced hexadecimal, so that a failed comparison shows the exact units or
// bytes even where they can't be printed. Most tables are walked by a loop that names the row with
// SCOPED_TRACE. The round-trip tests use only characters the encoding holds, since a replaced one
// could not come back.
std::string Hex(const std::u16string& text) {
    std::string out;
    char buffer[8];
    for (char16_t u : text) {
        snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(u));
        out += buffer;
    }
    return out;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char buffer[8];
    for (char b : bytes) {
        // The cast keeps a byte of 0x80 or more from widening as a negative number where char is
        // signed: 0x82 would then print as FFFFFF82 and be cut off by the eight-byte buffer.
        snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(b));
        out += buffer;
    }
    return out;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string expected;
};

// What Windows' own conversion gives for code page 932, measured.
TEST(DecodeAnsi, GivesWhatWindowsGivesForCodePage932) {
    // A lead byte takes the next byte with it even when the pair has no character: 81 20 62 gives
    // U+30FB and then b, and the blank is gone. NUL is the exception and stays a character of its
    // own. Rows with a NUL inside pass a length, because a string made from a bare literal would
    // end there.
    const DecodeCase cases[] = {
        {"ascii", "abc 1.5\\~", u"abc 1.5\\~"},
        {"hiragana", "\x82\xA0", u"\u3042"},
        {"half-width katakana", "\xB1\xDF", u"\uFF71\uFF9F"},
        {"trail byte in ASCII range", "\x81\x41", u"\u3001"},
        {"mixed runs", "x\x82\xA0y\x83\x41z", u"x\u3042y\u30A2z"},
        {"lead byte as trail", "\x81\x81\x41", u"\uFF1DA"},
        {"row 13 symbols", "\x87\x40", u"\u2460"},
        {"extension rows ED-EE", "\xED\x40", u"\u7E8A"},
        {"extension rows FA-FC", "\xFA\x40", u"\u2170"},
        {"user-defined area", "\xF0\x40", u"\uE000"},
        {"wave dash row", "\x81\x60\x81\x5F\x81\x7C\x81\x91\x81\xCA", u"\uFF5E\uFF3C\uFF0D\uFFE0\uFFE2"},
        {"single bytes mapped one to one", std::string("\x80\xA0\xFD\xFE\xFF"), u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3"},
        {"lead byte at the end", "a\x81", u"a\u30FB"},
        {"lead byte takes a blank", "\x81 b", u"\u30FBb"},
        {"lead byte takes a line feed", "\x81\nb", u"\u30FBb"},
        {"unmapped pair", "\x85\x40-", u"\u30FB-"},
        {"unmapped pair high trail", "\x82\xF2", u"\u30FB"},
        {"unmapped trail FC", "\xFC\xFC", u"\u30FB"},
        {"lead byte before NUL", std::string("\x81\0b", 3), std::u16string(u"\u30FB\0b", 3)},
        {"empty", "", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(platform::DecodeAnsi(c.bytes)), Hex(c.expected));
    }
}

struct EncodeCase {
    const char* name;
    std::u16string text;
    std::string expected;
};

TEST(EncodeAnsi, WritesCodePage932WithOneQuestionMarkPerMissingCharacter) {
    const EncodeCase cases[] = {
        {"ascii", u"abc \\~", "abc \\~"},
        {"hiragana", u"\u3042", "\x82\xA0"},
        {"half-width katakana", u"\uFF71", "\xB1"},
        {"no best fit for e acute", u"caf\u00E9", "caf?"},
        {"surrogate pair is one character", U("a😀b"), "a?b"},
        {"lone high surrogate", std::u16string(u"a") + char16_t(0xD800) + u"b", "a?b"},
        {"lone low surrogate", std::u16string(1, char16_t(0xDC00)), "?"},
        {"high surrogate at the end", std::u16string(u"\u3042") + char16_t(0xD83D), "\x82\xA0?"},
        {"two high surrogates", std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, "??"},
        {"full-width tilde", u"\uFF5E", "\x81\x60"},
        {"wave dash not held", u"\u301C", "?"},
        {"yen sign not held", u"\u00A5", "?"},
        {"em dash not held", u"\u2014", "?"},
        {"horizontal bar", u"\u2015", "\x81\x5C"},
        {"double vertical line not held", u"\u2016", "?"},
        {"parallel to", u"\u2225", "\x81\x61"},
        {"minus sign not held", u"\u2212", "?"},
        {"full-width hyphen-minus", u"\uFF0D", "\x81\x7C"},
        {"not sign not held", u"\u00AC", "?"},
        {"full-width not sign", u"\uFFE2", "\x81\xCA"},
        {"cent and pound not held", u"\u00A2\u00A3", "??"},
        {"overline not held", u"\u203E", "?"},
        {"one to one single bytes", u"\u0080\uF8F0\uF8F1\uF8F2\uF8F3", std::string("\x80\xA0\xFD\xFE\xFF")},
        {"circled one", u"\u2460", "\x87\x40"},
        {"small roman one", u"\u2170", "\xFA\x40"},
        {"kanji between fixed ones", u"\u6F22\u00A5\u5B57", "\x8A\xBF?\x8E\x9A"},
        {"empty", u"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(platform::EncodeAnsi(c.text)), Hex(c.expected));
    }
}

TEST(AnsiCodec, JapaneseTextRoundTrips) {
    const std::u16string text = U("文字種 ｶﾀｶﾅ ひらがな 全角　空白 ①Ⅰ ～ ― ∥ － ￢ ㈱ 髙 end\r\n");
    EXPECT_EQ(platform::DecodeAnsi(platform::EncodeAnsi(text)), text);
}

TEST(AnsiCodec, LongMostlyAsciiTextRoundTrips) {
    std::u16string text;
    for (int k = 0; k < 20000; ++k) text += U("ch 0 0 1 0 \"文字 text ｱ\r\n");
    const std::string bytes = platform::EncodeAnsi(text);
    // In each line the two kanji take two bytes each and everything else, the half-width katakana
    // included, takes one. That makes two bytes more than units per line, 40000 in all.
    EXPECT_EQ(bytes.size(), text.size() + 20000 * 2);
    EXPECT_EQ(platform::DecodeAnsi(bytes), text);
}

struct Utf8Case {
    const char* name;
    std::string bytes;
};

TEST(DecodeUtf8, RefusesMalformedInput) {
    // Several rows would decode to something if the rules were loose: C0 AF and E0 80 AF to a
    // slash written too long, ED A0 80 to the surrogate U+D800, F4 90 80 80 to U+110000. The last
    // two rows put the fault behind a run of ASCII, where a check that steps over several bytes at
    // a time has to notice it.
    const Utf8Case cases[] = {
        {"lone continuation", "\x80"},
        {"truncated pair", "\xC3"},
        {"truncated triple", "\xE3\x81"},
        {"overlong slash", "\xC0\xAF"},
        {"overlong three bytes", "\xE0\x80\xAF"},
        {"encoded surrogate", "\xED\xA0\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
        {"F5 lead", "\xF5\x80\x80\x80"},
        {"bad continuation", "\xE3\x41\x82"},
        {"FF byte", "a\xFF"},
        {"bad byte after eight ASCII", "abcdefghij\xFF"},
        {"truncated after sixteen ASCII", "abcdefghijklmnop\xE3\x81"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text;
        EXPECT_FALSE(platform::DecodeUtf8(c.bytes, text));
        EXPECT_FALSE(platform::IsStrictUtf8(c.bytes));
    }
}

// The check that a file is read before it is decoded takes what decoding
// takes: every one- and two-byte input, and every three-byte one after a
// run of ASCII long enough for the quick path.
TEST(IsStrictUtf8, TakesWhatDecodingTakes) {
    std::u16string text;
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(platform::IsStrictUtf8(two), platform::DecodeUtf8(two, text)) << a << ' ' << b;
            // The third byte runs from 0x70 to 0xC3: the last ASCII values, all continuation bytes
            // and a few bytes beyond them. Both edges of the continuation range are crossed
            // without trying all 256 values, which keeps the loop to about 5.5 million inputs.
            for (int c = 0x70; c < 0xC4; ++c) {
                const std::string three = "12345678" + two + static_cast<char>(c);
                // ASSERT stops at the first difference; with EXPECT one wrong rule could report
                // thousands of inputs. text is only a place for the result and is not looked at
                // here.
                ASSERT_EQ(platform::IsStrictUtf8(three), platform::DecodeUtf8(three, text)) << a << ' ' << b << ' ' << c;
            }
        }
    }
    EXPECT_TRUE(platform::IsStrictUtf8(platform::EncodeUtf8(U("a\u00E9\u3042\uFFFF😀\U0010FFFF"))));
    EXPECT_TRUE(platform::IsStrictUtf8(""));
}

TEST(Utf8Codec, RoundTripsEveryPlane) {
    const std::u16string text = U("a\u00E9\u3042\uFFFF😀\U0010FFFF");
    std::u16string back;
    ASSERT_TRUE(platform::DecodeUtf8(platform::EncodeUtf8(text), back));
    EXPECT_EQ(back, text);
    // Each kind of character after every length of ASCII run, so that the
    // quick ways over ASCII stop at each place they can.
    for (const std::u16string& other : {U("\u00E9"), U("\u3042"), U("😀")}) {
        for (std::size_t run = 0; run <= 17; ++run) {
            // The run of x moves the first character across the 8- and 16-unit marks, and the y
            // run puts 0 to 4 units before the second. A run of 9 gives nine x, the character,
            // four y and the character again.
            const std::u16string mixed = std::u16string(run, u'x') + other + std::u16string(run % 5, u'y') + other;
            SCOPED_TRACE(run);
            ASSERT_TRUE(platform::DecodeUtf8(platform::EncodeUtf8(mixed), back));
            EXPECT_EQ(back, mixed);
        }
    }
    EXPECT_EQ(platform::EncodeUtf8(U("😀")), "\xF0\x9F\x98\x80");
}

TEST(EncodeUtf8, LoneSurrogatesBecomeReplacementCharacters) {
    const std::u16string text{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    // The literal is split before b because a hex escape takes every hex digit that follows, and b
    // is one.
    EXPECT_EQ(platform::EncodeUtf8(text), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

struct ImageCase {
    const char* name;
    std::string bytes;
    bool ok;
    TextEncoding encoding;
    std::u16string text;
};

TEST(DecodeTextImage, PicksTheEncodingByItsMark) {
    using E = TextEncoding;
    // The mark alone decides: E3 81 82 without one is read as code page 932, giving U+7E3A for the
    // first two bytes and U+30FB for the lead byte left at the end. Text ends at the first NUL,
    // which in UTF-16 means a whole zero unit, not the zero byte inside an ASCII character.
    // DecodeAnsi by itself keeps a NUL, as its own table shows.
    const ImageCase cases[] = {
        {"utf-8 mark", "\xEF\xBB\xBF" "a\xE3\x81\x82", true, E::Utf8Bom, u"a\u3042"},
        {"utf-8 mark only", "\xEF\xBB\xBF", true, E::Utf8Bom, u""},
        {"invalid utf-8 after mark", "\xEF\xBB\xBF" "a\x82\xA0", false, E::Utf8Bom, u""},
        {"utf-16 le", std::string("\xFF\xFE" "a\0B0", 6), true, E::Utf16LE, u"a\u3042"},
        {"utf-16 be", std::string("\xFE\xFF\0a0B", 6), true, E::Utf16BE, u"a\u3042"},
        {"utf-16 odd length", std::string("\xFF\xFE" "a\0b", 5), false, E::Utf16LE, u""},
        {"utf-16 lone surrogate kept", std::string("\xFF\xFE\x00\xD8" "a\0", 6), true, E::Utf16LE,
         std::u16string{char16_t(0xD800), u'a'}},
        {"no mark is code page 932", "a\x82\xA0", true, E::Ansi, u"a\u3042"},
        {"utf-8 without mark is not utf-8", "\xE3\x81\x82", true, E::Ansi, u"\u7E3A\u30FB"},
        {"empty", "", true, E::Ansi, u""},
        {"nul ends ansi text", std::string("ab\0cd", 5), true, E::Ansi, u"ab"},
        {"nul ends utf-8 text", std::string("\xEF\xBB\xBF" "ab\0cd", 8), true, E::Utf8Bom, u"ab"},
        {"nul ends utf-16 text", std::string("\xFF\xFE" "a\0\0\0b\0", 8), true, E::Utf16LE, u"a"},
        {"lead byte before nul", std::string("a\x81\0b", 4), true, E::Ansi, u"a\u30FB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text;
        TextEncoding encoding = TextEncoding::Ansi;
        ASSERT_EQ(platform::DecodeTextImage(c.bytes, text, encoding), c.ok);
        // The encoding is checked for refused images too: it must name the mark that was found
        // even when the text behind it is bad.
        EXPECT_EQ(encoding, c.encoding);
        if (c.ok) {
            EXPECT_EQ(Hex(text), Hex(c.text));
        }
    }
}

struct LinesCase {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> lines;
};

TEST(ForEachLine, SplitsAtCrLfCrAndLf) {
    // A CR directly followed by LF is one end, and any other CR or LF ends a line by itself. In a
    // CR CR LF the first CR therefore ends "a" and the CR LF ends an empty line. Text after the
    // last end is a line, but nothing after it is none.
    const LinesCase cases[] = {
        {"empty text has no lines", u"", {}},
        {"one line without end", u"a", {u"a"}},
        {"final end adds no line", u"a\r\n", {u"a"}},
        {"three kinds of end", u"a\r\nb\rc\nd", {u"a", u"b", u"c", u"d"}},
        {"empty lines kept", u"\n\na\n", {u"", u"", u"a"}},
        {"lf cr is two ends", u"a\n\rb", {u"a", u"", u"b"}},
        {"cr cr lf", u"a\r\r\n", {u"a", u""}},
        {"lone end", u"\r", {u""}},
        {"blanks kept", u" a \t\r\n", {u" a \t"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::u16string> lines;
        // The view is copied into a string at once, so the comparison doesn't depend on how long
        // the view stays valid.
        platform::ForEachLine(c.text, [&](std::u16string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(lines, c.lines);
    }
}

// The same lines in the four encodings read back the same.
TEST(ReadTextFile, ReadsTheSameTextInEveryEncoding) {
    const std::u16string folder = ScratchFolder("ReadTextFileEncodings");
    const std::u16string text = U("hd\r\nch 0 0 1 0 \"文字ｱ\r\n");
    const std::string utf8 = Utf8(text);
    std::string le = "\xFF\xFE";
    std::string be = "\xFE\xFF";
    for (char16_t u : text) {
        // Little-endian puts the low byte first, big-endian the high one: U+6587 becomes 87 65 in
        // le and 65 87 in be. Both strings already start with their mark.
        le += static_cast<char>(u & 0xFF);
        le += static_cast<char>(u >> 8);
        be += static_cast<char>(u >> 8);
        be += static_cast<char>(u & 0xFF);
    }
    const struct {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
    } files[] = {{"ansi.txt", platform::EncodeAnsi(text), TextEncoding::Ansi},
                 {"utf8.txt", "\xEF\xBB\xBF" + utf8, TextEncoding::Utf8Bom},
                 {"le.txt", le, TextEncoding::Utf16LE},
                 {"be.txt", be, TextEncoding::Utf16BE}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const std::u16string path = folder + U(f.name);
        WriteBytes(path, f.bytes);
        std::u16string read;
        TextEncoding encoding = TextEncoding::Ansi;
        ASSERT_TRUE(platform::ReadTextFile(path, read, encoding));
        EXPECT_EQ(encoding, f.encoding);
        EXPECT_EQ(read, text);
    }
}

TEST(ReadTextFile, AMissingFileIsNotRead) {
    std::u16string text;
    TextEncoding encoding = TextEncoding::Ansi;
    EXPECT_FALSE(platform::ReadTextFile(ScratchFolder("ReadMissing") + u"none.txt", text, encoding));
    EXPECT_FALSE(platform::ReadTextFile(u"", text, encoding));
    // A folder is a path that exists but has no text to read, so it must fail just as a missing
    // name and an empty path do.
    EXPECT_FALSE(platform::ReadTextFile(ScratchFolder("ReadFolder"), text, encoding));
}

}  // namespace
