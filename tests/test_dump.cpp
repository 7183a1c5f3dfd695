// `k417cli dump`, in-process: the JSON it prints, its numbers and strings,
// and its exit codes.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/Commands.h"
#include "cli/ModelJson.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"

namespace {

// ---- A small strict JSON reader, enough to look at the dump ---------------

struct Json {
    // kind tells which other fields have meaning: boolean for Bool, number and text for Number,
    // text for String, items for Array, members for Object. The rest keep their defaults, and a
    // default Json is a Null.
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // a string's UTF-8, or a number as written
    std::vector<Json> items;
    // Pairs in the order read, not a map, so a test can check key order through Keys(). A repeated
    // key is kept twice and lookup finds the first.
    std::vector<std::pair<std::string, Json>> members;

    // A missing key records a non-fatal failure and gives one shared Null, so the returned
    // reference stays valid and a chain of key lookups runs on, adding a failure for each key that
    // is not there.
    const Json& operator[](const std::string& key) const {
        for (const auto& member : members)
            if (member.first == key) return member.second;
        static const Json missing;
        ADD_FAILURE() << "no key " << key;
        return missing;
    }
    // at() throws std::out_of_range on a bad index, also when the value is no array, so put an
    // ASSERT on the size before indexing a list that could be short.
    const Json& operator[](std::size_t i) const { return items.at(i); }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& member : members) keys.push_back(member.first);
        return keys;
    }
};

// Recursive descent over one text. Value picks a method by the first character; that method starts
// with pos_ on this character and, on success, leaves it just past the value. On failure pos_ and
// the output may be half advanced, and the caller has to give up. The text is held by reference
// and must outlive the reader, and pos_ is not rewound, so use one reader per text.
class JsonReader {
public:
    explicit JsonReader(const std::string& s) : s_(s) {}

