// The generator behind k417gen and the benchmarks' inputs.
#include "bench/ExchangeGenerator.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace benchgen {
namespace {

// ---- Deterministic randomness (splitmix64: same stream on every platform,
// unlike the standard distributions) ----------------------------------------

struct Rng {
    // The whole state of the stream. Adding, removing or reordering a single draw anywhere changes
    // everything generated after it.
    std::uint64_t state;
    std::uint64_t Next() {
        // The state moves on by an odd constant and so passes through all 2^64 values before it
        // repeats; the mixing below works on the copy only.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // n must be positive, as zero would divide by zero. The remainder favours low values slightly,
    // which does not matter for an n far below 2^64.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // Both ends are included: Between(1, 10) is 1 + Below(10). hi must not be less than lo.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // The top 53 bits divided by 2^53, so the result can be 0 but never reaches 1.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // A number is drawn whatever p is, so changing a chance in the habits does not by itself shift
    // the stream at this call.
    bool Chance(double p) { return Unit() < p; }
};

// ---- Shift-JIS for the characters the generator writes ---------------------

struct SjisPair {
    // The table must stay sorted by this field, since SjisCode searches it by halving. A kanji new
    // to the word lists needs its entry at the right place.
    char16_t unit;
    std::uint16_t code;
};

// Kanji and punctuation of the word list, from code page 932 (all of them
// also plain Shift-JIS, so no vendor extension is involved).
constexpr SjisPair kSjisTable[] = {
    {0x00B1, 0x817D}, {0x00D7, 0x817E}, {0x03C6, 0x83D3}, {0x3000, 0x8140}, {0x3001, 0x8141},
    {0x3002, 0x8142}, {0x3005, 0x8158}, {0x30FB, 0x8145}, {0x30FC, 0x815B},
    {0x4E0A, 0x8FE3}, {0x4E0B, 0x89BA},
    {0x4E8B, 0x8E96}, {0x4E95, 0x88E4}, {0x4ED5, 0x8E64}, {0x4ED8, 0x9574}, {0x4EE5, 0x88C8},
    {0x4F1A, 0x89EF}, {0x4FBF, 0x95D6}, {0x5099, 0x94F5}, {0x5185, 0x93E0}, {0x52B9, 0x8CF8},
    {0x5317, 0x966B}, {0x533A, 0x8BE6}, {0x5357, 0x93EC}, {0x539A, 0x8CFA}, {0x53C2, 0x8E51},
    {0x53CE, 0x8EFB}, {0x53E3, 0x8CFB}, {0x53F0, 0x91E4}, {0x53F7, 0x8D86}, {0x5408, 0x8D87},
    {0x540D, 0x96BC}, {0x548C, 0x9861}, {0x54C1, 0x9569}, {0x56F3, 0x907D}, {0x5730, 0x926E},
    {0x57FA, 0x8AEE}, {0x5834, 0x8FEA}, {0x5883, 0x8BAB}, {0x58C1, 0x95C7}, {0x5909, 0x95CF},
    {0x5916, 0x8A4F}, {0x5929, 0x9356}, {0x5BA4, 0x8EBA}, {0x5BF8, 0x90A1}, {0x5C3A, 0x8EDA},
    {0x5C4B, 0x89AE}, {0x5DE5, 0x8D48}, {0x5E45, 0x959D}, {0x5E73, 0x95BD}, {0x5E74, 0x944E},
    {0x5E8A, 0x8FB0}, {0x5ECA, 0x984C}, {0x5EF6, 0x8984}, {0x5F0F, 0x8EAE}, {0x5F37, 0x8BAD},
    {0x6240, 0x8F8A}, {0x6249, 0x94E0}, {0x627F, 0x8FB3}, {0x6392, 0x9472}, {0x63A5, 0x90DA},
    {0x63DB, 0x8AB7}, {0x6577, 0x957E}, {0x6599, 0x97BF}, {0x65AD, 0x9266}, {0x65E5, 0x93FA},
    {0x660E, 0x96BE}, {0x66F4, 0x8D58}, {0x6708, 0x8C8E}, {0x6709, 0x974C}, {0x671D, 0x92A9},
    {0x6728, 0x96D8}, {0x672A, 0x96A2}, {0x6750, 0x8DDE}, {0x6771, 0x938C}, {0x67F1, 0x928C},
    {0x682A, 0x8A94}, {0x6839, 0x8DAA}, {0x6881, 0x97C0}, {0x69D8, 0x976C}, {0x6BB5, 0x9269},
    {0x6C17, 0x8B43}, {0x6C34, 0x9085}, {0x6CD5, 0x9640}, {0x6D0B, 0x976D}, {0x6D74, 0x9781},
    {0x6E80, 0x969E}, {0x6EB6, 0x976E}, {0x706B, 0x89CE}, {0x7167, 0x8FC6}, {0x7384, 0x8CBA},
    {0x753B, 0x89E6}, {0x754C, 0x8A45}, {0x756A, 0x94D4}, {0x790E, 0x9162}, {0x793E, 0x8ED0},
    {0x79F0, 0x8FCC}, {0x7A4D, 0x90CF}, {0x7A93, 0x918B}, {0x7ACB, 0x97A7}, {0x7B2C, 0x91E6},
    {0x7B4B, 0x8BD8}, {0x7D0D, 0x945B}, {0x7D30, 0x8DD7}, {0x7D66, 0x8B8B}, {0x7DDA, 0x90FC},
    {0x7E2E, 0x8F6B}, {0x7F6E, 0x9275}, {0x8003, 0x8D6C}, {0x8010, 0x91CF}, {0x82AF, 0x9063},
    {0x88DC, 0x95E2}, {0x88FD, 0x90BB}, {0x897F, 0x90BC}, {0x8A08, 0x8C76}, {0x8A18, 0x8B4C},
    {0x8A2D, 0x90DD}, {0x8A73, 0x8FDA}, {0x8A8D, 0x9446}, {0x8DEF, 0x9848}, {0x8ECA, 0x8ED4},
    {0x901A, 0x92CA}, {0x9020, 0x91A2}, {0x9053, 0x93B9}, {0x90E8, 0x9594}, {0x914D, 0x947A},
    {0x9244, 0x9353}, {0x92FC, 0x8D7C}, {0x958B, 0x8A4A}, {0x95A2, 0x8AD6}, {0x9632, 0x9668},
    {0x968E, 0x8A4B}, {0x96FB, 0x9364}, {0x9762, 0x96CA}, {0x99D0, 0x9293}, {0x9AA8, 0x8D9C},
    {0x9AD8, 0x8D82}, {0xFF08, 0x8169}, {0xFF09, 0x816A},
};

// Kana and full-width letters follow the code page's rows; everything else
// comes from the table. 0 = not writable (never produced by the generator).
std::uint16_t SjisCode(char16_t c) {
    // ASCII stands for itself. U+0000 therefore gives 0 as well and counts as not writable.
    if (c < 0x80) return c;
    if (c >= 0x3041 && c <= 0x3093) return 0x829F + (c - 0x3041);
    // The katakana are split in two because a second byte is never 0x7F: U+30DF gives 0x837E, and
    // the next one, U+30E0, has to continue at 0x8380.
    if (c >= 0x30A1 && c <= 0x30DF) return 0x8340 + (c - 0x30A1);
    if (c >= 0x30E0 && c <= 0x30F6) return 0x8380 + (c - 0x30E0);  // row skips 0x7F
    if (c >= 0xFF10 && c <= 0xFF19) return 0x824F + (c - 0xFF10);
    if (c >= 0xFF21 && c <= 0xFF3A) return 0x8260 + (c - 0xFF21);
    if (c >= 0xFF41 && c <= 0xFF5A) return 0x8281 + (c - 0xFF41);
    // Half-width katakana have one-byte codes, such as 0xB1 for U+FF71, so PutSjis writes and
    // counts a single byte for them.
    if (c >= 0xFF61 && c <= 0xFF9F) return 0xA1 + (c - 0xFF61);
    std::size_t lo = 0, hi = std::size(kSjisTable);
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (kSjisTable[mid].unit < c)
            lo = mid + 1;
        else
            hi = mid;
    }
    // The search leaves lo at the first entry not below c. That may be one past the end, so the
    // index is tested before the entry is read.
    return (lo < std::size(kSjisTable) && kSjisTable[lo].unit == c) ? kSjisTable[lo].code : 0;
}

// ---- Output in one of the three encodings ----------------------------------

struct Writer {
    Encoding encoding = Encoding::Sjis;
    // Not owned: the sink belongs to Generate's caller, and the pointer must be set before the
    // first Flush.
    const ByteSink* sink = nullptr;
    std::string buffer;
    std::uint64_t sjisBytes = 0;  // the stop criterion, whatever is written
    std::uint64_t bytesWritten = 0;
    std::uint64_t lines = 0;
    // Set when the sink returns false and not cleared again. Generation goes on regardless, and
    // Generate reports the failure at its end.
    bool failed = false;

