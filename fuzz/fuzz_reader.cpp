// The whole reader on arbitrary file images: decoding by the byte-order
// mark (FuzzSupport.h picks the encoding), lines, tokens, every rule. The
// reader must never crash, must read exactly the files that can be decoded,
// and must leave a model whose lists and order list agree.
#include <cstdint>
#include <string>
#include <string_view>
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
void CheckList(std::string_view name, int count, const std::vector<T>& list) {
    Check(count >= 0 && count <= static_cast<int>(list.size()), name, " count ", count, " outside its list of ",
          list.size());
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
    int counts[jww::kKindCount + 1] = {};
    jww::ForEachKind([&](const auto& kind) {
        CheckList(kind.list, d.*kind.count, d.*kind.entities);
        counts[std::decay_t<decltype(kind)>::code] = d.*kind.count;
    });

    int next[jww::kKindCount + 1] = {};
    for (int i = 0; i < d.EntN; ++i) {
        const TJwwEntNo& e = d.EntNo[i];
        Check(e.yn >= 1 && e.yn <= jww::kKindCount, "order entry of unknown kind ", e.yn);
        Check(e.no == next[e.yn]++, "order entry ", i, " out of sequence for its kind");
    }
    for (int kind = 1; kind <= jww::kKindCount; ++kind)
        Check(next[kind] == counts[kind], "kind ", kind, " has entities without order entry");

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
