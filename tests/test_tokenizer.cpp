// Cutting one line into tokens: separators, literal mode, dropped control
// characters, surrogate pairs and the 400 slots; and random lines against
// those rules written out plainly, one character at a time.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "exchange/JwwFormat.h"
#include "exchange/JwwTokens.h"

namespace {

// Checks JwwTokens::Split in two ways: against tables of hand-written lines, and against
// TokensByTheRules on 20000 random lines from each of two generators. TokensOf copies the n filled
// slots into strings so that whole lines can be compared at once. The random tests compare tokens
// only when the line was accepted, since a refused line has no result to check. The generators run
// from fixed seeds, so a line number in a failure leads to the same line again.
std::vector<std::u16string> TokensOf(JwwTokens& tokens) {
    std::vector<std::u16string> out;
    for (int k = 0; k < tokens.n; ++k) out.emplace_back(tokens[k]);
    return out;
}

struct Case {
    const char* name;
    std::u16string line;
    std::vector<std::u16string> tokens;
};

// The rules one character at a time: what Split must give, however it
// takes its shortcuts.
struct RuleTokens {
    bool ok = false;
    std::vector<std::u16string> tokens;
};

RuleTokens TokensByTheRules(std::u16string_view line) {
    RuleTokens r;
    std::u16string token;
    bool literal = false;
    for (const char16_t c : line) {
        if (!literal && (c == u' ' || c == u'\t')) {
            // A blank with no token open is skipped, which covers leading blanks, runs of blanks
            // and a control character standing alone between blanks.
            if (token.empty()) continue;
            r.tokens.push_back(token);
            token.clear();
            // The 400th token ends the work at once. The push after the loop is not reached, so a
            // blank after that token opens no further slot.
            if (r.tokens.size() == static_cast<std::size_t>(jww::kMaxTokens)) {
                r.ok = true;
                return r;
            }
            continue;
        }
        // Both characters switch to literal mode until the line ends, but only the quote is
        // dropped. From then on quotes, equals signs and blanks are plain text: ab c=d e gives ab
        // and c=d e.
        if (!literal && (c == u'"' || c == u'=')) {
            literal = true;
            if (c == u'"') continue;
        }
        // This comes after the separator test, so a tab outside literal mode has already split the
        // line and one inside it is dropped here.
        if (c < 0x20) continue;
        token += c;
    }
    // The last token is pushed even when empty, which is how a trailing blank gives an empty slot.
    // If it is the only one, the line held nothing and is refused.
    r.tokens.push_back(token);
    r.ok = !(r.tokens.size() == 1 && token.empty());
    return r;
}

std::u16string RandomLine(std::mt19937& rng) {
    static const char16_t kUnits[] = {u'a', u'1', u'-', u'.', u' ', u' ', u' ', u'\t', u'"', u'=',
                                      0x01,  0x1F, 0x00, 0x3042, 0x3000, 0xD83D, 0xDE00, 0x7F};
    // Mostly plain lines, as files have them; some full of what is hard.
    const bool plain = rng() % 2 == 0;
    // One line in eight has 1200 to 2399 units. Half the plain picks are separators, so about
    // every fourth unit starts a token and the longer lines pass the limit of 400.
    const std::size_t length = rng() % 8 == 0 ? 1200 + rng() % 1200 : rng() % 40;
    std::u16string line;
    for (std::size_t k = 0; k < length; ++k) {
        // Plain lines draw from the first eight entries only, which leaves out quotes, equals
        // signs, control characters and everything beyond ASCII.
        const std::size_t pick = rng() % (plain ? 8 : std::size(kUnits));
        line += kUnits[pick];
    }
    return line;
}

// Long runs of plain characters, which are taken several at a time, with
// a stop now and then at any place in such a run; the plain neighbours of
// the stops too.
std::u16string LongTokenLine(std::mt19937& rng) {
    static const char16_t kStops[] = {u' ', u'\t', u'"', u'=', 0x1F, 0x00};
    // Near misses for a test of several units at once: ! and # lie on either side of the quote, <
    // and > on either side of the equals sign. Both bytes of 0x2020 look like a blank, and 0xFF10
    // is below 0x20 when taken as a signed number.
    static const char16_t kPlain[] = {u'1', u'.', u'-', u'!', u'#', u'<', u'>', 0xFF10, 0x2020};
    std::u16string line;
    const std::size_t length = 20 + rng() % 60;
    while (line.size() < length)
        line += rng() % 9 == 0 ? kStops[rng() % std::size(kStops)] : kPlain[rng() % std::size(kPlain)];
    return line;
}

}  // namespace

TEST(Tokenizer, LongTokensSplitAsTheRulesSay) {
    std::mt19937 rng(932);
    // One object serves all the lines, so anything left over from an earlier line would show up in
    // a later one.
    auto tokens = std::make_unique<JwwTokens>();
    for (int k = 0; k < 20000; ++k) {
        const std::u16string line = LongTokenLine(rng);
        SCOPED_TRACE("line " + std::to_string(k));
        const RuleTokens expected = TokensByTheRules(line);
        ASSERT_EQ(tokens->Split(line), expected.ok);
        if (expected.ok) {
            ASSERT_EQ(TokensOf(*tokens), expected.tokens);
        }
    }
}

TEST(Tokenizer, RandomLinesSplitAsTheRulesSay) {
    std::mt19937 rng(417);
    auto tokens = std::make_unique<JwwTokens>();  // reused, as a file reuses it
    for (int k = 0; k < 20000; ++k) {
        const std::u16string line = RandomLine(rng);
        SCOPED_TRACE("line " + std::to_string(k) + " of " + std::to_string(line.size()) + " units");
        const RuleTokens expected = TokensByTheRules(line);
        ASSERT_EQ(tokens->Split(line), expected.ok);
        if (expected.ok) {
            ASSERT_EQ(TokensOf(*tokens), expected.tokens);
        }
    }
}

