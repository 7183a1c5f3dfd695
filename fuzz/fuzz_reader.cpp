// The whole reader on arbitrary file images: decoding by the byte-order
// mark (FuzzSupport.h picks the encoding), lines, tokens, every rule. The
// reader must never crash, must read exactly the files that can be decoded,
// and must leave a model whose lists and order list agree.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char* const kTarget = "fuzz_reader";

// The message is put together only when a check fails: the checks run for
// every entity of every input.
template <class... Parts>
void Check(bool ok, const Parts&... parts) {
    if (ok) return;
    std::string what;
    auto append = [&what](const auto& part) {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(part)>>) what += std::to_string(part);
        else what += part;
    };
    (append(parts), ...);
    fuzz::Fail(kTarget, what);
}

template <class T>
void CheckList(const char* name, int count, const std::vector<T>& list) {
    Check(count >= 0 && count <= static_cast<int>(list.size()), name, " count ", count, " outside its list of ",
          list.size());
}

int CountOf(const TJGdata& d, int kind) {
    const int counts[] = {0,           d.EntLineN, d.EntCircN, d.EntArcN,  d.EntTextN, d.EntPntN,
                          d.EntMarkN,  d.EntDimN,  d.EntBlkN,  d.EntSld2N, d.EntSld3N, d.EntSld4N,
                          d.EntSldCN,  d.EntSldEN, d.EntSldON, d.EntSldGN};
    return counts[kind];
}

void CheckAttr(const TJwwEntAttr& a) {
    Check(a.LGrp >= 0 && a.LGrp <= 15, "layer group outside 0..15");
    Check(a.Lay >= 0 && a.Lay <= 15, "layer outside 0..15");
    Check((a.Attr & ~31) == 0, "attribute bits beyond z1..z5");
}

void CheckText(const TJwwEntText& t) {
    CheckAttr(t.att);
    Check(t.no >= 0 && t.no <= 9, "text command code outside 0..9");
    Check(t.cc >= 0 && t.cc <= 8, "base-point code outside 0..8");
}

// Every entity has exactly one order-list entry, and the entries of one kind
// number its list from 0 in order.
void CheckModel(const TJGdata& d) {
    CheckList("EntNo", d.EntN, d.EntNo);
    CheckList("EntLine", d.EntLineN, d.EntLine);
    CheckList("EntCirc", d.EntCircN, d.EntCirc);
    CheckList("EntArc", d.EntArcN, d.EntArc);
    CheckList("EntText", d.EntTextN, d.EntText);
    CheckList("EntPnt", d.EntPntN, d.EntPnt);
    CheckList("EntMark", d.EntMarkN, d.EntMark);
    CheckList("EntDim", d.EntDimN, d.EntDim);
    CheckList("EntBlk", d.EntBlkN, d.EntBlk);
    CheckList("EntSld2", d.EntSld2N, d.EntSld2);
    CheckList("EntSld3", d.EntSld3N, d.EntSld3);
    CheckList("EntSld4", d.EntSld4N, d.EntSld4);
    CheckList("EntSldC", d.EntSldCN, d.EntSldC);
    CheckList("EntSldE", d.EntSldEN, d.EntSldE);
    CheckList("EntSldO", d.EntSldON, d.EntSldO);
    CheckList("EntSldG", d.EntSldGN, d.EntSldG);

    int next[16] = {};
    for (int i = 0; i < d.EntN; ++i) {
        const TJwwEntNo& e = d.EntNo[i];
        Check(e.yn >= jww::kLine && e.yn <= jww::kSolidG, "order entry of unknown kind ", e.yn);
        Check(e.no == next[e.yn]++, "order entry ", i, " out of sequence for its kind");
    }
    for (int kind = jww::kLine; kind <= jww::kSolidG; ++kind)
        Check(next[kind] == CountOf(d, kind), "kind ", kind, " has entities without order entry");

    for (int i = 0; i < d.EntLineN; ++i) {
        CheckAttr(d.EntLine[i].att);
        Check(d.EntLine[i].CrvNo >= 0, "negative curve group");
    }
    for (int i = 0; i < d.EntTextN; ++i) CheckText(d.EntText[i]);
    for (int i = 0; i < d.EntDimN; ++i) {
        CheckAttr(d.EntDim[i].att);
        CheckText(d.EntDim[i].txt);
        Check(d.EntDim[i].txt.no == jww::kDimTextCode, "dimension text is not \"cs\"");
    }

    Check(d.IPoints.size() == 100, "indicated points resized");
    Check(d.LGrpStat.size() == 16 && d.LGrpName.size() == 16, "layer-group tables resized");
    Check(d.LayStat.size() == 256 && d.LayName.size() == 256, "layer tables resized");
    Check(d.CurLGrp >= 0 && d.CurLGrp <= 15 && d.CurLay >= 0 && d.CurLay <= 15,
          "current layer group or layer outside 0..15");
}

// An unread file leaves the model as construction made it.
void CheckUntouched(const TJGdata& d) {
    static const TJGdata fresh;
    Check(!d.MojiCode, "MojiCode set by a file that was not read");
    Check(d.EntN == 0 && d.EntLineN == 0 && d.EntTextN == 0, "entities from a file that was not read");
    Check(d.ZumenFile == fresh.ZumenFile && d.Jikukaku == fresh.Jikukaku && d.IPointN == 0 &&
              d.CurFont == fresh.CurFont && d.CurMjs == fresh.CurMjs,
          "header fields from a file that was not read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string image = fuzz::Image(data, size);
    TJGdata d;
    const bool read = d.OpenTempImage(image);
    Check(read == fuzz::Decodable(image), read ? "read an undecodable file" : "refused a decodable file");
    Check(d.MojiCode == (read && image.rfind("\xEF\xBB\xBF", 0) == 0), "MojiCode does not follow the UTF-8 mark");
    if (read)
        CheckModel(d);
    else
        CheckUntouched(d);
    return 0;
}
