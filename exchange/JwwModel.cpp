// The model of one exchange: initial values, teardown, the order list and
// the attribute record helpers.
#include <vector>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwGrowth.h"
#include "exchange/JwwRules.h"

namespace {

constexpr int kLayerGroups = 16;
constexpr int kLayers = 256;
constexpr int kIndicatedPoints = 100;

template <class T>
void Release(std::vector<T>& list, int& count) {
    std::vector<T>().swap(list);
    count = 0;
}

}  // namespace

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
    // The attribute state starts where the writer starts; the fields only
    // the reader and the builders use are cleared besides.
    S_Init();
    w_IPNo = 0;
    w_Attr = 0;
    w_CrvNo = 0;
    w_CrvFl = false;
    w_DimFl = false;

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
    EntLineN = 0;
    EntLine.clear();
    EntSunLine = TJwwEntLine{};
    EntSunLine.att = TJwwEntAttr{0, 0, 0, 1, 1, 0, 0};
    EntSunLine.x2 = 1.0;
    EntCircN = 0;
    EntCirc.clear();
    EntArcN = 0;
    EntArc.clear();
    EntTextN = 0;
    EntText.clear();
    EntPntN = 0;
    EntPnt.clear();
    EntMarkN = 0;
    EntMark.clear();
    EntDimN = 0;
    EntDim.clear();
    EntBlkN = 0;
    EntBlk.clear();
    EntSld2N = 0;
    EntSld2.clear();
    EntSld3N = 0;
    EntSld3.clear();
    EntSld4N = 0;
    EntSld4.clear();
    EntSldCN = 0;
    EntSldC.clear();
    EntSldEN = 0;
    EntSldE.clear();
    EntSldON = 0;
    EntSldO.clear();
    EntSldGN = 0;
    EntSldG.clear();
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
    Release(EntNo, EntN);
    Release(EntLine, EntLineN);
    Release(EntCirc, EntCircN);
    Release(EntArc, EntArcN);
    Release(EntText, EntTextN);
    Release(EntPnt, EntPntN);
    Release(EntMark, EntMarkN);
    Release(EntDim, EntDimN);
    Release(EntBlk, EntBlkN);
    Release(EntSld2, EntSld2N);
    Release(EntSld3, EntSld3N);
    Release(EntSld4, EntSld4N);
    Release(EntSldC, EntSldCN);
    Release(EntSldE, EntSldEN);
    Release(EntSldO, EntSldON);
    Release(EntSldG, EntSldGN);
    Release(t_Mem, t_MemN);
    Release(t_PLine, t_PLineN);
}

void TJGdata::SetEntNo(int a_yn, int a_no) {
    TJwwEntNo& entry = jww::AppendSlot(EntNo, EntN);
    entry.yn = a_yn;
    entry.no = a_no;
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) {
    at.IPNo = w_IPNo;
    at.LGrp = w_LGrp;
    at.Lay = w_Lay;
    at.Col = w_Col;
    at.Ltp = w_Ltp;
    at.Wid = w_Wid;
    at.Attr = w_Attr;
}

void TJGdata::SetEntText(TJwwEntText& t) {
    t.cc = w_Mbs;
    jww::TakeTextType(t, w_Mjs, Mojisyu, TJwwMojisyu{w_MjsW, w_MjsH, w_MjsD, w_MjsC});
    t.fo = w_Font;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }
