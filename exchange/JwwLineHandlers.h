// Inside the reader: what a line's handler works on, and the rows that name
// the handlers. The dispatch table is in JwwReader.cpp, with the header
// lines' handlers; the attribute lines' handlers, and the rows and handlers
// of the entity kinds, are in JwwReadEntities.cpp.
#pragma once

#include <vector>

#include "exchange/JwwFormat.h"
#include "exchange/JwwState.h"
#include "exchange/JwwTokens.h"

namespace jww {

// The model a file is read into, and the parts of it that only TJGdata's
// own members may hand out.
struct Reading {
    TJGdata& model;
    AttrState& attrs;
    EntityMarks& marks;
    ReadState& state;
};

using LineHandler = void (*)(Reading& r, const JwwTokens& t);

// A row of the dispatch table: the words a line's first token is matched
// against, the token count it needs, and what is done with it.
struct LineRow {
    Words words;
    Match match;
    TokenCount tokens;
    LineHandler handler;
};

// Carries out the first row that takes the line.
void ReadLine(Reading& r, const JwwTokens& t);

// The entity kinds' rows, in the order the reader tries them.
std::vector<LineRow> EntityRows();

// Attribute lines (JwwReadEntities.cpp).
void LayerGroup(Reading& r, const JwwTokens& t);
void Layer(Reading& r, const JwwTokens& t);
void Colour(Reading& r, const JwwTokens& t);
void LineType(Reading& r, const JwwTokens& t);
void LineWidth(Reading& r, const JwwTokens& t);
void Font(Reading& r, const JwwTokens& t);
void TextType(Reading& r, const JwwTokens& t);
void BasePoint(Reading& r, const JwwTokens& t);
void AttrBit(Reading& r, const JwwTokens& t);
void PointColour(Reading& r, const JwwTokens& t);
void OpenCurve(Reading& r, const JwwTokens& t);
void AnnounceDim(Reading& r, const JwwTokens& t);
void CloseGroup(Reading& r, const JwwTokens& t);
void PointNumber(Reading& r, const JwwTokens& t);

}  // namespace jww
