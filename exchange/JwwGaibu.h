// The exchange with the host CAD program: the model of one JWC_TEMP.TXT, its
// reader, the output buffer with attribute and entity commands, re-emission
// of the stored selection, and builders of new entities.
//
// Field and operation names are the host's vocabulary and stay as they are:
// Mojisyu = text types, Zumen = drawing, MojiCode = the file was UTF-8.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwGrowth.h"
#include "exchange/JwwState.h"
#include "platform/Durability.h"

namespace platform {
class TextLineWriter;
}

// ---- Records --------------------------------------------------------------

struct TJwwEntAttr {
    int IPNo = 0;  // indicated-point number from the last "hhp"; 0 = none
    int LGrp = 0;
    int Lay = 0;
    int Col = 0;   // host colour code
    int Ltp = 0;   // host line-type code
    int Wid = 0;
    int Attr = 0;  // bits 1, 2, 4, 8, 16 for "z1" to "z5"
};

struct TJwwEntNo {
    int yn = 0;  // entity kind code (JwwFormat.h)
    int no = 0;  // index into the list of that kind
};

struct TJwwIndPoint {
    bool flg = false;
    double x = 0.0;
    double y = 0.0;
    int sta = 0;  // 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

struct TJwwEntLine {
    TJwwEntAttr att;
    int CrvNo = 0;  // curve group; lines sharing one > 0 form a polyline
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntCircle {
    TJwwEntAttr att;
    double cx = 0.0, cy = 0.0, cr = 0.0;
};

struct TJwwEntArc {
    TJwwEntAttr att;
    double cx = 0.0, cy = 0.0, cr = 0.0, sa = 0.0, ea = 0.0, he = 0.0, ka = 0.0;
};

struct TJwwEntText {
    TJwwEntAttr att;
    int no = 0;  // text command code: 0 "ch" ... 9 "c2"
    int cc = 0;  // base-point code 0..8
    int cn = 0;  // text type 0..10, 0 = arbitrary size
    double mw = 0.0, mh = 0.0, md = 0.0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    std::u16string fo;  // font
    std::u16string st;  // content
};

struct TJwwEntPnt {
    TJwwEntAttr att;
    double px = 0.0, py = 0.0;
};

struct TJwwEntMark {
    TJwwEntAttr att;
    double px = 0.0, py = 0.0, bai = 0.0, ang = 0.0;
    int cod = 0;
};

struct TJwwEntDim {
    TJwwEntAttr att;
    TJwwEntLine lin;
    TJwwEntText txt;
};

struct TJwwEntBlk {
    TJwwEntAttr att;
    double px = 0.0, py = 0.0;
    std::u16string nam;
};

// A solid's Color is the RGB value that came with colour 10; att.Col is its
// colour number as for any entity.
struct TJwwEntSld2 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwEntSld3 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0;
};

struct TJwwEntSld4 {
    TJwwEntAttr att;
    int Color = 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, x3 = 0.0, y3 = 0.0, x4 = 0.0, y4 = 0.0;
};

struct TJwwEntSldC {
    TJwwEntAttr att;
    int Color = 0;
    double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0;
    int fl = 0;
};

struct TJwwEntSldD {
    TJwwEntAttr att;
    int Color = 0;
    double cx = 0.0, cy = 0.0, cr = 0.0, he = 0.0, ka = 0.0, sa = 0.0, da = 0.0, ri = 0.0;
};

struct TJwwPLine {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct TJwwMojisyu {
    double mw = 0.0, mh = 0.0, md = 0.0;
    int mc = 0;
};

// ---- The model ------------------------------------------------------------

class TJGdata {
public:
    TJGdata();           // every field zero, then DataInit
    virtual ~TJGdata();  // DataFree

    // Model (JwwModel.cpp)
    void DataInit();
    void DataFree();
    void SetEntNo(int a_yn, int a_no);
    void SetEntAttr(TJwwEntAttr& at);
    void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);
    // Adds an entity of a kind (jww::kKind<code>, JwwFormat.h): its order
    // entry, then its record with the attributes in force, which the caller
    // fills in. The reference holds until the next entity of the kind.
    template <class Kind>
    typename Kind::record& AddEntity(const Kind& kind) {
        SetEntNo(Kind::code, this->*kind.count);
        auto& entity = jww::AppendSlot(this->*kind.entities, this->*kind.count);
        SetEntAttr(entity.att);
        return entity;
    }

    // Reading (JwwReader.cpp, JwwReadEntities.cpp). True when the file was
    // read and parsed; false when it is missing or cannot be decoded, so that
    // a caller never answers an unread selection.
    bool OpenTempFile(const std::u16string& fn);
    // The same for the file's bytes already in memory: OpenTempFile maps or
    // reads the file and hands its bytes here.
    bool OpenTempImage(std::string_view bytes);

