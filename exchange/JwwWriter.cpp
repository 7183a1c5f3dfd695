// The output buffer, its file, and the attribute commands. Every attribute
// command writes only what the host has not been told (jww::Attribute::Tell):
// a value other than the one told last, or any value before the first.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGrowth.h"
#include "exchange/JwwRules.h"
#include "platform/Platform.h"

namespace {

// Upper-case hexadecimal of the value as an unsigned 32-bit pattern, no
// leading zeros: the host's notation for layer groups and layers.
void AppendHex(std::u16string& line, int value) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    char16_t buf[8];
    int n = 0;
    std::uint32_t v = static_cast<std::uint32_t>(value);
    do {
        buf[n++] = kDigits[v & 0xF];
        v >>= 4;
    } while (v != 0);
    while (n > 0) line += buf[--n];
}

std::u16string WordAndInt(std::u16string_view word, int value) {
    std::u16string line(word);
    line += IntToText(value);
    return line;
}

std::u16string WordAndHex(std::u16string_view word, int value) {
    std::u16string line(word);
    AppendHex(line, value);
    return line;
}

void AppendReal(std::u16string& line, double v) {
    line += u' ';
    AppendFloatText(line, v);
}

struct ColorDispRow {
    int code;
    int r, g, b;
};

// Screen colours of the host's colour codes; codes not listed show black (0).
constexpr ColorDispRow kColorDisp[] = {
    {1, 0, 192, 192},     {2, 0, 0, 0},         {3, 0, 192, 0},       {4, 192, 192, 0},
    {5, 192, 0, 192},     {6, 0, 0, 255},       {7, 0, 128, 128},     {8, 255, 0, 128},
    {9, 255, 128, 255},   {101, 0, 0, 0},       {102, 255, 0, 0},     {103, 0, 255, 0},
    {104, 0, 0, 255},     {105, 255, 255, 0},   {106, 255, 0, 255},   {107, 0, 255, 255},
    {108, 0, 0, 0},       {109, 192, 0, 128},   {110, 192, 128, 64},  {111, 255, 128, 0},
    {112, 128, 192, 128}, {113, 0, 128, 255},   {114, 128, 64, 255},  {115, 192, 192, 192},
    {116, 128, 128, 128},
};

// User numbering runs on past the host's first nine codes with an offset;
// the sum wraps like the host's own 32-bit arithmetic instead of overflowing.
int Offset(int n, int by) { return static_cast<int>(static_cast<std::int64_t>(n) + by); }

// The text of an entity line, appended to out. The word and the numbers
// are put together on the stack and copied on in one piece: millions of
// lines, a handful of numbers each.
void AppendNumberLine(std::u16string& out, std::u16string_view word, std::initializer_list<double> values,
                      std::initializer_list<std::u16string_view> tail) {
    char16_t buffer[512];
    char16_t* const roomEnd = buffer + std::size(buffer) - (kFloatTextRoom + 1);
    char16_t* at = buffer;
    if (word.size() < std::size(buffer) / 2) {
        at = std::copy(word.begin(), word.end(), at);
    } else {
        out += word;
    }
    bool separate = !word.empty();
    for (double v : values) {
        if (at > roomEnd) {
            out.append(buffer, at);
            at = buffer;
        }
        if (separate) *at++ = u' ';
        at = WriteFloatText(v, at);
        separate = true;
    }
    out.append(buffer, at);
    for (std::u16string_view piece : tail) out += piece;
}

}  // namespace

// ---- Buffer and file ------------------------------------------------------

void TJGdata::SendMem(const std::u16string& s) { SendLine(s); }

// The one way out for every line of the answer. The flags of an entity
// wait for its first line: the entity command may still drop it.
void TJGdata::SendLine(std::u16string_view line) {
    if (tellOnly) return;
    if (heldFlags != 0) S_Attr(std::exchange(heldFlags, 0));
    if (answerFile != nullptr) {
        answerFile->Put(line);
    } else {
        jww::AppendSlot(t_Mem, t_MemN).assign(line);
    }
}

void TJGdata::SendNumbers(std::u16string_view word, std::initializer_list<double> values,
                          std::initializer_list<std::u16string_view> tail) {
    if (tellOnly) return;
    numberLine.clear();
    AppendNumberLine(numberLine, word, values, tail);
    SendLine(numberLine);
}

