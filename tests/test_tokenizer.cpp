// Cutting one line into tokens: separators, literal mode, dropped control
// characters, surrogate pairs and the 400 slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "exchange/JwwReaderRules.h"

namespace {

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

}  // namespace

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
    for (std::u16string line : {u"", u"   ", u"\t \t", u"\x01"}) {
        SCOPED_TRACE(line.size());
        EXPECT_FALSE(tokens->Split(line));
    }
}

TEST(Tokenizer, BuffersReusedAcrossLinesKeepTokensApart) {
    auto tokens = std::make_unique<JwwTokens>();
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
    ASSERT_TRUE(tokens->Split(u"x 1.5 -2.5e2 abc $ff 42 1,5"));
    EXPECT_EQ(tokens->F(0), 0.0);
    EXPECT_EQ(tokens->F(1), 1.5);
    EXPECT_EQ(tokens->F(2), -250.0);
    EXPECT_EQ(tokens->F(3), 0.0);
    EXPECT_EQ(tokens->I(4), 255);
    EXPECT_EQ(tokens->I(5), 42);
    EXPECT_EQ(tokens->F(6), 0.0);
}