    void Flush() {
        // The sink is not called with an empty piece.
        if (buffer.empty()) return;
        if (!(*sink)(buffer)) failed = true;
        // Counts what was handed to the sink, whether or not the sink accepted it.
        bytesWritten += buffer.size();
        buffer.clear();
    }

    void Start() {
        if (encoding == Encoding::Utf8) buffer += "\xEF\xBB\xBF";
        if (encoding == Encoding::Utf16) buffer += "\xFF\xFE";
        // The byte order marks go straight into the buffer and are not counted here, so all three
        // encodings stop after the same step.
        sjisBytes = 0;
    }

    // Runs for each character in every encoding: it writes only for Shift-JIS, but always counts
    // the bytes that Shift-JIS would take and checks that the character has a code.
    void PutSjis(char16_t c) {
        const std::uint16_t code = SjisCode(c);
        if (code == 0) {
            std::fprintf(stderr, "k417gen: U+%04X has no Shift-JIS code here\n", unsigned(c));
            // Ends the whole process. The way here is a word or font name with a character that
            // neither the ranges nor the table of SjisCode cover.
            std::exit(2);
        }
        // Two-byte codes go out high byte first: 0x8341 is written as 0x83, 0x41 and counts as 2.
        if (code > 0xFF) {
            if (encoding == Encoding::Sjis) buffer += static_cast<char>(code >> 8);
            ++sjisBytes;
        }
        if (encoding == Encoding::Sjis) buffer += static_cast<char>(code & 0xFF);
        ++sjisBytes;
    }

