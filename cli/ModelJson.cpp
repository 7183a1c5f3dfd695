// The model as JSON, field by field in declaration order.
#include "cli/ModelJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "exchange/JwwFormat.h"
#include "platform/Platform.h"

namespace {

// The amount of gathered text, 1048576 bytes, at which MaybeFlush hands it to the sink.
constexpr std::size_t kFlushSize = 1 << 20;

// A small JSON writer: remembers whether a comma is due at each level.
class JsonWriter {
public:
    // The 4096 bytes of headroom are for the item that crosses the threshold, since the size is
    // checked only after an item is complete.
    explicit JsonWriter(const JsonSink& sink) : sink_(sink) { out_.reserve(kFlushSize + 4096); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // The key goes out without escaping, so it must hold no quote, backslash or control character.
    // Setting keyed_ tells the value that follows that the comma has been dealt with.
    void Key(std::string_view key) {
        Separate();
        out_ += '"';
        out_ += key;
        out_ += "\":";
        keyed_ = true;
    }
    void Int(int value) {
        Separate();
        // Enough for the longest 32-bit value, "-2147483648", which has 11 characters.
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out_.append(buffer, result.ptr);
    }
    void Float(double value) {
        Separate();
        AppendJsonNumber(out_, value);
    }
    void Bool(bool value) {
        Separate();
        out_ += value ? "true" : "false";
    }
    void Str(std::u16string_view text) {
        Separate();
        AppendJsonString(out_, text);
    }
    // A line break before the next item, for a dump that reads by the line.
    void Break() { breakPending_ = true; }

    // Hands over all the gathered text, with any pending line break at its end, and does nothing
    // more when there is none. Commas and nesting live in the other fields, so a flush in the
    // middle of a list does not disturb them.
    void Flush() {
        EmitBreak();
        if (!out_.empty()) sink_(out_);
        out_.clear();
    }
    // Lets the writer hand out what it holds once enough has gathered.
    void MaybeFlush() {
        if (out_.size() >= kFlushSize) Flush();
    }

private:
    // Runs before every key, value and opening bracket. For {"a":1,"b":2}, the key a finds the
    // level's first flag set, writes no comma and clears it; the value 1 sees keyed_ and returns
    // at once; the key b finds the flag cleared and writes the comma.
    void Separate() {
        if (keyed_) {
            keyed_ = false;
            return;
        }
        // The outermost bracket has no level around it, so no comma can be due.
        if (!first_.empty()) {
            if (!first_.back()) out_ += ',';
            first_.back() = false;
        }
        // After the comma, so that the comma ends the old line rather than starting the new one.
        EmitBreak();
    }
    void EmitBreak() {
        if (breakPending_) out_ += '\n';
        breakPending_ = false;
    }
    void Open(char bracket) {
        // The bracket is itself an item of the enclosing level, so its comma must be settled
        // before the new level is pushed.
        Separate();
        out_ += bracket;
        first_.push_back(true);
    }
    void Close(char bracket) {
        // A closing bracket is no item and takes no comma, but a pending break still goes before
        // it.
        EmitBreak();
        first_.pop_back();
        out_ += bracket;
    }

    // Held by reference: the sink must outlive the writer.
    const JsonSink& sink_;
    std::string out_;
    // One flag per open bracket, true until that level has its first item.
    std::vector<bool> first_;
    bool keyed_ = false;
    bool breakPending_ = false;
};

// These overloads choose the JSON form by the C++ type; a type with no overload of its own goes to
// the template for records.
void Field(JsonWriter& w, std::string_view key, int value) {
    w.Key(key);
    w.Int(value);
}
void Field(JsonWriter& w, std::string_view key, double value) {
    w.Key(key);
    w.Float(value);
}
void Field(JsonWriter& w, std::string_view key, bool value) {
    w.Key(key);
    w.Bool(value);
}
void Field(JsonWriter& w, std::string_view key, const std::u16string& value) {
    w.Key(key);
    w.Str(value);
}

// ---- Records --------------------------------------------------------------

// Each record is an object of its fields by name, in declaration order.

template <class Record>
void Field(JsonWriter& w, std::string_view key, const Record& record);

// Ends the recursion below once all pairs are written.
void Fields(JsonWriter&) {}

// Writes the first key and value, then calls itself with the rest. Keys and values must alternate;
// a key left without its value does not compile.
template <class Value, class... Rest>
void Fields(JsonWriter& w, std::string_view key, const Value& value, const Rest&... rest) {
    Field(w, key, value);
    Fields(w, rest...);
}

// The order of the arguments is the order in the JSON.
template <class... KeysAndValues>
void Object(JsonWriter& w, const KeysAndValues&... keysAndValues) {
    w.BeginObject();
    Fields(w, keysAndValues...);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntAttr& a) {
    Object(w, "IPNo", a.IPNo, "LGrp", a.LGrp, "Lay", a.Lay, "Col", a.Col, "Ltp", a.Ltp, "Wid", a.Wid, "Attr", a.Attr);
}

void Write(JsonWriter& w, const TJwwEntLine& e) {
    Object(w, "att", e.att, "CrvNo", e.CrvNo, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2);
}

void Write(JsonWriter& w, const TJwwEntCircle& e) { Object(w, "att", e.att, "cx", e.cx, "cy", e.cy, "cr", e.cr); }

void Write(JsonWriter& w, const TJwwEntArc& e) {
    Object(w, "att", e.att, "cx", e.cx, "cy", e.cy, "cr", e.cr, "sa", e.sa, "ea", e.ea, "he", e.he, "ka", e.ka);
}

void Write(JsonWriter& w, const TJwwEntText& e) {
    Object(w, "att", e.att, "no", e.no, "cc", e.cc, "cn", e.cn, "mw", e.mw, "mh", e.mh, "md", e.md, "x1", e.x1,
           "y1", e.y1, "x2", e.x2, "y2", e.y2, "fo", e.fo, "st", e.st);
}

void Write(JsonWriter& w, const TJwwEntPnt& e) { Object(w, "att", e.att, "px", e.px, "py", e.py); }

void Write(JsonWriter& w, const TJwwEntMark& e) {
    Object(w, "att", e.att, "px", e.px, "py", e.py, "bai", e.bai, "ang", e.ang, "cod", e.cod);
}

void Write(JsonWriter& w, const TJwwEntDim& e) { Object(w, "att", e.att, "lin", e.lin, "txt", e.txt); }

void Write(JsonWriter& w, const TJwwEntBlk& e) { Object(w, "att", e.att, "px", e.px, "py", e.py, "nam", e.nam); }

void Write(JsonWriter& w, const TJwwEntSld2& e) {
    Object(w, "att", e.att, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2);
}

void Write(JsonWriter& w, const TJwwEntSld3& e) {
    Object(w, "att", e.att, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2, "x3", e.x3, "y3",
           e.y3);
}

void Write(JsonWriter& w, const TJwwEntSld4& e) {
    Object(w, "att", e.att, "Color", e.Color, "x1", e.x1, "y1", e.y1, "x2", e.x2, "y2", e.y2, "x3", e.x3, "y3",
           e.y3, "x4", e.x4, "y4", e.y4);
}

void Write(JsonWriter& w, const TJwwEntSldC& e) {
    Object(w, "att", e.att, "Color", e.Color, "cx", e.cx, "cy", e.cy, "cr", e.cr, "he", e.he, "ka", e.ka, "sa",
           e.sa, "da", e.da, "fl", e.fl);
}

void Write(JsonWriter& w, const TJwwEntSldD& e) {
    Object(w, "att", e.att, "Color", e.Color, "cx", e.cx, "cy", e.cy, "cr", e.cr, "he", e.he, "ka", e.ka, "sa",
           e.sa, "da", e.da, "ri", e.ri);
}

// Written as a bare pair, [yn,no], rather than as an object with names like the other records.
void Write(JsonWriter& w, const TJwwEntNo& e) {
    w.BeginArray();
    w.Int(e.yn);
    w.Int(e.no);
    w.EndArray();
}

void Write(JsonWriter& w, const TJwwMojisyu& m) { Object(w, "mw", m.mw, "mh", m.mh, "md", m.md, "mc", m.mc); }

void Write(JsonWriter& w, const TJwwIndPoint& p) { Object(w, "flg", p.flg, "x", p.x, "y", p.y, "sta", p.sta); }

// Nested records such as att arrive here. Write is looked up by the argument types when the
// template is instantiated, so each record needs its own overload.
template <class Record>
void Field(JsonWriter& w, std::string_view key, const Record& record) {
    w.Key(key);
    Write(w, record);
}

// Plain values need a Write as well, because Table and List call it for each item whatever its
// type.
void Write(JsonWriter& w, int value) { w.Int(value); }
void Write(JsonWriter& w, double value) { w.Float(value); }
void Write(JsonWriter& w, const std::u16string& value) { w.Str(value); }

// ---- Lists ----------------------------------------------------------------

// A fixed table on one line.
template <class T>
void Table(JsonWriter& w, std::string_view key, const T* items, std::size_t count) {
    // One break ahead of the key and none between the items keeps the whole table on a line.
    w.Break();
    w.Key(key);
    w.BeginArray();
    for (std::size_t i = 0; i < count; ++i) Write(w, items[i]);
    w.EndArray();
}

template <class T>
void Table(JsonWriter& w, std::string_view key, const std::vector<T>& items) {
    Table(w, key, items.data(), items.size());
}

// A list with its count: only the valid entries, one per line. A count
// beyond the list's storage is cut to it.
template <class T>
void List(JsonWriter& w, std::string_view key, const std::vector<T>& items, int count) {
    // A negative count must be caught before the conversion to an unsigned type, where it would
    // become huge. With 10 items stored, a count of 12 gives 10 and a count of -1 gives 0.
    const std::size_t valid = count < 0 ? 0 : std::min<std::size_t>(count, items.size());
    w.Break();
    w.Key(key);
    w.BeginArray();
    for (std::size_t i = 0; i < valid; ++i) {
        w.Break();
        Write(w, items[i]);
        // Asked after each whole item, so that a long list is passed on in pieces instead of
        // gathering in memory.
        w.MaybeFlush();
    }
    // Puts the closing bracket on a line of its own; an empty list stays "[]".
    if (valid > 0) w.Break();
    w.EndArray();
}

template <class T>
void Scalar(JsonWriter& w, std::string_view key, const T& value) {
    w.Break();
    Field(w, key, value);
}

}  // namespace

void AppendJsonNumber(std::string& out, double value) {
    // JSON has no form for infinity or NaN.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Without a format or precision, to_chars gives the shortest text that reads back as the same
    // double, whatever the locale: 0.1 stays "0.1". That takes at most 24 characters, so the
    // buffer suffices.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// The text goes out as UTF-8, but a lone surrogate as its \u escape: it
// has no UTF-8 form, and the escape gives a JSON reader the very code unit
// the model holds.
void AppendJsonString(std::string& out, std::u16string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;  // where the characters not yet written begin
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Ordinary characters are only passed over here and are copied later as a run, which also
        // keeps the two halves of a surrogate pair together for the encoder.
        if (c >= 0x20 && c != u'"' && c != u'\\' && !platform::IsLoneSurrogate(text, i)) continue;
        // Writes the run before the special character. For a"b the quote is at 1, so "a" goes out,
        // plain moves to 2, the escape follows, and "b" is left for the call after the loop.
        platform::AppendUtf8(text.substr(plain, i - plain), out);
        plain = i + 1;
        switch (c) {
            case u'"': out += "\\\""; break;
            case u'\\': out += "\\\\"; break;
            case u'\n': out += "\\n"; break;
            case u'\r': out += "\\r"; break;
            case u'\t': out += "\\t"; break;
            default:
                out += "\\u";
                // Four hex digits from the highest down: 0x1F gives 001f, and the lone surrogate
                // 0xD800 gives d800.
                for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        }
    }
    // The run after the last escape, or the whole text when nothing needed one.
    platform::AppendUtf8(text.substr(plain), out);
    out += '"';
}

// The order of these calls is the order of the keys in the output. Each one asks for a break
// first, so every scalar and table starts a line.
void WriteModelJson(const TJGdata& d, const JsonSink& sink) {
    JsonWriter w(sink);
    w.BeginObject();
    Scalar(w, "MojiCode", d.MojiCode);
    Scalar(w, "Jikukaku", d.Jikukaku);
    Scalar(w, "ZumenFile", d.ZumenFile);
    Table(w, "LGrpScale", d.LGrpScale, 16);
    Scalar(w, "ZumenXsize", d.ZumenXsize);
    Scalar(w, "ZumenYsize", d.ZumenYsize);
    // Element 0 is left out, so the first JSON item is element 1 and a reader's index is one lower
    // than the model's. The same holds for RGB below.
    Table(w, "Mojisyu", d.Mojisyu + 1, 10);
    Table(w, "RGB", d.RGB + 1, 356);
    Scalar(w, "Zusun", d.Zusun);
    Scalar(w, "AreaX1", d.AreaX1);
    Scalar(w, "AreaY1", d.AreaY1);
    Scalar(w, "AreaX2", d.AreaX2);
    Scalar(w, "AreaY2", d.AreaY2);
    Scalar(w, "CurLGrp", d.CurLGrp);
    Scalar(w, "CurLay", d.CurLay);
    Scalar(w, "CurCol", d.CurCol);
    Scalar(w, "CurLtp", d.CurLtp);
    Scalar(w, "CurWid", d.CurWid);
    Scalar(w, "CurMjs", d.CurMjs);
    Scalar(w, "CurMjsW", d.CurMjsW);
    Scalar(w, "CurMjsH", d.CurMjsH);
    Scalar(w, "CurMjsD", d.CurMjsD);
    Scalar(w, "CurMjsC", d.CurMjsC);
    Scalar(w, "CurFont", d.CurFont);
    Table(w, "IPoints", d.IPoints);
    Scalar(w, "IPointN", d.IPointN);
    Scalar(w, "WidF", d.WidF);
    Table(w, "LGrpStat", d.LGrpStat);
    Table(w, "LGrpName", d.LGrpName);
    Table(w, "LayStat", d.LayStat);
    Table(w, "LayName", d.LayName);
    List(w, "EntNo", d.EntNo, d.EntN);
    // Each kind carries the JSON name of its list and two member pointers, which pick the list and
    // its count out of d.
    jww::ForEachKind([&](const auto& kind) { List(w, kind.list, d.*kind.entities, d.*kind.count); });
    w.Break();
    w.EndObject();
    w.Break();
    // Whatever has gathered since the last flush leaves only here; the break before it ends the
    // output with a line feed.
    w.Flush();
}

std::string ModelJson(const TJGdata& model) {
    std::string json;
    // Joins the pieces in the order they come, so the result equals what a streaming sink would
    // receive, but held in memory as a whole.
    WriteModelJson(model, [&](std::string_view piece) { json += piece; });
    return json;
}