    // The whole text has to be one value: for "1 2" the value ends at the blank, Blank() moves to
    // the 2, and position 2 is not the size 3, so the read fails.
    bool Read(Json& out) {
        if (!Value(out)) return false;
        Blank();
        return pos_ == s_.size();
    }

private:
    // strchr also finds the terminating NUL of its list, so without the separate test a NUL byte
    // in the text would pass as blank.
    void Blank() {
        while (pos_ < s_.size() && std::strchr(" \t\r\n", s_[pos_]) && s_[pos_] != '\0') ++pos_;
    }
    // On a mismatch pos_ stays put, so Value can try the next word. compare() cuts the range at
    // the end of the text, so a shortened word such as "tru" does not match.
    bool Literal(const char* word) {
        const std::size_t n = std::strlen(word);
        if (s_.compare(pos_, n, word) != 0) return false;
        pos_ += n;
        return true;
    }
    // A character that opens no other kind of value ends up in Number, which refuses it unless it
    // is a digit or a minus sign.
    bool Value(Json& v) {
        Blank();
        if (pos_ >= s_.size()) return false;
        const char c = s_[pos_];
        if (c == '{') return Object(v);
        if (c == '[') return Array(v);
        if (c == '"') {
            v.kind = Json::String;
            return String(v.text);
        }
        if (Literal("true")) return v.kind = Json::Bool, v.boolean = true, true;
        if (Literal("false")) return v.kind = Json::Bool, v.boolean = false, true;
        if (Literal("null")) return v.kind = Json::Null, true;
        return Number(v);
    }
    // Takes the longest run of characters that can occur in a number and lets from_chars judge it.
    // The sign stays in the run, so -0 comes back as negative zero.
    bool Number(Json& v) {
        const std::size_t start = pos_;
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        // from_chars alone would accept ".5" and "-.5"; JSON needs a digit before the point.
        if (pos_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[pos_]))) return false;
        if (s_[pos_] == '0' && pos_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_ + 1])))
            return false;  // no leading zeros in JSON
        while (pos_ < s_.size() && std::strchr("0123456789.eE+-", s_[pos_]) && s_[pos_] != '\0') ++pos_;
        v.kind = Json::Number;
        // The digits are kept as written, so tests can check how a number was printed as well as
        // its value.
        v.text = s_.substr(start, pos_ - start);
        const auto result = std::from_chars(v.text.data(), v.text.data() + v.text.size(), v.number);
        // The run must be used up and in range: "1-2" stops at the second sign and fails on ptr,
        // and "1e999" fails on ec.
        return result.ec == std::errc() && result.ptr == v.text.data() + v.text.size();
    }
    // from_chars stops at the first character that is no hex digit, so "12g4" gives a ptr two
    // characters in and is refused. The length test before it keeps the range inside the text.
    bool Hex4(unsigned& unit) {
        if (pos_ + 4 > s_.size()) return false;
        const auto result = std::from_chars(s_.data() + pos_, s_.data() + pos_ + 4, unit, 16);
        if (result.ptr != s_.data() + pos_ + 4) return false;
        pos_ += 4;
        return true;
    }
    // Escapes of lone surrogates come back as their three WTF-8 bytes, so a
    // test can tell them apart.
    static void PutUnit(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // For example U+00E9: 0xE9 >> 6 is 3, giving C3, and the low six bits are 0x29, giving
            // A9.
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // A lone 0xD83D lands here and gives ED A0 BD, which no valid UTF-8 text contains.
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    // Called with pos_ on the opening quote. It appends to out without clearing it, so callers
    // pass an empty string. Running out of text before the closing quote is a failure.
    bool String(std::string& out) {
        ++pos_;
        while (pos_ < s_.size()) {
            const unsigned char c = static_cast<unsigned char>(s_[pos_++]);
            if (c == '"') return true;
            // JSON wants control characters escaped, so a raw line break or tab inside a dumped
            // string makes the parse fail. Bytes from 0x80 up are copied as they stand, without a
            // check of their UTF-8.
            if (c < 0x20) return false;
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (pos_ >= s_.size()) return false;
            const char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned unit = 0;
                    if (!Hex4(unit)) return false;
                    PutUnit(out, unit);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }
    bool Array(Json& v) {
        v.kind = Json::Array;
        ++pos_;
        Blank();
        // The empty array is settled before the loop, because inside the loop a value is required.
        // So "[1,]" fails: after the comma Value meets the bracket, which Number refuses.
        if (pos_ < s_.size() && s_[pos_] == ']') return ++pos_, true;
        for (;;) {
            // A fresh item for each round, since String appends and the other readers set just
            // their own fields.
            Json item;
            if (!Value(item)) return false;
            v.items.push_back(std::move(item));
            Blank();
            if (pos_ >= s_.size()) return false;
            if (s_[pos_] == ']') return ++pos_, true;
            if (s_[pos_++] != ',') return false;
        }
    }
    bool Object(Json& v) {
        v.kind = Json::Object;
        ++pos_;
        Blank();
        if (pos_ < s_.size() && s_[pos_] == '}') return ++pos_, true;
        for (;;) {
            Blank();
            std::string key;
            // The order of these tests matters: bounds first, then the quote, since String skips
            // its first character without looking at it.
            if (pos_ >= s_.size() || s_[pos_] != '"' || !String(key)) return false;
            Blank();
            if (pos_ >= s_.size() || s_[pos_++] != ':') return false;
            Json value;
            if (!Value(value)) return false;
            v.members.emplace_back(std::move(key), std::move(value));
            Blank();
            if (pos_ >= s_.size()) return false;
            if (s_[pos_] == '}') return ++pos_, true;
            if (s_[pos_++] != ',') return false;
        }
    }

    const std::string& s_;
    std::size_t pos_ = 0;
};

struct DumpRun {
    int exitCode;
    std::string out, err;
};

// Runs the command in this process with both streams captured. Each capture has to be fetched
// before the next one starts, because GoogleTest allows one capturer per stream at a time;
// fetching also ends it.
DumpRun Dump(const std::vector<std::u16string>& args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = RunDump(args);
    DumpRun run{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return run;
}

// Failure here is non-fatal and hands back whatever was read so far, so a test that digs deeper
// should first ASSERT the kind or the sizes it relies on.
Json Parse(const std::string& text) {
    Json json;
    EXPECT_TRUE(JsonReader(text).Read(json)) << "not JSON";
    return json;
}

// Compared as one ordered list with Keys(), so adding, removing or moving a top-level key of the
// dump needs the same change here.
const char* const kTopKeys[] = {
    "MojiCode", "Jikukaku", "ZumenFile", "LGrpScale", "ZumenXsize", "ZumenYsize", "Mojisyu", "RGB",
    "Zusun", "AreaX1", "AreaY1", "AreaX2", "AreaY2", "CurLGrp", "CurLay", "CurCol", "CurLtp", "CurWid",
    "CurMjs", "CurMjsW", "CurMjsH", "CurMjsD", "CurMjsC", "CurFont", "IPoints", "IPointN", "WidF",
    "LGrpStat", "LGrpName", "LayStat", "LayName", "EntNo", "EntLine", "EntCirc", "EntArc", "EntText",
    "EntPnt", "EntMark", "EntDim", "EntBlk", "EntSld2", "EntSld3", "EntSld4", "EntSldC", "EntSldE",
    "EntSldO", "EntSldG"};

const std::vector<std::string> kAttKeys = {"IPNo", "LGrp", "Lay", "Col", "Ltp", "Wid", "Attr"};

std::u16string WriteExchange(const std::string& name, const std::string& bytes) {
    const std::u16string path = ScratchFolder("dump-" + name) + u"JWC_TEMP.TXT";
    WriteBytes(path, bytes);
    return path;
}

}  // namespace

TEST(Dump, SmallFileGivesTheExpectedJson) {
    // The byte order mark is a literal of its own because a hex escape takes all hex digits that
    // follow: joined to the next literal, \xBF would swallow the f of "file". The Japanese text
    // relies on narrow literals being compiled as UTF-8.
    const std::u16string path = WriteExchange(
        "small",
        "\xEF\xBB\xBF"
        "file=C:\\図面\\a b.jww\r\n"
        "hs 0.1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 1e+06\r\n"
        "hp3- 7306.10278372591 -2989.07922912206\r\n"
        "lg2 1\r\n"
        "lgn壁\r\n"
        "lc3\r\n"
        "cn0 3.5 3.5 0.5 2\r\n"
        "ch 1 2 3 4 \"日本 \"語\"\\\r\n"
        "msg\r\n"
        "0 0 10 0\r\n"
        "cs 5 1 1 0 \"10\r\n"
        "pl\r\n"
        " -5000 0 5000 0.1\r\n");
    const DumpRun run = Dump({path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Json j = Parse(run.out);
    ASSERT_EQ(j.kind, Json::Object);
    EXPECT_EQ(j.Keys(), std::vector<std::string>(std::begin(kTopKeys), std::end(kTopKeys)));

    EXPECT_TRUE(j["MojiCode"].boolean);
    EXPECT_EQ(j["ZumenFile"].text, "C:\\図面\\a b.jww");
    ASSERT_EQ(j["LGrpScale"].items.size(), 16u);
    // Comparing text pins the digits printed; comparing number, as on the next line, leaves the
    // notation of 1e+06 open.
    EXPECT_EQ(j["LGrpScale"][0].text, "0.1");
    EXPECT_EQ(j["LGrpScale"][15].number, 1e6);
    ASSERT_EQ(j["Mojisyu"].items.size(), 10u);
    EXPECT_EQ(j["Mojisyu"][0].Keys(), (std::vector<std::string>{"mw", "mh", "md", "mc"}));
    EXPECT_EQ(j["RGB"].items.size(), 356u);
    ASSERT_EQ(j["IPoints"].items.size(), 100u);
    EXPECT_EQ(j["IPoints"][3].Keys(), (std::vector<std::string>{"flg", "x", "y", "sta"}));
    EXPECT_TRUE(j["IPoints"][3]["flg"].boolean);
    EXPECT_EQ(j["IPoints"][3]["x"].text, "7306.10278372591");
    EXPECT_EQ(j["IPoints"][3]["y"].text, "-2989.07922912206");
    EXPECT_EQ(j["IPoints"][3]["sta"].text, "1");
    EXPECT_EQ(j["LGrpStat"].items.size(), 16u);
    // The line "lg2 1" both sets the state of group 2 and makes it current, so the name after it
    // goes to LGrpName[2], CurLGrp is 2 and the later text has LGrp 2.
    EXPECT_EQ(j["LGrpStat"][2].text, "1");
    EXPECT_EQ(j["LGrpName"][2].text, "壁");
    EXPECT_EQ(j["LayStat"].items.size(), 256u);
    EXPECT_EQ(j["LayName"].items.size(), 256u);
    EXPECT_EQ(j["CurLGrp"].text, "2");
    EXPECT_EQ(j["CurMjsW"].number, 3.5);
    // No line of the file names a font, so CurFont stays empty, yet the text entry checked below
    // still carries a font name in fo.
    EXPECT_EQ(j["CurFont"].text, "");

    // Each entry pairs a kind with an index into that kind's list, in file order: text (4), then
    // dimension (7), then line (1), each the first of its kind.
    const Json& order = j["EntNo"];
    ASSERT_EQ(order.items.size(), 3u);
    EXPECT_EQ(order[0][0].text + "," + order[0][1].text, "4,0");
    EXPECT_EQ(order[1][0].text + "," + order[1][1].text, "7,0");
    EXPECT_EQ(order[2][0].text + "," + order[2][1].text, "1,0");

    ASSERT_EQ(j["EntText"].items.size(), 1u);  // valid entries only, not the capacity
    const Json& text = j["EntText"][0];
    EXPECT_EQ(text.Keys(), (std::vector<std::string>{"att", "no", "cc", "cn", "mw", "mh", "md", "x1", "y1",
                                                      "x2", "y2", "fo", "st"}));
    EXPECT_EQ(text["att"].Keys(), kAttKeys);
    EXPECT_EQ(text["att"]["LGrp"].text, "2");
    // The content runs from the first quote to the end of the line, so inner quotes and the final
    // backslash belong to it. The reader has already undone the JSON escapes.
    EXPECT_EQ(text["st"].text, "日本 \"語\"\\");
    EXPECT_EQ(text["fo"].text, "<ＭＳ ゴシック>");

    ASSERT_EQ(j["EntDim"].items.size(), 1u);
    // The two lines after msg become the lin and txt of one dimension. They are not listed again,
    // which is why EntText and EntLine hold one entry each.
    const Json& dim = j["EntDim"][0];
    EXPECT_EQ(dim.Keys(), (std::vector<std::string>{"att", "lin", "txt"}));
    EXPECT_EQ(dim["lin"].Keys(), (std::vector<std::string>{"att", "CrvNo", "x1", "y1", "x2", "y2"}));
    EXPECT_EQ(dim["lin"]["x2"].number, 10.0);
    EXPECT_EQ(dim["txt"]["no"].text, "2");
    EXPECT_EQ(dim["txt"]["st"].text, "10");

    ASSERT_EQ(j["EntLine"].items.size(), 1u);
    // The file ends with its pl block still open, and the line inside it has its curve number all
    // the same.
    EXPECT_EQ(j["EntLine"][0]["CrvNo"].text, "1");
    EXPECT_EQ(j["EntLine"][0]["x1"].number, -5000.0);
    EXPECT_EQ(j["EntLine"][0]["y2"].text, "0.1");
    // A kind without entries must still be there as an empty array, neither null nor left out.
    for (const char* empty : {"EntCirc", "EntArc", "EntPnt", "EntMark", "EntBlk", "EntSld2", "EntSld3",
                              "EntSld4", "EntSldC", "EntSldE", "EntSldO", "EntSldG"}) {
        SCOPED_TRACE(empty);
        EXPECT_EQ(j[empty].kind, Json::Array);
        EXPECT_TRUE(j[empty].items.empty());
    }
}

TEST(Dump, DumpIsTheSameForEveryRunAndHasOneListEntryPerLine) {
    const std::u16string path = WriteExchange("lines", "ci 0 0 1\r\nci 1 1 2\r\n");
    const DumpRun first = Dump({path});
    const DumpRun second = Dump({path});
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.out.find('\r'), std::string::npos);
    // The line breaks at both ends of the searched text prove that the entry has a line to itself.
    // It is the second of two circles, so no comma follows it.
    EXPECT_NE(first.out.find("\n{\"att\":{\"IPNo\":0,\"LGrp\":0,\"Lay\":0,\"Col\":1,\"Ltp\":1,\"Wid\":0,\"Attr\":0},"
                             "\"cx\":1,\"cy\":1,\"cr\":2}\n"),
              std::string::npos);
    EXPECT_EQ(first.out.back(), '\n');
}

TEST(Dump, DoublesReadBackToTheSameDouble) {
    // Chosen for the edges: both zeros, the smallest subnormal and smallest normal double, the
    // largest one, and 0.1 + 0.2, which needs 17 digits to read back.
    const double values[] = {0.0,
                             -0.0,
                             0.1,
                             1.0 / 3.0,
                             2.5,
                             -90984.2577738658,
                             1e6,
                             1e21,
                             123456789012345680.0,
                             5e-324,
                             2.2250738585072014e-308,
                             std::numeric_limits<double>::max(),
                             0.1 + 0.2};
    for (double value : values) {
        SCOPED_TRACE(value);
        std::string text;
        AppendJsonNumber(text, value);
        Json parsed;
        ASSERT_TRUE(JsonReader(text).Read(parsed)) << text;
        EXPECT_EQ(parsed.kind, Json::Number);
        // -0.0 == 0.0 is true, so the value comparison below would not notice a lost sign.
        EXPECT_EQ(std::signbit(parsed.number), std::signbit(value));
        EXPECT_EQ(parsed.number, value) << text;
    }
    std::string text;
    AppendJsonNumber(text, 100.0);
    EXPECT_EQ(text, "100");
    // AppendJsonNumber adds to the string, so it is emptied before the next value. JSON has no
    // NaN, hence null.
    text.clear();
    AppendJsonNumber(text, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(text, "null");
}

TEST(Dump, StringsAreEscapedAndUtf8) {
    struct Case {
        const char* name;
        std::u16string text;
        std::string json;
    };
    const Case cases[] = {
        {"plain", u"abc", "\"abc\""},
        {"quote and backslash", u"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"control characters", u"\t\n\r\x01\x1f", "\"\\t\\n\\r\\u0001\\u001f\""},
        {"Japanese", u"文字ｶﾅ", "\"\xE6\x96\x87\xE5\xAD\x97\xEF\xBD\xB6\xEF\xBE\x85\""},
        {"two-byte", u"é", "\"\xC3\xA9\""},
        {"surrogate pair", u"\U0001F600", "\"\xF0\x9F\x98\x80\""},
        {"lone high surrogate", std::u16string(u"a\xD83D" u"b"), "\"a\\ud83db\""},
        {"lone high surrogate at the end", std::u16string(u"a\xD83D"), "\"a\\ud83d\""},
        {"lone low surrogate", std::u16string(u"\xDE00" u"x"), "\"\\ude00x\""},
        {"low before high", std::u16string(u"\xDE00\xD83D"), "\"\\ude00\\ud83d\""},
        {"high before a pair", std::u16string(u"\xD83D") + u"\U0001F600", "\"\\ud83d\xF0\x9F\x98\x80\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string json;
        AppendJsonString(json, c.text);
        EXPECT_EQ(json, c.json);
        Json parsed;
        EXPECT_TRUE(JsonReader(json).Read(parsed));
    }
}

TEST(Dump, ExitCodesAndMessages) {
    const std::vector<std::vector<std::u16string>> badArgs = {{}, {u"a", u"b"}, {u"--help"}, {u""}};
    for (const std::vector<std::u16string>& args : badArgs) {
        SCOPED_TRACE(args.size());
        const DumpRun run = Dump(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // rfind with position 0 can match just at the start, so this asks whether the message
        // begins with the usage line.
        EXPECT_EQ(run.err.rfind("usage: k417cli", 0), 0u) << run.err;
    }

    const std::u16string missing = ScratchFolder("dump-missing") + u"JWC_TEMP.TXT";
    const DumpRun notFound = Dump({missing});
    EXPECT_EQ(notFound.exitCode, 1);
    EXPECT_EQ(notFound.out, "");
    // Needed for the next check: on an empty string find() gives npos and size() - 1 wraps round
    // to the same value, so the two would compare equal.
    ASSERT_FALSE(notFound.err.empty());
    EXPECT_EQ(notFound.err.find('\n'), notFound.err.size() - 1) << "one line";
    EXPECT_NE(notFound.err.find("not found"), std::string::npos);

    // The byte FF cannot occur in UTF-8. The readable line before it must not lead to a partial
    // dump.
    const DumpRun undecodable = Dump({WriteExchange("bad", "\xEF\xBB\xBFhk 1\r\n\xFF\r\n")});
    EXPECT_EQ(undecodable.exitCode, 1);
    EXPECT_EQ(undecodable.out, "");
    EXPECT_EQ(undecodable.err.find('\n'), undecodable.err.size() - 1);
}

TEST(Dump, ExampleFileDumps) {
    const DumpRun run = Dump({FixturePath("../../examples/JWC_TEMP.TXT")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json j = Parse(run.out);
    EXPECT_FALSE(j["MojiCode"].boolean);
    EXPECT_EQ(j["CurFont"].text, "<ＭＳ ゴシック>");
    // A range instead of an exact count, so the example can gain or lose a few entities without
    // breaking the test.
    EXPECT_GE(j["EntNo"].items.size(), 40u);
    EXPECT_LE(j["EntNo"].items.size(), 80u);
    for (const char* kind : {"EntLine", "EntCirc", "EntArc", "EntText", "EntPnt", "EntMark", "EntDim",
                             "EntBlk", "EntSld2", "EntSld3", "EntSld4", "EntSldC"}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(j[kind].items.empty());
    }
}
