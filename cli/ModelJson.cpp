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

constexpr std::size_t kFlushSize = 1 << 20;

// A small JSON writer: remembers whether a comma is due at each level.
class JsonWriter {
public:
    explicit JsonWriter(const JsonSink& sink) : sink_(sink) { out_.reserve(kFlushSize + 4096); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    void Key(std::string_view key) {
        Separate();
        out_ += '"';
        out_ += key;
        out_ += "\":";
        keyed_ = true;
    }
    void Int(int value) {
        Separate();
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
    void Separate() {
        if (keyed_) {
            keyed_ = false;
            return;
        }
        if (!first_.empty()) {
            if (!first_.back()) out_ += ',';
            first_.back() = false;
        }
        EmitBreak();
    }
    void EmitBreak() {
        if (breakPending_) out_ += '\n';
        breakPending_ = false;
    }
    void Open(char bracket) {
        Separate();
        out_ += bracket;
        first_.push_back(true);
    }
    void Close(char bracket) {
        EmitBreak();
        first_.pop_back();
        out_ += bracket;
    }

    const JsonSink& sink_;
    std::string out_;
    std::vector<bool> first_;
    bool keyed_ = false;
    bool breakPending_ = false;
};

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

void Write(JsonWriter& w, const TJwwEntAttr& a) {
    w.BeginObject();
    Field(w, "IPNo", a.IPNo);
    Field(w, "LGrp", a.LGrp);
    Field(w, "Lay", a.Lay);
    Field(w, "Col", a.Col);
    Field(w, "Ltp", a.Ltp);
    Field(w, "Wid", a.Wid);
    Field(w, "Attr", a.Attr);
    w.EndObject();
}

void AttrField(JsonWriter& w, const TJwwEntAttr& a) {
    w.Key("att");
    Write(w, a);
}

void Write(JsonWriter& w, const TJwwEntLine& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "CrvNo", e.CrvNo);
    Field(w, "x1", e.x1);
    Field(w, "y1", e.y1);
    Field(w, "x2", e.x2);
    Field(w, "y2", e.y2);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntCircle& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "cx", e.cx);
    Field(w, "cy", e.cy);
    Field(w, "cr", e.cr);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntArc& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "cx", e.cx);
    Field(w, "cy", e.cy);
    Field(w, "cr", e.cr);
    Field(w, "sa", e.sa);
    Field(w, "ea", e.ea);
    Field(w, "he", e.he);
    Field(w, "ka", e.ka);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntText& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "no", e.no);
    Field(w, "cc", e.cc);
    Field(w, "cn", e.cn);
    Field(w, "mw", e.mw);
    Field(w, "mh", e.mh);
    Field(w, "md", e.md);
    Field(w, "x1", e.x1);
    Field(w, "y1", e.y1);
    Field(w, "x2", e.x2);
    Field(w, "y2", e.y2);
    Field(w, "fo", e.fo);
    Field(w, "st", e.st);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntPnt& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "px", e.px);
    Field(w, "py", e.py);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntMark& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "px", e.px);
    Field(w, "py", e.py);
    Field(w, "bai", e.bai);
    Field(w, "ang", e.ang);
    Field(w, "cod", e.cod);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntDim& e) {
    w.BeginObject();
    AttrField(w, e.att);
    w.Key("lin");
    Write(w, e.lin);
    w.Key("txt");
    Write(w, e.txt);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntBlk& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "px", e.px);
    Field(w, "py", e.py);
    Field(w, "nam", e.nam);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntSld2& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "Color", e.Color);
    Field(w, "x1", e.x1);
    Field(w, "y1", e.y1);
    Field(w, "x2", e.x2);
    Field(w, "y2", e.y2);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntSld3& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "Color", e.Color);
    Field(w, "x1", e.x1);
    Field(w, "y1", e.y1);
    Field(w, "x2", e.x2);
    Field(w, "y2", e.y2);
    Field(w, "x3", e.x3);
    Field(w, "y3", e.y3);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntSld4& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "Color", e.Color);
    Field(w, "x1", e.x1);
    Field(w, "y1", e.y1);
    Field(w, "x2", e.x2);
    Field(w, "y2", e.y2);
    Field(w, "x3", e.x3);
    Field(w, "y3", e.y3);
    Field(w, "x4", e.x4);
    Field(w, "y4", e.y4);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntSldC& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "Color", e.Color);
    Field(w, "cx", e.cx);
    Field(w, "cy", e.cy);
    Field(w, "cr", e.cr);
    Field(w, "he", e.he);
    Field(w, "ka", e.ka);
    Field(w, "sa", e.sa);
    Field(w, "da", e.da);
    Field(w, "fl", e.fl);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntSldD& e) {
    w.BeginObject();
    AttrField(w, e.att);
    Field(w, "Color", e.Color);
    Field(w, "cx", e.cx);
    Field(w, "cy", e.cy);
    Field(w, "cr", e.cr);
    Field(w, "he", e.he);
    Field(w, "ka", e.ka);
    Field(w, "sa", e.sa);
    Field(w, "da", e.da);
    Field(w, "ri", e.ri);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwEntNo& e) {
    w.BeginArray();
    w.Int(e.yn);
    w.Int(e.no);
    w.EndArray();
}

void Write(JsonWriter& w, const TJwwMojisyu& m) {
    w.BeginObject();
    Field(w, "mw", m.mw);
    Field(w, "mh", m.mh);
    Field(w, "md", m.md);
    Field(w, "mc", m.mc);
    w.EndObject();
}

void Write(JsonWriter& w, const TJwwIndPoint& p) {
    w.BeginObject();
    Field(w, "flg", p.flg);
    Field(w, "x", p.x);
    Field(w, "y", p.y);
    Field(w, "sta", p.sta);
    w.EndObject();
}

void Write(JsonWriter& w, int value) { w.Int(value); }
void Write(JsonWriter& w, double value) { w.Float(value); }
void Write(JsonWriter& w, const std::u16string& value) { w.Str(value); }

// ---- Lists ----------------------------------------------------------------

// A fixed table on one line.
template <class T>
void Table(JsonWriter& w, std::string_view key, const T* items, std::size_t count) {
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
    const std::size_t valid = count < 0 ? 0 : std::min<std::size_t>(count, items.size());
    w.Break();
    w.Key(key);
    w.BeginArray();
    for (std::size_t i = 0; i < valid; ++i) {
        w.Break();
        Write(w, items[i]);
        w.MaybeFlush();
    }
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
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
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
        if (c >= 0x20 && c != u'"' && c != u'\\' && !platform::IsLoneSurrogate(text, i)) continue;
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
                for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
        }
    }
    platform::AppendUtf8(text.substr(plain), out);
    out += '"';
}

void WriteModelJson(const TJGdata& d, const JsonSink& sink) {
    JsonWriter w(sink);
    w.BeginObject();
    Scalar(w, "MojiCode", d.MojiCode);
    Scalar(w, "Jikukaku", d.Jikukaku);
    Scalar(w, "ZumenFile", d.ZumenFile);
    Table(w, "LGrpScale", d.LGrpScale, 16);
    Scalar(w, "ZumenXsize", d.ZumenXsize);
    Scalar(w, "ZumenYsize", d.ZumenYsize);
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
    jww::ForEachKind([&](const auto& kind) { List(w, kind.list, d.*kind.entities, d.*kind.count); });
    w.Break();
    w.EndObject();
    w.Break();
    w.Flush();
}

std::string ModelJson(const TJGdata& model) {
    std::string json;
    WriteModelJson(model, [&](std::string_view piece) { json += piece; });
    return json;
}
