// Test access to the private attribute state of TJGdata, and a way to feed
// it lines without a file.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"

struct TJGdataInspector {
    static bool& FlgLGrp(TJGdata& d) { return d.w_FlgLGrp; }
    static bool& FlgLay(TJGdata& d) { return d.w_FlgLay; }
    static bool& FlgCol(TJGdata& d) { return d.w_FlgCol; }
    static bool& FlgLtp(TJGdata& d) { return d.w_FlgLtp; }
    static bool& FlgWid(TJGdata& d) { return d.w_FlgWid; }
    static bool& FlgMjs(TJGdata& d) { return d.w_FlgMjs; }
    static bool& FlgMbs(TJGdata& d) { return d.w_FlgMbs; }
    static bool& FlgFont(TJGdata& d) { return d.w_FlgFont; }
    static bool& FlgPCol(TJGdata& d) { return d.w_FlgPCol; }
    static bool& FlgSCol(TJGdata& d) { return d.w_FlgSCol; }
    static int& IPNo(TJGdata& d) { return d.w_IPNo; }
    static int& LGrp(TJGdata& d) { return d.w_LGrp; }
    static int& Lay(TJGdata& d) { return d.w_Lay; }
    static int& Col(TJGdata& d) { return d.w_Col; }
    static int& Ltp(TJGdata& d) { return d.w_Ltp; }
    static int& Wid(TJGdata& d) { return d.w_Wid; }
    static int& Mjs(TJGdata& d) { return d.w_Mjs; }
    static double& MjsW(TJGdata& d) { return d.w_MjsW; }
    static double& MjsH(TJGdata& d) { return d.w_MjsH; }
    static double& MjsD(TJGdata& d) { return d.w_MjsD; }
    static int& MjsC(TJGdata& d) { return d.w_MjsC; }
    static int& Mbs(TJGdata& d) { return d.w_Mbs; }
    static std::u16string& Font(TJGdata& d) { return d.w_Font; }
    static int& Attr(TJGdata& d) { return d.w_Attr; }
    static int& CrvNo(TJGdata& d) { return d.w_CrvNo; }
    static bool& CrvFl(TJGdata& d) { return d.w_CrvFl; }
    static bool& DimFl(TJGdata& d) { return d.w_DimFl; }
    static int& PtCol(TJGdata& d) { return d.w_PtCol; }
    static int& SlCol(TJGdata& d) { return d.w_SlCol; }

    // One line of an exchange file, read as OpenTempFile reads it.
    static void ParseLine(TJGdata& d, std::u16string_view line) { d.ParseLine(line); }
    static void ParseLines(TJGdata& d, std::initializer_list<std::u16string_view> lines) {
        for (std::u16string_view line : lines) d.ParseLine(line);
    }
};
