// The output buffer, its file, and the attribute commands. Every attribute
// command remembers the value it wrote last and writes again only on a
// change, or when its first-write flag says the host has not been told yet.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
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

constexpr std::u16string_view kAttrWords[5] = {u"z1", u"z2", u"z3", u"z4", u"z5"};

// User numbering runs on past the host's first nine codes with an offset;
// the sum wraps like the host's own 32-bit arithmetic instead of overflowing.
int Offset(int n, int by) { return static_cast<int>(static_cast<std::int64_t>(n) + by); }

// The change rule: the host is told a value when it has not been told this
// attribute yet or was told another value; what it is told is remembered.
template <class T>
bool MustWrite(bool& firstWrite, T& lastWritten, const T& value) {
    if (!firstWrite && value == lastWritten) return false;
    lastWritten = value;
    firstWrite = false;
    return true;
}

// The text of an entity line, appended to out. The word and the numbers
// are put together on the stack and copied on in one piece: millions of
// lines, a handful of numbers each.
template <class Tail>
void AppendNumberLine(std::u16string& out, std::u16string_view word, const double* values,
                      std::size_t count, const Tail& tail) {
    char16_t buffer[512];
    char16_t* const roomEnd = buffer + std::size(buffer) - (kFloatTextRoom + 1);
    char16_t* at = buffer;
    if (word.size() < std::size(buffer) / 2) {
        at = std::copy(word.begin(), word.end(), at);
    } else {
        out += word;
    }
    bool separate = !word.empty();
    for (std::size_t k = 0; k < count; ++k) {
        if (at > roomEnd) {
            out.append(buffer, at);
            at = buffer;
        }
        if (separate) *at++ = u' ';
        at = WriteFloatText(values[k], at);
        separate = true;
    }
    out.append(buffer, at);
    for (std::u16string_view piece : tail) out += piece;
}

// An entity line kept for the converting thread to write out, appended to
// out: the word's length and the word, the count of numbers and each
// number's 64 bits as four units, then the tail.
void AppendRecipe(std::u16string& out, std::u16string_view word, std::initializer_list<double> values,
                  std::initializer_list<std::u16string_view> tail) {
    out += static_cast<char16_t>(word.size());
    out += word;
    out += static_cast<char16_t>(values.size());
    for (double v : values) {
        char16_t units[4];
        static_assert(sizeof units == sizeof v);
        std::memcpy(units, &v, sizeof v);
        out.append(units, 4);
    }
    for (std::u16string_view piece : tail) out += piece;
}

// The most numbers an entity line has (a quadrilateral solid's corners).
constexpr std::size_t kMostNumbers = 8;

void AppendRecipeLine(std::u16string& out, std::u16string_view recipe) {
    const std::size_t wordLength = recipe[0];
    const std::u16string_view word = recipe.substr(1, wordLength);
    const std::size_t count = recipe[1 + wordLength];
    double values[kMostNumbers];
    std::size_t at = 2 + wordLength;
    for (std::size_t k = 0; k < count; ++k, at += 4) std::memcpy(&values[k], recipe.data() + at, sizeof(double));
    const std::u16string_view tail[] = {recipe.substr(at)};
    AppendNumberLine(out, word, values, count, tail);
}

}  // namespace

// ---- Saving while sending ---------------------------------------------------

namespace {

// Lines are passed on in batches of about this many units, converted about
// a chunk at a time (at line ends, so a surrogate pair is never cut) and
// written a piece at a time.
constexpr std::size_t kBatchUnits = 1 << 16;
constexpr std::size_t kChunkUnits = 1 << 16;
constexpr std::size_t kPieceBytes = 1 << 20;

// A batch is one string of records: the kind, the length in two units, then
// the line or its recipe. One block of memory crosses between the threads,
// not a string per line.
enum RecordKind : char16_t { kPlainLine = 0, kRecipeLine = 1 };

void PutRecordHead(char16_t* head, RecordKind kind, std::size_t contentLength) {
    const auto length = static_cast<std::uint32_t>(contentLength);
    head[0] = kind;
    head[1] = static_cast<char16_t>(length & 0xFFFF);
    head[2] = static_cast<char16_t>(length >> 16);
}

void PutRecord(std::u16string& batch, RecordKind kind, std::u16string_view content) {
    char16_t head[3];
    PutRecordHead(head, kind, content.size());
    batch.append(head, 3);
    batch += content;
}

}  // namespace

// Converting and writing run on a second thread, a batch or two behind the
// sender, so that making the lines and writing them overlap. Batches go
// over in order, the next one waiting while one is converted, so that the
// converter never waits for the sender to fill one; without a thread the
// sender converts and writes them itself.
struct TJGdata::SendingStream {
    const platform::ByteWriter& write;
    bool utf8WithMark;
    long long linesPassed = 0;  // the sender's count
    bool stopped = false;       // StopJwwGaibu threw away what was sent