    // Output buffer and attribute commands (JwwWriter.cpp)
    void SendMem(const std::u16string& s);
    // fn is replaced in one step; durability says whether the new file is
    // on the disk before it takes the old one's place.
    bool SaveTempFile(const std::u16string& fn,
                      platform::Durability durability = platform::Durability::Synced);
    // For a caller that only saves what it sends: the lines in t_Mem, then
    // those that `send` sends, go to the file as they are made, so that a
    // large selection never piles up in memory. The file is what
    // SaveTempFile would have written after send, and it replaces fn as
    // there. t_Mem is left empty.
    bool SaveTempFileWhileSending(const std::u16string& fn, const std::function<void()>& send,
                                  platform::Durability durability = platform::Durability::Synced);
    void StopJwwGaibu();  // empties the buffer: what was sent is not saved
    void S_Init();
    void S_Comment(const std::u16string& s);
    void S_Area();
    void S_LGrp(int lgrp);
    void S_Lay(int lay);
    void S_Col(int col, int mode);
    void S_Ltp(int ltp, int mode);
    void S_Wid(int wid);
    void S_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
    void S_Mbs(int mbs);
    void S_Font(const std::u16string& fnt);
    void S_PCol(int col, int mode);
    void S_SCol(int col);
    void S_SColRGB(int r, int g, int b);
    void S_Attr(int att);
    void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
    void S_Attr(int at1, int at2, int at3, int at4, int at5);
    int GetColorDisp(int col);

    // Entity commands (JwwEntityCommands.cpp)
    void S_Line(double x1, double y1, double x2, double y2);
    void S_PLineStart();
    void S_PLineEnd();
    void S_PLineSet(double px1, double py1, double px2, double py2);
    void S_PLine();
    void S_PLineReset();
    void S_Ten(double x, double y);
    void S_Mark(double x, double y, double bai, double ang, int cod);
    void S_Circle(double x, double y, double r);
    void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
    void S_Text(int no, double x1, double y1, double x2, double y2, const std::u16string& m);
    void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const std::u16string& m);
    void S_Solid2(double x1, double y1, double x2, double y2);
    void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
    void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                  double y4);
    void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da, int cod);
    void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da, int cod);
    void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
    void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

    // Re-emission of the stored selection (JwwReemit.cpp)
    void S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);
    void S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8);

    // Builders (JwwBuilders.cpp). A_SCol sets aSCol to the stored RGB value
    // itself, as A_SColRGB does, since both are display colours. The record
    // form of A_Solid4 applies the record to the three-point solid it stores
    // in place of a degenerate quadrilateral, so a caller's attributes are
    // never silently replaced by the working ones.
    void A_LGrp(int lgrp);
    void A_Lay(int lay);
    void A_Col(int col, int mode);
    void A_Ltp(int ltp, int mode);
    void A_Wid(int wid);
    void A_Mjs(int mjs, double mw, double mh, double md, int col, int mode);
    void A_Mbs(int mbs);
    void A_Font(const std::u16string& fnt);
    void A_PCol(int col, int mode);
    void A_SCol(int col);
    void A_SColRGB(int r, int g, int b);
    void A_Attr(int att);

    void A_Line(double ax1, double ay1, double ax2, double ay2);
    void A_Circle(double ax, double ay, double ar);
    void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
    void A_Text(int ano, double ax1, double ay1, double ax2, double ay2, const std::u16string& am);
    void A_Ten(double ax, double ay);
    void A_Mark(double ax, double ay, double abai, double aang, int acod);
    void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
               double ty2, const std::u16string& m);
    void A_Solid2(double ax1, double ay1, double ax2, double ay2);
    void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
    void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                  double ax4, double ay4);
    void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  int acod);
    void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  int acod);
    void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);
    void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                  double ari);

    void A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
    void A_Circle(TJwwEntAttr at, double ax, double ay, double ar);
    void A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea, double ah,
               double aka);
    void A_Text(TJwwEntAttr at, int ano, double ax1, double ay1, double ax2, double ay2,
                const std::u16string& am);
    void A_Ten(TJwwEntAttr at, double ax, double ay);
    void A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int acod);
    void A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1,
               double ty1, double tx2, double ty2, const std::u16string& m);
    void A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2);
    void A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                  double ay3);
    void A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                  double ay3, double ax4, double ay4);
    void A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, int acod);
    void A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, int acod);
    void A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, double ari);
    void A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, double ari);

    // ---- Public fields, in the host's order ----
    bool MojiCode = false;
    double Jikukaku = 0.0;
    std::u16string ZumenFile;
    double LGrpScale[16] = {};
    double ZumenXsize = 0.0;
    double ZumenYsize = 0.0;
    TJwwMojisyu Mojisyu[11];  // 1..10; element 0 unused
    int RGB[357] = {};        // 1..356; element 0 unused; DataInit leaves it alone
    bool Zusun = false;
    double AreaX1 = 0.0, AreaY1 = 0.0, AreaX2 = 0.0, AreaY2 = 0.0;
    int CurLGrp = 0;
    int CurLay = 0;
    int CurCol = 0;
    int CurLtp = 0;
    int CurWid = 0;
    int CurMjs = 0;
    double CurMjsW = 0.0, CurMjsH = 0.0, CurMjsD = 0.0;
    int CurMjsC = 0;
    std::u16string CurFont;
    std::vector<TJwwIndPoint> IPoints;  // 100 entries, 1..99 used
    int IPointN = 0;
    bool WidF = false;
    std::vector<int> LGrpStat;              // 16
    std::vector<std::u16string> LGrpName;   // 16
    std::vector<int> LayStat;               // 256, group * 16 + layer
    std::vector<std::u16string> LayName;    // 256
    int EntN = 0;
    std::vector<TJwwEntNo> EntNo;
    int EntLineN = 0;
    std::vector<TJwwEntLine> EntLine;
    TJwwEntLine EntSunLine;  // dimension line held until its text arrives
    int EntCircN = 0;
    std::vector<TJwwEntCircle> EntCirc;
    int EntArcN = 0;
    std::vector<TJwwEntArc> EntArc;
    int EntTextN = 0;
    std::vector<TJwwEntText> EntText;
    int EntPntN = 0;
    std::vector<TJwwEntPnt> EntPnt;
    int EntMarkN = 0;
    std::vector<TJwwEntMark> EntMark;
    int EntDimN = 0;
    std::vector<TJwwEntDim> EntDim;
    int EntBlkN = 0;
    std::vector<TJwwEntBlk> EntBlk;
    int EntSld2N = 0;
    std::vector<TJwwEntSld2> EntSld2;
    int EntSld3N = 0;
    std::vector<TJwwEntSld3> EntSld3;
    int EntSld4N = 0;
    std::vector<TJwwEntSld4> EntSld4;
    int EntSldCN = 0;
    std::vector<TJwwEntSldC> EntSldC;
    int EntSldEN = 0;
    std::vector<TJwwEntSldC> EntSldE;
    int EntSldON = 0;
    std::vector<TJwwEntSldD> EntSldO;
    int EntSldGN = 0;
    std::vector<TJwwEntSldD> EntSldG;
    int t_MemN = 0;
    std::vector<std::u16string> t_Mem;
    int t_PLineN = 0;
    std::vector<TJwwPLine> t_PLine;
    int aCol = 0;
    int aSCol = 0;