namespace {

void PutLines(const std::vector<std::u16string>& lines, int count, platform::TextLineWriter& file) {
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), lines.size());
    for (std::size_t k = 0; k < n; ++k) file.Put(lines[k]);
}

}  // namespace

bool TJGdata::SaveTempFile(const std::u16string& fn, platform::Durability durability) {
    return SaveAnswer(fn, durability, [this](platform::TextLineWriter& file) { PutLines(t_Mem, t_MemN, file); });
}

bool TJGdata::SaveTempFileWhileSending(const std::u16string& fn, const std::function<void()>& send,
                                       platform::Durability durability) {
    return SaveAnswer(fn, durability, [&](platform::TextLineWriter& file) {
        PutLines(t_Mem, t_MemN, file);
        t_MemN = 0;
        std::vector<std::u16string>().swap(t_Mem);
        struct Attach {
            TJGdata& d;
            ~Attach() { d.answerFile = nullptr; }
        } attach{*this};
        answerFile = &file;
        send();
    });
}

// The old file is replaced in one step or not at all: the host reads
// JWC_TEMP.TXT after we end, and its own "hq" file means "nothing done",
// so a failed write must leave it exactly as it was rather than delete it.
bool TJGdata::SaveAnswer(const std::u16string& fn, platform::Durability durability,
                         const std::function<void(platform::TextLineWriter& file)>& fill) {
    return platform::ReplaceFileAtomicallyWith(fn, [&](platform::ByteWriter& bytes) {
        try {
            platform::TextLineWriter file(bytes, MojiCode);
            fill(file);
            // An answer without a line is the host's "nothing done".
            if (file.LineCount() == 0) file.Put(jww::kNothingDoneWord);
            return file.Finish();
        } catch (const std::bad_alloc&) {
            return false;
        }
    }, durability);
}

// Throws away what was sent, also the lines already on their way to a file
// being written while sending.
void TJGdata::StopJwwGaibu() {
    if (answerFile != nullptr) answerFile->Restart();
    t_MemN = 0;
    std::vector<std::u16string>().swap(t_Mem);
}

// ---- Header commands ------------------------------------------------------

// An answer starts with nothing told: each attribute is written at its
// first use.
void TJGdata::S_Init() { attrs = jww::AttrState{}; }

void TJGdata::S_Comment(const std::u16string& s) {
    std::u16string line(jww::kCommentWord);
    line += s;
    SendMem(std::move(line));
}

void TJGdata::S_Area() {
    std::u16string line(jww::kAreaWord);
    for (double v : {AreaX1, AreaY1, AreaX2, AreaY2}) AppendReal(line, v);
    SendMem(std::move(line));
}

// ---- Attribute commands ---------------------------------------------------

void TJGdata::S_LGrp(int lgrp) {
    if (!attrs.LGrp.Tell(lgrp)) return;
    SendBuilt([&] { return WordAndHex(jww::kLayerGroupWord, lgrp); });
    // The host's layer numbers are relative to the group: a new group needs
    // its layer said again.
    attrs.Lay.told = false;
}

void TJGdata::S_Lay(int lay) {
    if (!attrs.Lay.Tell(lay)) return;
    SendBuilt([&] { return WordAndHex(jww::kLayerWord, lay); });
}

// A colour line leaves the solids' RGB value as it was told.
void TJGdata::S_Col(int col, int mode) {
    if (!attrs.Col.Tell(HostColour(col, mode))) return;
    SendBuilt([&] { return WordAndInt(jww::kColourWord, attrs.Col.value); });
    attrs.SlCol.told = true;
}

void TJGdata::S_Ltp(int ltp, int mode) {
    if (!attrs.Ltp.Tell(HostLineType(ltp, mode))) return;
    SendBuilt([&] { return WordAndInt(jww::kLineTypeWord, attrs.Ltp.value); });
}

// Widths exist in the host's file only when it sent one itself.
void TJGdata::S_Wid(int wid) {
    if (!WidF || !attrs.Wid.Tell(jww::KnownWidth(wid, CurWid))) return;
    SendBuilt([&] { return WordAndInt(jww::kLineWidthWord, attrs.Wid.value); });
}

