// The model of one exchange: initial values, teardown, the order list and
// the attribute record helpers.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGrowth.h"
#include "platform/Platform.h"

namespace {

constexpr int kLayerGroups = 16;
constexpr int kLayers = 256;
constexpr int kIndicatedPoints = 100;

template <class T>
void Release(std::vector<T>& list, int& count) {
    std::vector<T>().swap(list);
    count = 0;
}

// The lists that grow with the file: the order list and every kind's.
template <class Visit>
void ForEachGrowingList(TJGdata& d, Visit visit) {
    visit(d.EntNo, d.EntN);
    jww::ForEachKind([&](const auto& kind) { visit(d.*kind.entities, d.*kind.count); });
}

// Room above the extrapolated counts: a file need not go on exactly as it
// began, and a list that outgrows its storage moves once more.
constexpr double kRoom = 1.125;
// The most storage set aside, in bytes per byte of the file. The lists of a
// typical drawing take about 1.4. More says the start is no fair sample
// (all the texts first, say) or the entities are unusually small: those
// lists grow as they come, since storage set aside and left unused stays
// in the process's memory once the heap's pages are faulted in ahead.
constexpr double kMostPerFileByte = 2.0;

// Whole chunks, as AppendSlot sizes the lists, and never past what an int
// count can reach.
std::size_t WholeChunks(double entries) {
    constexpr double kMostChunks = INT_MAX / jww::kGrowthChunk;
    const double chunks = std::min(kMostChunks, std::ceil(entries / jww::kGrowthChunk));
    return static_cast<std::size_t>(chunks) * jww::kGrowthChunk;
}

}  // namespace

void jww::ReserveForWholeFile(TJGdata& d, double shareRead, std::size_t fileBytes) {
    if (!(shareRead > 0.0) || fileBytes == 0) return;
    const double growth = kRoom / std::min(shareRead, 1.0);
    double wantedBytes = 0.0;
    ForEachGrowingList(d, [&](const auto& list, int count) {
        wantedBytes += std::max(count, 0) * growth * sizeof(list[0]);
    });
    if (wantedBytes > kMostPerFileByte * static_cast<double>(fileBytes)) return;
    ForEachGrowingList(d, [&](auto& list, int count) {
        ReserveSlots(list, WholeChunks(std::max(count, 0) * growth));
        // The room above is brought in only if it is ever reached.
        const std::size_t expected = std::min(list.capacity(), WholeChunks(std::max(count, 0) * growth / kRoom));
        if (expected > list.size())
            platform::FaultInSoon(list.data() + list.size(), (expected - list.size()) * sizeof(list[0]));
    });
}

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
    attrs = jww::AttrState{};
    marks = jww::EntityMarks{};
    reading = jww::ReadState{};

    MojiCode = false;
    Jikukaku = 0.0;
    ZumenFile.clear();
    for (double& scale : LGrpScale) scale = 1.0;
    ZumenXsize = 1189.0;
    ZumenYsize = 841.0;
    for (int k = 1; k <= 10; ++k) Mojisyu[k] = TJwwMojisyu{3.0, 3.0, 0.0, 2};
    // RGB is deliberately left alone; only construction zeroes it.
    Zusun = false;
    AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;
    CurLGrp = 0;
    CurLay = 0;
    CurCol = 1;
    CurLtp = 1;
    CurWid = 0;
    CurMjs = 1;
    CurMjsW = 2.0;
    CurMjsH = 2.0;
    CurMjsD = 0.0;
    CurMjsC = 1;
    CurFont.clear();
    IPoints.assign(kIndicatedPoints, TJwwIndPoint{});
    IPointN = 0;
    WidF = false;
    LGrpStat.assign(kLayerGroups, 0);
    LGrpName.assign(kLayerGroups, std::u16string());
    LayStat.assign(kLayers, 0);
    LayName.assign(kLayers, std::u16string());

    EntN = 0;
    EntNo.clear();
    jww::ForEachKind([this](const auto& kind) {
        (this->*kind.entities).clear();
        this->*kind.count = 0;
    });
    EntSunLine = TJwwEntLine{};
    EntSunLine.att = TJwwEntAttr{0, 0, 0, 1, 1, 0, 0};
    EntSunLine.x2 = 1.0;
    t_MemN = 0;
    t_Mem.clear();
    t_PLineN = 0;
    t_PLine.clear();
    aCol = 0;
    aSCol = 0;
}

void TJGdata::DataFree() {
    int unusedCount = 0;
    Release(LGrpStat, unusedCount);
    Release(LGrpName, unusedCount);
    Release(LayStat, unusedCount);
    Release(LayName, unusedCount);
    Release(IPoints, IPointN);
    ForEachGrowingList(*this, [](auto& list, int& count) { Release(list, count); });
    Release(t_Mem, t_MemN);
    Release(t_PLine, t_PLineN);
}

void TJGdata::SetEntNo(int a_yn, int a_no) {
    TJwwEntNo& entry = jww::AppendSlot(EntNo, EntN);
    entry.yn = a_yn;
    entry.no = a_no;
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) {
    at.IPNo = marks.IPNo;
    at.LGrp = attrs.LGrp.value;
    at.Lay = attrs.Lay.value;
    at.Col = attrs.Col.value;
    at.Ltp = attrs.Ltp.value;
    at.Wid = attrs.Wid.value;
    at.Attr = marks.Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

// The selection (the order list, every entity list) and the answer's lines
// are moved aside while the rest is copied, and then moved back.
std::unique_ptr<TJGdata> TJGdata::AnswerTwin() {
    TJGdata aside;
    const auto swapSelection = [&] {
        std::swap(EntNo, aside.EntNo);
        std::swap(t_Mem, aside.t_Mem);
        std::swap(t_PLine, aside.t_PLine);
        jww::ForEachKind([&](const auto& kind) { std::swap(this->*kind.entities, aside.*kind.entities); });
    };
    swapSelection();
    struct SwapBack {
        const decltype(swapSelection)& swapAgain;
        ~SwapBack() { swapAgain(); }
    } back{swapSelection};
    auto twin = std::make_unique<TJGdata>(*this);
    twin->answerFile = nullptr;
    twin->heldFlags = 0;
    return twin;
}
