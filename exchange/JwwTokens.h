// Inside the reader: the token list of one line and the handlers of the
// dispatch table. The table itself is in JwwReader.cpp; the header rules are
// there too, the attribute and entity rules in JwwReadEntities.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"

// The tokens of one line. A token is a view into the line itself when its
// characters stand together there, which is the common case; a token that
// lost a character inside it (a quote, a control character) is gathered in
// `gathered`. Both buffers keep their storage from line to line, so reading
// a file allocates nothing per token once they have grown.
struct JwwTokens {
    int n = 0;  // index of the last slot + 1; a trailing separator counts

    JwwTokens() = default;
    JwwTokens(const JwwTokens&) = delete;  // views into its own buffers
    JwwTokens& operator=(const JwwTokens&) = delete;

    // Cuts one line into tokens; returns false for an empty or blank line.
    bool Split(std::u16string_view line);

    // Takes the tokens of a line cut elsewhere, where they stay: they must
    // outlive their use.
    void Take(const std::u16string_view* tokens, int count) {
        shown = tokens;
        n = count;
    }

    const std::u16string_view& operator[](int k) const { return shown[k]; }
    double F(int k) const { return Float(shown[k]); }  // TextToFloat of token k
    int I(int k) const { return Int(shown[k]); }        // TextToInt of token k
    std::u16string Text(int k) const { return std::u16string(shown[k]); }

    // Any piece of a token, read as every number of the file is read.
    double Float(std::u16string_view text) const;
    int Int(std::u16string_view text) const;

private:
    std::u16string_view t[jww::kMaxTokens];  // the tokens Split cut
    const std::u16string_view* shown = t;    // t, or the tokens taken
    std::u16string gathered;
};

struct JwwReaderRules {
    using Handler = void (*)(TJGdata& d, const JwwTokens& t);

    // Tokenises one line and carries out the first rule that takes it.
    static void ParseLine(TJGdata& d, std::u16string_view line, JwwTokens& tokens);
    // The same for a line already cut into tokens.
    static void ParseTokens(TJGdata& d, const JwwTokens& tokens);

    // Header rules (JwwReader.cpp).
    static void DrawingFile(TJGdata& d, const JwwTokens& t);
    static void AxisAngle(TJGdata& d, const JwwTokens& t);
    static void GroupScales(TJGdata& d, const JwwTokens& t);
    static void SheetSize(TJGdata& d, const JwwTokens& t);
    static void TypeWidths(TJGdata& d, const JwwTokens& t);
    static void TypeHeights(TJGdata& d, const JwwTokens& t);
    static void TypeSpacings(TJGdata& d, const JwwTokens& t);
    static void TypeColours(TJGdata& d, const JwwTokens& t);
    static void ScaleMark(TJGdata& d, const JwwTokens& t);
    static void Area(TJGdata& d, const JwwTokens& t);
    static void ColourTable(TJGdata& d, const JwwTokens& t);
    static void GroupName(TJGdata& d, const JwwTokens& t);
    static void LayerName(TJGdata& d, const JwwTokens& t);
    static void IndicatedPoint(TJGdata& d, const JwwTokens& t);
    static void Ignore(TJGdata& d, const JwwTokens& t);

    // Attribute commands (JwwReadEntities.cpp).
    static void LayerGroup(TJGdata& d, const JwwTokens& t);
    static void Layer(TJGdata& d, const JwwTokens& t);
    static void Colour(TJGdata& d, const JwwTokens& t);
    static void LineType(TJGdata& d, const JwwTokens& t);
    static void LineWidth(TJGdata& d, const JwwTokens& t);
    static void Font(TJGdata& d, const JwwTokens& t);
    static void TextType(TJGdata& d, const JwwTokens& t);
    static void BasePoint(TJGdata& d, const JwwTokens& t);
    static void AttrBit(TJGdata& d, const JwwTokens& t);
    static void PointColour(TJGdata& d, const JwwTokens& t);
    static void OpenCurve(TJGdata& d, const JwwTokens& t);
    static void AnnounceDim(TJGdata& d, const JwwTokens& t);
    static void CloseGroup(TJGdata& d, const JwwTokens& t);
    static void PointNumber(TJGdata& d, const JwwTokens& t);

    // Entity commands (JwwReadEntities.cpp).
    static void Circle(TJGdata& d, const JwwTokens& t);
    static void Arc(TJGdata& d, const JwwTokens& t);
    static void TextOrDim(TJGdata& d, const JwwTokens& t);
    static void Point(TJGdata& d, const JwwTokens& t);
    static void Mark(TJGdata& d, const JwwTokens& t);
    static void Block(TJGdata& d, const JwwTokens& t);
    static void Solid2(TJGdata& d, const JwwTokens& t);
    static void Solid3(TJGdata& d, const JwwTokens& t);
    static void Solid4(TJGdata& d, const JwwTokens& t);
    static void SolidC(TJGdata& d, const JwwTokens& t);
    static void SolidE(TJGdata& d, const JwwTokens& t);
    static void SolidO(TJGdata& d, const JwwTokens& t);
    static void SolidG(TJGdata& d, const JwwTokens& t);
    static void LineSegment(TJGdata& d, const JwwTokens& t);

private:
    // Shared steps of the entity rules.
    static void CloseCurve(TJGdata& d);
    static void EndEntity(TJGdata& d);
    static void FillText(TJGdata& d, TJwwEntText& text, int code, const JwwTokens& t);
};