void TJGdata::S_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
    const jww::TextTypeSetting s =
        jww::KnownTextType({mjs, mw, mh, md, HostColour(col, mode)}, *this);
    jww::TextTypeSetting& last = attrs.Mjs.value;
    // Types 1..10 carry their sizes in the host's own table; only type 0
    // (arbitrary size) depends on the sizes written with it.
    const bool sizesChanged =
        s.mjs == 0 && (s.mw != last.mw || s.mh != last.mh || s.md != last.md || s.col != last.col);
    if (attrs.Mjs.told && s.mjs == last.mjs && !sizesChanged) return;
    if (s.mjs == 0) {
        // Nearly every arbitrary-size text has its own: put together where
        // the entity lines are, not in a string of its own each time.
        const std::u16string word = std::u16string(jww::kTextTypeWord) + u'0';
        SendNumbers(word, {s.mw, s.mh, s.md}, {u" ", IntToText(s.col)});
        last = s;
    } else {
        SendBuilt([&] { return WordAndInt(jww::kTextTypeWord, s.mjs); });
        last.mjs = s.mjs;
    }
    attrs.Mjs.told = true;
}

void TJGdata::S_Mbs(int mbs) {
    if (!attrs.Mbs.Tell(jww::KnownBasePoint(mbs))) return;
    SendBuilt([&] { return WordAndInt(jww::kBasePointWord, attrs.Mbs.value); });
}

// The host writes its font line with a quote after "cn"; its reader drops
// that quote, which is why the same line reads back under "cn$".
void TJGdata::S_Font(const std::u16string& fnt) {
    if (!attrs.Font.Tell(jww::FontOrCurrent(fnt, CurFont))) return;
    SendBuilt([&] {
        std::u16string line(jww::kTextTypeWord);
        line += u'"';
        line += jww::kFontWord.substr(jww::kTextTypeWord.size());
        line += attrs.Font.value;
        return line;
    });
}

void TJGdata::S_PCol(int col, int mode) {
    if (!attrs.PtCol.Tell(HostColour(col, mode))) return;
    SendBuilt([&] { return WordAndInt(jww::kPointColourWord, attrs.PtCol.value); });
}

// "lc10 rgb" sets the colour and its RGB value at once, so it is needed
// whenever either of them is not already told.
void TJGdata::S_SCol(int col) {
    col = jww::KnownRgb(col);
    const jww::Attribute<int> rgbColour{jww::kRgbColour, true};
    if (attrs.Col == rgbColour && attrs.SlCol.told && col == attrs.SlCol.value) return;
    SendBuilt([&] {
        std::u16string line = WordAndInt(jww::kColourWord, jww::kRgbColour);
        line += u' ';
        line += IntToText(col);
        return line;
    });
    attrs.SlCol = {col, true};
    attrs.Col = rgbColour;
}

void TJGdata::S_SColRGB(int r, int g, int b) { S_SCol(jww::RgbOf(r, g, b)); }

// Entity flags qualify only the next entity, so they are written on every
// call.
void TJGdata::S_Attr(int att) {
    const int bits = jww::KnownFlags(att);
    for (int i = 0; i < 5; ++i) {
        if (bits & (1 << i)) SendMem(std::u16string(jww::kAttrWords[i]));
    }
}

void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
    S_Attr((at1 ? 1 : 0) | (at2 ? 2 : 0) | (at3 ? 4 : 0) | (at4 ? 8 : 0) | (at5 ? 16 : 0));
}

void TJGdata::S_Attr(int at1, int at2, int at3, int at4, int at5) {
    S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

// ---- Numbers and colours --------------------------------------------------

int TJGdata::GetColorDisp(int col) {
    auto row = std::find_if(std::begin(kColorDisp), std::end(kColorDisp),
                            [col](const ColorDispRow& r) { return r.code == col; });
    return row == std::end(kColorDisp) ? 0 : MakeRGB(row->r, row->g, row->b);
}

int TJGdata::HostColour(int col, int mode) { return mode == 1 ? MapColNo(col) : col; }

int TJGdata::HostLineType(int ltp, int mode) { return mode == 1 ? MapLtpNo(ltp) : ltp; }

// User colours 1..9 are the host's; 10 and up are its codes 101 and up.
int TJGdata::MapColNo(int n) {
    if (n <= 0) return CurCol;
    if (n <= 9) return n;
    return Offset(n, 91);
}

// User line types 1..9 are the host's; 10..18 skip its code 10; 19 and up
// are its codes 31 and up.
int TJGdata::MapLtpNo(int n) {
    if (n <= 0) return CurLtp;
    if (n <= 9) return n;
    if (n <= 18) return n + 1;
    return Offset(n, 12);
}