    SendingStream(const platform::ByteWriter& w, bool utf8) : write(w), utf8WithMark(utf8) {
        // Room for what they hold at most, so that none grows on the
        // converting thread (whose large blocks the C library would map and
        // unmap afresh every time).
        filling.reserve(2 * kBatchUnits);
        for (std::u16string& batch : handed) batch.reserve(2 * kBatchUnits);
        chunk.reserve(2 * kChunkUnits);
        bytes.reserve(kPieceBytes + 3 * 2 * kChunkUnits);
        if (utf8WithMark) bytes = "\xEF\xBB\xBF";
        try {
            worker = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
        }
    }

    ~SendingStream() { StopWorker(); }

    // Takes t_Mem's first count lines into the batch being filled.
    void Take(const std::vector<std::u16string>& lines, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) PutRecord(filling, kPlainLine, lines[k]);
        linesPassed += static_cast<long long>(count);
        HandWhenFull();
    }

    // Takes an entity line straight into the batch, without a slot of
    // t_Mem (the caller passes t_Mem on first): as a recipe, or written out
    // here when the converter has a batch waiting besides the one it
    // converts, so that both threads work.
    void TakeNumbers(std::u16string_view word, std::initializer_list<double> values,
                     std::initializer_list<std::u16string_view> tail) {
        const std::size_t head = filling.size();
        filling.append(3, u'\0');
        RecordKind kind = kRecipeLine;
        if (handedCount.load(std::memory_order_relaxed) == kHandedMost) {
            AppendNumberLine(filling, word, values.begin(), values.size(), tail);
            kind = kPlainLine;
        } else {
            AppendRecipe(filling, word, values, tail);
        }
        PutRecordHead(filling.data() + head, kind, filling.size() - head - 3);
        ++linesPassed;
        HandWhenFull();
    }

    // True when every line taken is in the file.
    bool Finish() {
        if (!filling.empty()) Hand();
        StopWorker();
        if (!chunk.empty()) ConvertChunk();
        if (!bytes.empty()) WriteBytes();
        return !failed;
    }

private:
    std::u16string filling;  // the sender's batch

    // The converter's own state: the worker's while it runs.
    std::u16string chunk;
    std::string bytes;
    bool failed = false;

    std::thread worker;
    std::mutex mutex;
    std::condition_variable changed;
    // The batches handed over: the one being converted first, then the one
    // waiting. The converter empties each before it counts it done.
    static constexpr int kHandedMost = 2;
    std::u16string handed[kHandedMost];
    int firstHanded = 0;               // under the mutex
    std::atomic<int> handedCount{0};   // changed under the mutex
    bool closing = false;

    // A full batch waits in filling while the converter has no room,
    // unless it grows too large.
    void HandWhenFull() {
        if (filling.size() >= kBatchUnits &&
            (handedCount.load(std::memory_order_relaxed) < kHandedMost || filling.size() >= 4 * kBatchUnits))
            Hand();
    }

    void Hand() {
        if (!worker.joinable()) {
            Convert(filling);
            filling.clear();
            return;
        }
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return handedCount < kHandedMost; });
        handed[(firstHanded + handedCount) % kHandedMost].swap(filling);
        ++handedCount;
        changed.notify_all();
    }

    void Work() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return handedCount > 0 || closing; });
            if (handedCount == 0) return;
            std::u16string& current = handed[firstHanded];
            lock.unlock();
            Convert(current);
            current.clear();
            lock.lock();
            firstHanded = (firstHanded + 1) % kHandedMost;
            --handedCount;
            changed.notify_all();
        }
    }

    void StopWorker() {
        if (!worker.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            closing = true;
        }
        changed.notify_all();
        worker.join();
    }

    void Convert(std::u16string_view records) {
        try {
            for (std::size_t at = 0; at + 3 <= records.size();) {
                const std::size_t length = records[at + 1] | (static_cast<std::size_t>(records[at + 2]) << 16);
                const std::u16string_view content = records.substr(at + 3, length);
                if (records[at] == kRecipeLine) {
                    AppendRecipeLine(chunk, content);
                } else {
                    chunk += content;
                }
                chunk += u"\r\n";
                if (chunk.size() >= kChunkUnits) ConvertChunk();
                at += 3 + length;
            }
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    }

    void ConvertChunk() {
        if (utf8WithMark) {
            platform::AppendUtf8(chunk, bytes);
        } else {
            platform::AppendAnsi(chunk, bytes);
        }
        chunk.clear();
        if (bytes.size() >= kPieceBytes) WriteBytes();
    }

    void WriteBytes() {
        // After a failure the rest is still taken and dropped: the sender
        // goes on to its end, and the old file stays.
        if (!failed && !write(bytes)) failed = true;
        bytes.clear();
    }
};