private:
    // The attributes in force, with what the writer has told the host
    // (JwwState.h); S_Init starts them afresh.
    jww::AttrState attrs;
    // The flags and indicated point of the next entity.
    jww::EntityMarks marks;
    // What only the reader keeps between lines.
    jww::ReadState reading;
    // The flags of the entity being written, held until its first line, so
    // that an entity its command drops takes them with it.
    int heldFlags = 0;
    // While set, the commands only keep track of what the host would have
    // been told: no line is made. The walk that finds the attributes a later
    // part of the answer starts from.
    bool tellOnly = false;
    // A writer with this one's settings and attributes and none of its
    // selection, which writes a part of the answer beside it (JwwModel.cpp).
    std::unique_ptr<TJGdata> AnswerTwin();

    int MapColNo(int n);
    int MapLtpNo(int n);
    // A colour or line type as the host numbers it: mode 1 means the
    // caller used the user's numbering.
    int HostColour(int col, int mode);
    int HostLineType(int ltp, int mode);

    // Where every line of the answer goes: t_Mem, or the file being written
    // while sending.
    void SendLine(std::u16string_view line);
    // An attribute line, made by build() only when lines are being made.
    template <class Build>
    void SendBuilt(const Build& build) {
        if (!tellOnly) SendLine(build());
    }
    // An entity line: the command word (may be empty), its numbers with one
    // blank between each, then the tail pieces as they stand.
    void SendNumbers(std::u16string_view word, std::initializer_list<double> values,
                     std::initializer_list<std::u16string_view> tail = {});
    // Where SendNumbers puts a line together: one buffer that keeps its
    // storage, for a line per entity, millions of them. Each writer has its
    // own, as each thread writing a part has its own writer.
    std::u16string numberLine;

    // The file being written by SaveTempFileWhileSending, null otherwise.
    platform::TextLineWriter* answerFile = nullptr;
    bool SaveAnswer(const std::u16string& fn, platform::Durability durability,
                    const std::function<void(platform::TextLineWriter& file)>& fill);

    // One line of an exchange file, read as OpenTempFile reads each line.
    void ParseLine(std::u16string_view line);

    // Tests and benchmarks look at the parts through this.
    friend struct TJGdataInspector;
};
