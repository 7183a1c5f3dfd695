// Test and benchmark access to the private parts of TJGdata, and a way to
// feed it lines without a file.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"
#include "exchange/JwwLineHandlers.h"
#include "exchange/JwwTokens.h"

struct TJGdataInspector {
    static jww::AttrState& Attrs(TJGdata& d) { return d.attrs; }
    static jww::ReadState& Reading(TJGdata& d) { return d.reading; }

    // The values in force, and the marks of the next entity.
    static int& LGrp(TJGdata& d) { return d.attrs.LGrp.value; }
    static int& Lay(TJGdata& d) { return d.attrs.Lay.value; }
    static int& Col(TJGdata& d) { return d.attrs.Col.value; }
    static int& Ltp(TJGdata& d) { return d.attrs.Ltp.value; }
    static int& Wid(TJGdata& d) { return d.attrs.Wid.value; }
    static int& Mjs(TJGdata& d) { return d.attrs.Mjs.value.mjs; }
    static double& MjsW(TJGdata& d) { return d.attrs.Mjs.value.mw; }
    static double& MjsH(TJGdata& d) { return d.attrs.Mjs.value.mh; }
    static double& MjsD(TJGdata& d) { return d.attrs.Mjs.value.md; }
    static int& MjsC(TJGdata& d) { return d.attrs.Mjs.value.col; }
    static int& Mbs(TJGdata& d) { return d.attrs.Mbs.value; }
    static std::u16string& Font(TJGdata& d) { return d.attrs.Font.value; }
    static int& PtCol(TJGdata& d) { return d.attrs.PtCol.value; }
    static int& SlCol(TJGdata& d) { return d.attrs.SlCol.value; }
    static int& IPNo(TJGdata& d) { return d.marks.IPNo; }
    static int& Attr(TJGdata& d) { return d.marks.Attr; }
    static int& CrvNo(TJGdata& d) { return d.reading.CrvNo; }
    static bool& CrvFl(TJGdata& d) { return d.reading.CrvFl; }
    static bool& DimFl(TJGdata& d) { return d.reading.DimFl; }

    // One line of an exchange file, read as OpenTempFile reads it.
    static void ParseLine(TJGdata& d, std::u16string_view line) { d.ParseLine(line); }
    static void ParseLines(TJGdata& d, std::initializer_list<std::u16string_view> lines) {
        for (std::u16string_view line : lines) d.ParseLine(line);
    }
    // The same with a token list that keeps its storage from line to line.
    static void ParseLine(TJGdata& d, std::u16string_view line, JwwTokens& tokens) {
        if (!tokens.Split(line)) return;
        jww::Reading r{d, d.attrs, d.marks, d.reading};
        jww::ReadLine(r, tokens);
    }
};