// ---- Buffer and file ------------------------------------------------------

void TJGdata::SendMem(const std::u16string& s) { SendMem(std::u16string(s)); }

// Grows a thousand lines at a time, like the model's lists. While lines are
// passed on to a file, the buffer is only a window that starts again at 0:
// it never shrinks then, so its strings keep their storage for the next lines.
std::u16string& TJGdata::NextSlot() {
    if (sendingStream == nullptr) return jww::AppendSlot(t_Mem, t_MemN);
    ++t_MemN;
    if (static_cast<std::size_t>(t_MemN) > t_Mem.size()) {
        const int chunks = (t_MemN + jww::kGrowthChunk - 1) / jww::kGrowthChunk;
        t_Mem.resize(static_cast<std::size_t>(chunks) * jww::kGrowthChunk);
    }
    return t_Mem[static_cast<std::size_t>(t_MemN) - 1];
}

void TJGdata::SendMem(std::u16string&& s) { NextSlot() = std::move(s); }

void TJGdata::SendLine(std::u16string_view line) { NextSlot().assign(line); }

void TJGdata::SendNumbers(std::u16string_view word, std::initializer_list<double> values,
                          std::initializer_list<std::u16string_view> tail) {
    if (sendingStream != nullptr && !sendingStream->stopped && values.size() <= kMostNumbers) {
        PassSentLinesOn();
        sendingStream->TakeNumbers(word, values, tail);
        return;
    }
    // Put together in one buffer that keeps its storage, then copied into
    // the slot: a line per entity, millions of them, without a string each.
    thread_local std::u16string line;
    line.clear();
    AppendNumberLine(line, word, values.begin(), values.size(), tail);
    SendLine(line);
}