    void PutUtf8(char16_t c) {
        if (c < 0x80) {
            buffer += static_cast<char>(c);
        } else if (c < 0x800) {
            buffer += static_cast<char>(0xC0 | (c >> 6));
            buffer += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes carry 4, 6 and 6 bits: U+3042 becomes E3 81 82. Surrogates would need
            // four bytes as a pair, but PutSjis has already stopped at them, as they have no code.
            buffer += static_cast<char>(0xE0 | (c >> 12));
            buffer += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            buffer += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    void PutUtf16(char16_t c) {
        // Low byte first, to agree with the FF FE mark from Start.
        buffer += static_cast<char>(c & 0xFF);
        buffer += static_cast<char>(c >> 8);
    }

    void Line(std::u16string_view text) {
        for (const char16_t c : text) {
            PutSjis(c);
            if (encoding == Encoding::Utf8) PutUtf8(c);
            if (encoding == Encoding::Utf16) PutUtf16(c);
        }
        // The line end takes the same path as the text, so it adds 2 to sjisBytes in every
        // encoding.
        for (const char16_t c : std::u16string_view(u"\r\n")) {
            PutSjis(c);
            if (encoding == Encoding::Utf8) PutUtf8(c);
            if (encoding == Encoding::Utf16) PutUtf16(c);
        }
        ++lines;
        // Tested only after a whole line, so each piece the sink gets ends at a line end and may
        // be a little over 1 MiB.
        if (buffer.size() >= (1u << 20)) Flush();
    }
};

// ---- Pieces of lines ---------------------------------------------------------

// The host writes numbers like C's "%.15g".
void AppendNumber(std::u16string& s, double v) {
    // Fifteen digits with sign, point and exponent take at most 22 characters, so the conversion
    // fits. It ignores the locale and drops trailing zeros: 2.50 gives 2.5.
    char digits[40];
    const auto result = std::to_chars(digits, digits + sizeof digits, v,
                                      std::chars_format::general, 15);
    for (const char* p = digits; p != result.ptr; ++p) s += static_cast<char16_t>(*p);
}

void AppendInt(std::u16string& s, long long v) {
    // The longest value has 20 characters with its sign.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, v);
    for (const char* p = digits; p != result.ptr; ++p) s += static_cast<char16_t>(*p);
}

void AppendAscii(std::u16string& s, std::string_view ascii) {
    // Meant for ASCII only: where char is signed, a byte above 0x7F would widen to a wrong unit.
    for (const char c : ascii) s += static_cast<char16_t>(c);
}

void AppendNumbers(std::u16string& s, std::initializer_list<double> values) {
    // The callers' braces fix the order in which the values are worked out, left to right, and
    // with it the order of the random draws written inside them. Separate parameters would leave
    // that order to the compiler.
    for (const double v : values) {
        s += u' ';
        AppendNumber(s, v);
    }
}

// Drawings mix snapped values (whole millimetres, a decimal or two) with
// computed ones carrying all fifteen digits.
double Coordinate(Rng& rng, double lo, double hi) {
    // The value is drawn first and the style second, so each call takes two numbers from the
    // stream.
    const double v = rng.Uniform(lo, hi);
    const int style = rng.Below(100);
    // The cast cuts towards zero, so -12.7 gives -12, and 12.3456 in the next style gives 12.34.
    // The result can thus fall below lo: 0.7 from a range starting at 0.5 becomes 0.
    if (style < 35) return static_cast<double>(static_cast<long long>(v));
    if (style < 60) return static_cast<double>(static_cast<long long>(v * 100.0)) / 100.0;
    return v;
}

// Each character needs a code in SjisCode, or the program ends when the word is written. Block
// draws from the first 40 entries only, so words put in before that point change which names
// blocks can get.
constexpr std::u16string_view kWords[] = {
    u"寸法", u"図面", u"平面図", u"立面図", u"断面図", u"詳細図", u"配置図", u"通り芯",
    u"柱", u"梁", u"壁", u"床", u"天井", u"窓", u"扉", u"階段", u"鉄筋", u"鉄骨",
    u"木造", u"基礎", u"設計", u"変更", u"承認", u"縮尺", u"番号", u"名称", u"備考",
    u"仕上", u"外壁", u"内壁", u"屋根", u"玄関", u"台所", u"浴室", u"便所", u"洋室",
    u"和室", u"廊下", u"収納", u"駐車場", u"株式会社", u"工事", u"日付", u"年月日",
    u"部品", u"記号", u"材料", u"厚", u"幅", u"高さ", u"面積", u"延床", u"敷地",
    u"境界線", u"道路", u"北", u"東", u"西", u"南", u"以上", u"未満", u"合計", u"鋼製",
    u"防火", u"開口", u"有効", u"芯々", u"補強", u"アンカー", u"ボルト", u"溶接", u"仕様",
    u"参照", u"区画", u"耐火", u"電気", u"設備", u"給水", u"排水", u"換気", u"照明",
    u"コンセント", u"の", u"と", u"は", u"を", u"（", u"）", u"・", u"、", u"。",
    u"×", u"±", u"φ", u"　",
};
constexpr std::u16string_view kHalfWidthWords[] = {u"ｱﾝｶｰ", u"ﾎﾞﾙﾄ", u"ｺﾝｾﾝﾄ", u"ｽﾘｰﾌﾞ",
                                                    u"ﾀｲﾌﾟ", u"ｶﾞﾗｽ"};
// Index 0 has to be the font that Header writes, because Generator::font starts at 0 and is
// switched from there.
constexpr std::u16string_view kFonts[] = {u"<ＭＳ ゴシック>", u"<ＭＳ 明朝>"};

void AppendWords(Rng& rng, std::u16string& s, int count) {
    for (int i = 0; i < count; ++i) {
        // Of 100 pieces about 70 are words, 10 half-width words, 10 numbers, 5 a full-width digit
        // with a letter, and 5 a lone blank. A result of blanks alone is therefore possible, and
        // TextContent deals with it.
        const int pick = rng.Below(100);
        if (pick < 70) {
            s += kWords[rng.Below(static_cast<int>(std::size(kWords)))];
        } else if (pick < 80) {
            s += kHalfWidthWords[rng.Below(static_cast<int>(std::size(kHalfWidthWords)))];
        } else if (pick < 90) {
            AppendInt(s, rng.Between(1, 9999));
        } else if (pick < 95) {
            s += static_cast<char16_t>(0xFF10 + rng.Below(10));  // full-width digit
            s += static_cast<char16_t>(0xFF21 + rng.Below(26));  // full-width letter
        } else {
            s += u' ';
        }
    }
}

// A text's content: mostly a few words, now and then a sentence, an ASCII
// reference with blanks and quotes, or exactly 255 units (the length the
// conversion cuts to 255 bytes).
std::u16string TextContent(Rng& rng) {
    std::u16string s;
    const int kind = rng.Below(1000);
    if (kind < 700) {
        AppendWords(rng, s, rng.Between(1, 4));
    } else if (kind < 900) {
        AppendWords(rng, s, rng.Between(5, 25));
    } else if (kind < 990) {
        // Gives contents such as D13@200 t=12. The other form holds quotes of its own, which the
        // text line allows because its opening quote is never closed.
        AppendAscii(s, "D");
        AppendInt(s, rng.Between(10, 32));
        AppendAscii(s, "@");
        AppendInt(s, 100 * rng.Between(1, 3));
        AppendAscii(s, rng.Chance(0.5) ? " \"A\" =" : " t=");
        AppendInt(s, rng.Between(1, 50));
    } else {
        while (s.size() < 255) AppendWords(rng, s, 1);
        // The last word may run past 255, so the content is cut to the exact length. An ASCII
        // blank left at the end is replaced rather than removed, which keeps the 255 units.
        s.resize(255);
        if (s.back() == u' ') s.back() = u'図';
    }
    // A content of nothing but blanks, ASCII or full-width, gets one visible character.
    if (s.empty() || s.find_first_not_of(u" \u3000") == std::u16string::npos) s += u"図";
    return s;
}

// ---- The drawing -------------------------------------------------------------

struct TextType {
    // Width, height, spacing and colour. Header's hcw, hch, hcd and hcc lines spell out the same
    // figures, so a change in kTypes has to be made there too. Entry 0 only fills the place of
    // type 0, which stands for an arbitrary size.
    double w, h, d;
    int c;
};

// The host's default text types (as in every capture we have).
constexpr TextType kTypes[11] = {
    {0, 0, 0, 0},       {2, 2, 0, 1},   {2.5, 2.5, 0, 1}, {3, 3, 0.5, 2},  {4, 4, 0.5, 2},
    {5, 5, 0.5, 3},     {6, 6, 0.5, 3}, {7, 7, 1, 4},     {8, 8, 1, 4},    {9, 9, 1, 5},
    {10, 10, 1, 5},
};

// An arbitrary size near one of the types: the same, slightly off, or far
// off, so that some convert and some do not; mostly in the type's colour.
TextSize ArbitrarySize(Rng& rng) {
    const TextType& near = kTypes[rng.Between(1, 10)];
    TextSize size{0, near.w, near.h, near.d, 0};
    // Four in ten keep the type's size, four move width and height within 20 % of it, and two are
    // drawn freely. For type 4, which is 4 by 4, the middle case draws from 3.2 to 4.8 before
    // Coordinate shortens the value.
    const int how = rng.Below(10);
    if (how >= 4 && how < 8) {
        size.w = Coordinate(rng, near.w * 0.8, near.w * 1.2);
        size.h = Coordinate(rng, near.h * 0.8, near.h * 1.2);
    } else if (how >= 8) {
        size.w = Coordinate(rng, 0.5, 40);
        size.h = Coordinate(rng, 0.5, 40);
        size.d = Coordinate(rng, 0, 3);
    }
    // The other fifth draws from all nine colours and may hit the type's own again.
    size.c = rng.Chance(0.8) ? near.c : rng.Between(1, 9);
    return size;
}

// How often the host's file changes attributes, and what its selection is
// made of: the chances per entity step, and the steps' weights per 100.
struct Habits {
    double groupAndLayer, layer, colour, lineType, lineWidth, zoom;
    // These two are tried for each text and dimension in TextSettings, not for each step.
    double textBase, font;
    // Polylines draw from 2 up to the first and solids from 1 up to the second, so neither may be
    // set lower than that.
    int polylineSegments, solidsInARow;  // at most
    // Each row adds up to 100. Step gives whatever is left over to the last entry.
    int weights[10];  // in the order of Generator::kSteps
};

// Indexed by the value of Profile, so the rows must keep the order of that enumeration.
constexpr Habits kHabits[] = {
    // Profile::Default: the bulk is plain segments and polylines, then
    // texts, then the rest.
    {0.01, 0.05, 0.06, 0.03, 0.002, 0.002, 0.05, 0.01, 8, 3,
     {38, 10, 5, 5, 13, 10, 5, 4, 9, 1}},
    // Profile::Dense: a drawing of many texts, hatches and outlines drawn
    // layer by layer: about two attribute lines for every five entities.
    {0.03, 0.15, 0.2, 0.1, 0.01, 0.005, 0.1, 0.03, 8, 4,
     {14, 14, 3, 3, 26, 14, 4, 14, 7, 1}},
};

// Writes one drawing: Header once, then one Step after another. The fields remember the attributes
// as the file has them so far, and each method that writes an attribute line has to update its
// field, or later lines would be left out or repeated wrongly.
struct Generator {
    Rng rng;
    Writer& out;
    const Habits& habits;
    // Decides when to stop if no byte size is given. Polylines add one for each segment, solids
    // one for each solid.
    std::uint64_t entities = 0;

    // What the host last wrote, so that it writes attribute lines only on a
    // change, as it does.
    int lg = 0, ly = 0, lc = 2, lt = 1, cc = 0, font = 0;
    // The starting values of these fields repeat the lines lg0, ly0, lc2, lt1 and cn3 of Header.
    // If they differed, a first change to the value assumed here would not be written, and the
    // file would keep the header's.
    int cn = 3;
    // The last arbitrary size. These values count only while cn is 0; after a typed text they are
    // out of date.
    double cnW = 0, cnH = 0, cnD = 0;
    int cnC = 0;
    bool widths = false;
    int lw = 0;

    Generator(std::uint64_t seed, Writer& writer, Profile profile)
        : rng{seed}, out(writer), habits(kHabits[static_cast<int>(profile)]) {}

    void Line(std::u16string_view s) { out.Line(s); }

    // Has to run before the first Step. Its last lines set the attributes that the fields above
    // start from.
    void Header() {
        Line(u"hq");
        Line(u"file=C:\\jww\\図面\\bench.jww");
        Line(u"hk 0");
        Line(u"hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100");
        Line(u"hcw 2 2.5 3 4 5 6 7 8 9 10");
        Line(u"hch 2 2.5 3 4 5 6 7 8 9 10");
        Line(u"hcd 0 0 0.5 0.5 0.5 0.5 1 1 1 1");
        Line(u"hcc      1      1      2      2      3      3      4      4      5      5");
        Line(u"hn 7306.10278372591 -2989.07922912206 7306.10278372591 -2989.07922912206");
        Line(u"hp1-  34262.85 19199.89");
        Line(u"hp2   -40496.85 19256.27");
        Line(u"lg0");
        Line(u"ly0");
        Line(u"lc2");
        Line(u"lt1");
        Line(u"cn3");
        Line(u"cn\"$<ＭＳ ゴシック>");
        Line(u"#");
    }

    void Hex(std::u16string_view word, int v) {
        std::u16string s(word);
        // One digit only, so v must be from 0 to 15: 11 gives B, as in lgB.
        s += static_cast<char16_t>(v < 10 ? u'0' + v : u'A' + v - 10);
        Line(s);
    }

    void Word(std::u16string_view word, int v) {
        std::u16string s(word);
        AppendInt(s, v);
        Line(s);
    }

    void SetColour(int c) {
        if (c != lc) Word(u"lc", c);
        lc = c;
    }

    // Layers, colours and line types change now and then between entities.
    void DriftAttributes() {
        // A change of group writes a layer line as well. Both are written even when the draw gives
        // the old number, unlike colours, which SetColour compares first. The layer chance is
        // tried only when the group stayed.
        if (rng.Chance(habits.groupAndLayer)) {
            lg = rng.Below(16);
            Hex(u"lg", lg);
            ly = rng.Below(16);
            Hex(u"ly", ly);
        } else if (rng.Chance(habits.layer)) {
            ly = rng.Below(16);
            Hex(u"ly", ly);
        }
        // Stops at 9, so colour 10 comes from Solids alone.
        if (rng.Chance(habits.colour)) SetColour(rng.Between(1, 9));
        if (rng.Chance(habits.lineType)) {
            lt = rng.Between(1, 9);
            Word(u"lt", lt);
        }
        if (rng.Chance(habits.lineWidth)) {
            widths = true;
            lw = rng.Between(1, 5);
            Word(u"lw", lw);
        }
        if (rng.Chance(habits.zoom)) Line(rng.Chance(0.5) ? u"z1" : u"z5");
    }

    // Entities drawn in colour 10 would be solids only.
    void LineColour() {
        // Solids leaves lc at 10, and the entities after it do not know what came before. Those
        // with lines call this first, so that the colour line stands ahead of their own.
        if (lc == 10) SetColour(rng.Between(1, 9));
    }

    std::u16string Segment(double x1, double y1, double x2, double y2) {
        std::u16string s;  // the host's habit: a leading blank, no word
        AppendNumbers(s, {x1, y1, x2, y2});
        return s;
    }

    void BareLine() {
        LineColour();
        const double x = Coordinate(rng, -50000, 50000), y = Coordinate(rng, -30000, 30000);
        Line(Segment(x, y, x + Coordinate(rng, -5000, 5000), y + Coordinate(rng, -5000, 5000)));
        ++entities;
    }

    void Polyline() {
        LineColour();
        Line(u"pl");
        double x = Coordinate(rng, -50000, 50000), y = Coordinate(rng, -30000, 30000);
        const int segments = rng.Between(2, habits.polylineSegments);
        for (int i = 0; i < segments; ++i) {
            // Each segment starts where the last one ended, so the outline is connected but not
            // closed on purpose. The # line below ends the run that pl began.
            const double nx = x + Coordinate(rng, -3000, 3000);
            const double ny = y + Coordinate(rng, -3000, 3000);
            Line(Segment(x, y, nx, ny));
            x = nx;
            y = ny;
        }
        Line(u"#");
        // A polyline of 5 segments counts as 5 entities, so a stop by entities can be overshot by
        // a few.
        entities += segments;
    }

    void Circle() {
        LineColour();
        std::u16string s = u"ci";
        AppendNumbers(s, {Coordinate(rng, -50000, 50000), Coordinate(rng, -30000, 30000),
                          Coordinate(rng, 1, 3000)});
        Line(s);
        ++entities;
    }

    void Arc() {
        LineColour();
        // The same word as a full circle, which has three numbers where an arc has seven. The end
        // angle is the start plus 0.1 to 3.14, so it may pass a full turn and reach about 9.42.
        std::u16string s = u"ci";
        const double start = rng.Uniform(0, 6.28318530717959);
        const double flat = rng.Chance(0.8) ? 1.0 : Coordinate(rng, 0.2, 0.9);
        AppendNumbers(s, {Coordinate(rng, -50000, 50000), Coordinate(rng, -30000, 30000),
                          Coordinate(rng, 1, 3000), start, start + rng.Uniform(0.1, 3.14159265358979),
                          flat, rng.Chance(0.8) ? 0.0 : rng.Uniform(0, 3.14159265358979)});
        Line(s);
        ++entities;
    }

    void TextSettings(bool arbitrary) {
        if (rng.Chance(habits.textBase)) {
            const int base = rng.Below(9);
            if (base != cc) Word(u"cc", base);
            cc = base;
        }
        if (rng.Chance(habits.font)) {
            // Switches between the two fonts, so this line always reports a real change.
            font = 1 - font;
            std::u16string s = u"cn\"$";
            s += kFonts[font];
            Line(s);
        }
        if (!arbitrary) {
            const int type = rng.Between(1, 10);
            // Compared with the last cn line, so two texts of the same type in a row share one
            // line. After an arbitrary size cn is 0, and any type is written.
            if (type != cn) Word(u"cn", type);
            cn = type;
            return;
        }
        const TextSize size = ArbitrarySize(rng);
        const double w = size.w, h = size.h, d = size.d;
        const int c = size.c;
        // A new line is due after a typed text or when any of the four figures differs, for
        // example cn0 2.5 2.5 0 1. The comparison is exact, which suits values copied from the
        // last call.
        if (cn != 0 || w != cnW || h != cnH || d != cnD || c != cnC) {
            std::u16string s = u"cn0";
            AppendNumbers(s, {w, h, d});
            s += u' ';
            AppendInt(s, c);
            Line(s);
        }
        cn = 0;
        cnW = w, cnH = h, cnD = d, cnC = c;
    }

    void Text(bool arbitrary) {
        // Size, font and base lines must stand before the text line they apply to.
        TextSettings(arbitrary);
        static constexpr std::u16string_view kWords10[] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                           u"cp", u"ct", u"ck", u"cz", u"c2"};
        const int pick = rng.Below(100);
        // The tenth of the second draw that is ch again brings its share to about 82 in 100.
        std::u16string s(pick < 80 ? u"ch" : kWords10[rng.Below(10)]);
        const double angle = rng.Chance(0.85) ? 0.0 : rng.Uniform(0, 6.28318530717959);
        // The direction is written as a vector, so an unturned text gets 1 0.
        const double dx = std::cos(angle), dy = std::sin(angle);
        AppendNumbers(s, {Coordinate(rng, -50000, 50000), Coordinate(rng, -30000, 30000), dx, dy});
        // The quote opens the content and the line end closes it; no second quote is written.
        s += u" \"";
        s += TextContent(rng);
        Line(s);
        ++entities;
    }

    void Dimension() {
        LineColour();
        // Dimension texts use one of the ten types, never an arbitrary size.
        TextSettings(false);
        Line(u"msg");
        const double x = Coordinate(rng, -50000, 50000), y = Coordinate(rng, -30000, 30000);
        const double length = Coordinate(rng, 100, 10000);
        const bool vertical = rng.Chance(0.4);
        Line(vertical ? Segment(x, y, x, y + length) : Segment(x, y, x + length, y));
        std::u16string s = u"cs";
        // The text sits at the middle of the line, 200 to its side, and runs along it. For a
        // length of 3000 from 0, 0 it is placed at 1500, 200 with direction 1 0, or upright at
        // -200, 1500 with direction 0 1.
        AppendNumbers(s, {x + (vertical ? -200.0 : length / 2), y + (vertical ? length / 2 : 200.0),
                          vertical ? 0.0 : 1.0, vertical ? 1.0 : 0.0});
        s += u" \"";
        AppendNumber(s, length);
        Line(s);
        // The line and its text count as one entity.
        ++entities;
    }

    void Solids() {
        std::u16string s = u"lc10 ";
        // Written even if lc is already 10, because the number after it, below 2^24, is drawn anew
        // for each run of solids.
        AppendInt(s, rng.Below(16777216));
        Line(s);
        lc = 10;
        const int count = rng.Between(1, habits.solidsInARow);
        for (int i = 0; i < count; ++i) {
            const double x = Coordinate(rng, -50000, 50000), y = Coordinate(rng, -30000, 30000);
            const double a = Coordinate(rng, 10, 2000), b = Coordinate(rng, 10, 2000);
            // Half the solids have four corners, a fifth have three, one in twenty has two, and
            // the remaining quarter are round.
            const int kind = rng.Below(100);
            if (kind < 50) {
                s = u"sl";
                AppendNumbers(s, {x, y, x + a, y, x + a, y + b, x, y + b});
            } else if (kind < 70) {
                s = u"sl";
                AppendNumbers(s, {x, y, x + a, y, x, y + b});
            } else if (kind < 75) {
                s = u"sl";
                AppendNumbers(s, {x, y, x + a, y + b});
            } else {
                static constexpr std::u16string_view kRound[] = {u"sc", u"se", u"so", u"sg"};
                // The quarter from 75 up splits into 10, 5, 5 and 5 in the order of kRound.
                const int round = kind < 85 ? 0 : kind < 90 ? 1 : kind < 95 ? 2 : 3;
                s = kRound[round];
                const double start = rng.Chance(0.5) ? 0.0 : rng.Uniform(0, 3.14159265358979);
                AppendNumbers(s, {x, y, a, 1.0, 0.0, start, rng.Uniform(0.5, 6.28318530717959)});
                s += u' ';
                // The last number depends on the word: sc takes one of four codes, se takes 0 or
                // 100, and so and sg take 0.2 to 0.8 of a, which is 200 to 800 for an a of 1000.
                if (round == 0) {
                    static constexpr int kCodes[] = {0, 5, 100, -1};
                    AppendInt(s, kCodes[rng.Below(4)]);
                } else if (round == 1) {
                    AppendInt(s, rng.Chance(0.5) ? 0 : 100);
                } else {
                    AppendNumber(s, a * rng.Uniform(0.2, 0.8));
                }
            }
            Line(s);
            ++entities;
        }
    }

    void Point() {
        LineColour();
        std::u16string s = u"pt";
        AppendNumbers(s, {Coordinate(rng, -50000, 50000), Coordinate(rng, -30000, 30000)});
        // One point in four carries three more numbers; the others have only their place.
        if (rng.Chance(0.25)) {
            AppendNumbers(s, {rng.Chance(0.7) ? 1.0 : Coordinate(rng, 0.5, 5),
                              rng.Chance(0.7) ? 0.0 : rng.Uniform(0, 360)});
            s += u' ';
            AppendInt(s, rng.Between(-7, 11));
        }
        Line(s);
        ++entities;
    }

    void Block() {
        std::u16string s = u"BL";
        AppendNumbers(s, {Coordinate(rng, -50000, 50000), Coordinate(rng, -30000, 30000)});
        s += u" \"";
        // The first 40 words are all nouns, without the particles and marks from the end of the
        // list.
        s += kWords[rng.Below(40)];
        AppendInt(s, rng.Between(1, 99));
        Line(s);
        ++entities;
    }

    // These two bind the argument of Text, since the entries of kSteps take none.
    void ArbitraryText() { Text(true); }
    void TypedText() { Text(false); }

    // The order is tied to Habits::weights: entry k is chosen with weight k. A new step needs a
    // weight at the same place in each profile.
    static constexpr void (Generator::*kSteps[])() = {
        &Generator::BareLine,      &Generator::Polyline,  &Generator::Circle,
        &Generator::Arc,           &Generator::ArbitraryText, &Generator::TypedText,
        &Generator::Dimension,     &Generator::Solids,    &Generator::Point,
        &Generator::Block,
    };

    // One step of the selection, drawn by the profile's weights.
    void Step() {
        // Attribute lines come first, so that they apply to the entity of this same step.
        DriftAttributes();
        // The weights are taken off in turn until the rest fits. With the Default weights, 50
        // becomes 12 after 38 and 2 after 10, which is below 5, so a circle is drawn.
        int pick = rng.Below(100);
        std::size_t k = 0;
        while (k + 1 < std::size(kSteps) && pick >= habits.weights[k]) pick -= habits.weights[k++];
        (this->*kSteps[k])();
    }
};

}  // namespace

bool Generate(std::uint64_t seed, Stop stop, Encoding encoding, const ByteSink& sink,
              Stats& stats, Profile profile) {
    Writer writer;
    writer.encoding = encoding;
    writer.sink = &sink;
    writer.Start();
    Generator gen(seed, writer, profile);
    gen.Header();
    // A byte size takes precedence over the entity count. The test comes between steps, so the
    // output ends with a complete entity and usually a little past the limit. With both at zero
    // only the header is written.
    while (stop.sjisBytes ? writer.sjisBytes < stop.sjisBytes : gen.entities < stop.entities)
        gen.Step();
    // Hands over the last partial piece. It must come before the figures are read, as bytesWritten
    // grows only in Flush.
    writer.Flush();
    stats.bytes = writer.bytesWritten;
    stats.lines = writer.lines;
    stats.entities = gen.entities;
    return !writer.failed;
}

void GenerateTextSizes(std::uint64_t seed, std::uint64_t count,
                       const std::function<void(const TextSize&)>& take) {
    Rng rng{seed};
    for (std::uint64_t i = 0; i < count; ++i) {
        // Texts in the files' proportion: 13 of arbitrary size to 10 typed.
        if (rng.Below(23) < 13) {
            // The 13 and 10 are also the Default weights of ArbitraryText and TypedText and have
            // to follow them. The sizes are drawn from a stream of their own, so they are not
            // those of a file with the same seed.
            take(ArbitrarySize(rng));
        } else {
            const int k = rng.Between(1, 10);
            take({k, kTypes[k].w, kTypes[k].h, kTypes[k].d, kTypes[k].c});
        }
    }
}

std::string GenerateBytes(std::uint64_t seed, Stop stop, Encoding encoding, Profile profile) {
    std::string bytes;
    Stats stats;
    // This sink never refuses a piece, so the result of Generate is not looked at, and the figures
    // are dropped.
    Generate(seed, stop, encoding, [&](std::string_view piece) {
        bytes.append(piece);
        return true;
    }, stats, profile);
    return bytes;
}

}  // namespace benchgen