TEST(Tokenizer, TrickyLines) {
    const Case cases[] = {
        {"circle", u"ci 1 2 3", {u"ci", u"1", u"2", u"3"}},
        {"trailing blank opens an empty slot", u"ci 1 2 3 ", {u"ci", u"1", u"2", u"3", u""}},
        {"trailing run of blanks opens one slot", u"ci 1 2 3   ", {u"ci", u"1", u"2", u"3", u""}},
        {"leading blanks skipped", u"   -5000 0 5000 0", {u"-5000", u"0", u"5000", u"0"}},
        {"runs of blanks and tabs count once", u"a \t\t b\tc", {u"a", u"b", u"c"}},
        {"padded values", u"hcc      1      2", {u"hcc", u"1", u"2"}},
        {"quote opens literal mode and is dropped",
         u"ch 0 0 1 0 \"two  words \"quoted\" = x",
         {u"ch", u"0", u"0", u"1", u"0", u"two  words \"quoted\" = x"}},
        {"quote glued to the word", u"cn\"$<ＭＳ ゴシック>", {u"cn$<ＭＳ ゴシック>"}},
        {"equals sign stays and glues the rest", u"file=C:\\My Files\\a b.jww",
         {u"file=C:\\My Files\\a b.jww"}},
        {"equals sign mid-token", u"ab c=d e", {u"ab", u"c=d e"}},
        {"tab dropped inside a quoted text", u"ch 0 0 1 0 \"a\tb c", {u"ch", u"0", u"0", u"1", u"0", u"ab c"}},
        {"control character dropped inside a token", u"a\x01" u"b c\x02" u"d", {u"ab", u"cd"}},
        {"control character alone makes no token", u"a \x01 b", {u"a", u"b"}},
        {"surrogate pair kept whole", u"ch 0 0 1 0 \"\U0001F600x", {u"ch", u"0", u"0", u"1", u"0", u"\U0001F600x"}},
        {"full-width blank is no separator", u"a\u3000b c", {u"a\u3000b", u"c"}},
        {"empty quoted text", u"ch 0 0 1 0 \"", {u"ch", u"0", u"0", u"1", u"0", u""}},
    };
    auto tokens = std::make_unique<JwwTokens>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tokens->Split(c.line));
        EXPECT_EQ(TokensOf(*tokens), c.tokens);
    }
}

TEST(Tokenizer, EmptyAndBlankLinesAreNoLines) {
    auto tokens = std::make_unique<JwwTokens>();
    // The control character is dropped and leaves an empty token, so that line counts as blank
    // too.
    for (std::u16string line : {u"", u"   ", u"\t \t", u"\x01"}) {
        SCOPED_TRACE(line.size());
        EXPECT_FALSE(tokens->Split(line));
    }
}

TEST(Tokenizer, BuffersReusedAcrossLinesKeepTokensApart) {
    auto tokens = std::make_unique<JwwTokens>();
    // Dropped characters mean that these tokens are not unbroken pieces of the line. The shorter
    // line and the plain one that follow must show nothing of them.
    ASSERT_TRUE(tokens->Split(u"a\x01" u"bcdefghijklmnop q\x01" u"rstuvwxyz0123456 \"quoted\ttext"));
    EXPECT_EQ(TokensOf(*tokens),
              (std::vector<std::u16string>{u"abcdefghijklmnop", u"qrstuvwxyz0123456", u"quotedtext"}));
    ASSERT_TRUE(tokens->Split(u"x\x01y"));
    EXPECT_EQ(TokensOf(*tokens), (std::vector<std::u16string>{u"xy"}));
    ASSERT_TRUE(tokens->Split(u"ci 1 2 3"));
    EXPECT_EQ(tokens->n, 4);
    EXPECT_EQ(tokens->F(3), 3.0);
}

TEST(Tokenizer, SurplusTokensBeyondFourHundredAreIgnored) {
    std::u16string line;
    for (int k = 0; k < 450; ++k) line += u"t" + std::u16string(1, static_cast<char16_t>(u'0' + k % 10)) + u" ";
    auto tokens = std::make_unique<JwwTokens>();
    ASSERT_TRUE(tokens->Split(line));
    EXPECT_EQ(tokens->n, 400);
    // Slot 399 holds the token for k = 399, whose last digit is 9.
    EXPECT_EQ((*tokens)[399], u"t9");

    // Exactly 400 tokens and a trailing blank: the slot it would open does
    // not exist.
    std::u16string exact;
    for (int k = 0; k < 400; ++k) exact += u"v ";
    ASSERT_TRUE(tokens->Split(exact));
    EXPECT_EQ(tokens->n, 400);
    EXPECT_EQ((*tokens)[399], u"v");
}

TEST(Tokenizer, NumbersReadAsTheHelpersReadThem) {
    auto tokens = std::make_unique<JwwTokens>();
    // Slot 0 is the word and numbers start at slot 1. Text that is no number reads as 0, and so
    // does 1,5, since a comma is no decimal point; $ff is read as hexadecimal.
    ASSERT_TRUE(tokens->Split(u"x 1.5 -2.5e2 abc $ff 42 1,5"));
    EXPECT_EQ(tokens->F(0), 0.0);
    EXPECT_EQ(tokens->F(1), 1.5);
    EXPECT_EQ(tokens->F(2), -250.0);
    EXPECT_EQ(tokens->F(3), 0.0);
    EXPECT_EQ(tokens->I(4), 255);
    EXPECT_EQ(tokens->I(5), 42);
    EXPECT_EQ(tokens->F(6), 0.0);
}