// The old file is replaced in one step or not at all: the host reads
// JWC_TEMP.TXT after we end, and its own "hq" file means "nothing done",
// so a failed write must leave it exactly as it was rather than delete it.
bool TJGdata::SaveTempFile(const std::u16string& fn, platform::Durability durability) {
    static const std::u16string kNothingDone = u"hq";
    try {
        if (t_MemN <= 0) return platform::WriteTextFileLines(fn, &kNothingDone, 1, MojiCode, durability);
        std::size_t count = std::min(static_cast<std::size_t>(t_MemN), t_Mem.size());
        return platform::WriteTextFileLines(fn, t_Mem.data(), count, MojiCode, durability);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Between entities t_Mem holds only the lines of the last one: they go
// into the batch at once, so the buffer stays a few lines long.
void TJGdata::PassSentLinesOn() {
    if (sendingStream == nullptr || sendingStream->stopped || t_MemN <= 0) return;
    sendingStream->Take(t_Mem, std::min(static_cast<std::size_t>(t_MemN), t_Mem.size()));
    t_MemN = 0;
}

bool TJGdata::SaveTempFileWhileSending(const std::u16string& fn, const std::function<void()>& send,
                                       platform::Durability durability) {
    bool stopped = false;
    const bool saved = platform::ReplaceFileAtomicallyWith(fn, [&](const platform::ByteWriter& write) {
        try {
            SendingStream stream(write, MojiCode);
            struct Attach {
                TJGdata& d;
                ~Attach() { d.sendingStream = nullptr; }
            } attach{*this};
            sendingStream = &stream;
            send();
            stopped = stream.stopped;
            if (stopped) return false;
            if (stream.linesPassed == 0 && t_MemN <= 0) {
                const std::vector<std::u16string> nothingDone{u"hq"};
                stream.Take(nothingDone, 1);
            } else {
                stream.Take(t_Mem, std::min(static_cast<std::size_t>(std::max(t_MemN, 0)), t_Mem.size()));
            }
            t_MemN = 0;
            return stream.Finish();
        } catch (const std::bad_alloc&) {
            return false;
        }
    }, durability);
    // A stop keeps only what was sent after it, which the plain save writes.
    if (stopped) return SaveTempFile(fn, durability);
    return saved;
}

// Throws away what was sent, also lines already passed to a file being
// written while sending: that file is then never put in place.
void TJGdata::StopJwwGaibu() {
    if (sendingStream != nullptr) sendingStream->stopped = true;
    t_MemN = 0;
    std::vector<std::u16string>().swap(t_Mem);
}

// ---- Header commands ------------------------------------------------------

void TJGdata::S_Init() {
    w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
    w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
    w_LGrp = 0;
    w_Lay = 0;
    w_Col = 1;
    w_Ltp = 1;
    w_Wid = 0;
    w_Mjs = 1;
    w_MjsW = 2.0;
    w_MjsH = 2.0;
    w_MjsD = 0.0;
    w_MjsC = 1;
    w_Mbs = 0;
    w_Font = u"<ＭＳ ゴシック>";
    w_PtCol = 1;
    w_SlCol = 0;
}

void TJGdata::S_Comment(const std::u16string& s) {
    std::u16string line(u"h#");
    line += s;
    SendMem(std::move(line));
}

void TJGdata::S_Area() {
    std::u16string line(u"hn");
    for (double v : {AreaX1, AreaY1, AreaX2, AreaY2}) AppendReal(line, v);
    SendMem(std::move(line));
}

// ---- Attribute commands ---------------------------------------------------

void TJGdata::S_LGrp(int lgrp) {
    if (!MustWrite(w_FlgLGrp, w_LGrp, lgrp)) return;
    SendMem(WordAndHex(u"lg", lgrp));
    // The host's layer numbers are relative to the group: a new group needs
    // its layer said again.
    w_FlgLay = true;
}

void TJGdata::S_Lay(int lay) {
    if (!MustWrite(w_FlgLay, w_Lay, lay)) return;
    SendMem(WordAndHex(u"ly", lay));
}

void TJGdata::S_Col(int col, int mode) {
    col = HostColour(col, mode);
    if (!MustWrite(w_FlgCol, w_Col, col)) return;
    SendMem(WordAndInt(u"lc", col));
    w_FlgSCol = false;
}

void TJGdata::S_Ltp(int ltp, int mode) {
    ltp = HostLineType(ltp, mode);
    if (!MustWrite(w_FlgLtp, w_Ltp, ltp)) return;
    SendMem(WordAndInt(u"lt", ltp));
}

// Widths exist in the host's file only when it sent one itself.
void TJGdata::S_Wid(int wid) {
    if (!WidF) return;
    wid = jww::KnownWidth(wid, CurWid);
    if (!MustWrite(w_FlgWid, w_Wid, wid)) return;
    SendMem(WordAndInt(u"lw", wid));
}

void TJGdata::S_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
    const jww::TextTypeSetting s =
        jww::KnownTextType({mjs, mw, mh, md, HostColour(col, mode)}, *this);
    // Types 1..10 carry their sizes in the host's own table; only type 0
    // (arbitrary size) depends on the sizes written with it.
    const bool sizesChanged =
        s.mjs == 0 && (s.mw != w_MjsW || s.mh != w_MjsH || s.md != w_MjsD || s.col != w_MjsC);
    if (!w_FlgMjs && s.mjs == w_Mjs && !sizesChanged) return;
    if (s.mjs == 0) {
        std::u16string line(u"cn0");
        AppendReal(line, s.mw);
        AppendReal(line, s.mh);
        AppendReal(line, s.md);
        line += u' ';
        line += IntToText(s.col);
        SendMem(std::move(line));
        w_MjsW = s.mw;
        w_MjsH = s.mh;
        w_MjsD = s.md;
        w_MjsC = s.col;
    } else {
        SendMem(WordAndInt(u"cn", s.mjs));
    }
    w_Mjs = s.mjs;
    w_FlgMjs = false;
}

void TJGdata::S_Mbs(int mbs) {
    mbs = jww::KnownBasePoint(mbs);
    if (!MustWrite(w_FlgMbs, w_Mbs, mbs)) return;
    SendMem(WordAndInt(u"cc", mbs));
}

// The host writes its font line with a quote after "cn"; its reader drops
// that quote, which is why the same line reads back under "cn$".
void TJGdata::S_Font(const std::u16string& fnt) {
    const std::u16string& font = jww::FontOrCurrent(fnt, CurFont);
    if (!MustWrite(w_FlgFont, w_Font, font)) return;
    std::u16string line(u"cn\"$");
    line += font;
    SendMem(std::move(line));
}

void TJGdata::S_PCol(int col, int mode) {
    col = HostColour(col, mode);
    if (!MustWrite(w_FlgPCol, w_PtCol, col)) return;
    SendMem(WordAndInt(u"pn", col));
}

// "lc10 rgb" sets the colour and its RGB value at once, so it is needed
// whenever either of them is not already in force.
void TJGdata::S_SCol(int col) {
    col = jww::KnownRgb(col);
    if (!w_FlgCol && w_Col == jww::kRgbColour && !w_FlgSCol && col == w_SlCol) return;
    std::u16string line(u"lc10 ");
    line += IntToText(col);
    SendMem(std::move(line));
    w_SlCol = col;
    w_FlgSCol = false;
    w_Col = jww::kRgbColour;
    w_FlgCol = false;
}

void TJGdata::S_SColRGB(int r, int g, int b) { S_SCol(jww::RgbOf(r, g, b)); }

// Entity flags qualify only the next entity, so they are written on every
// call.
void TJGdata::S_Attr(int att) {
    const int bits = jww::KnownFlags(att);
    for (int i = 0; i < 5; ++i) {
        if (bits & (1 << i)) SendMem(std::u16string(kAttrWords[i]));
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
