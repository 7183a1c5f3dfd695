// A whole add-on on top of the exchange library, as a starting point.
//
// The host writes the user's selection into JWC_TEMP.TXT in the add-on's
// folder, starts the add-on, waits for it, and reads the same file back as
// drawing commands that replace the selection. This example:
//   1. reads the selection;
//   2. changes stored entities in place: every selected circle turns blue;
//   3. adds new entities: a frame around the selection on the host's
//      current layer, with a dimension of its width under it;
//   4. writes the selection back, changed and added entities included, and
//      saves the answer.
// When the file cannot be read it is left alone: the host's own file still
// starts with "hq", which tells the host that nothing was done.
#include <algorithm>
#include <string>

#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

namespace {

struct Box {
    bool found = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    void Add(double x, double y) {
        if (!found) {
            x1 = x2 = x;
            y1 = y2 = y;
            found = true;
        }
        x1 = std::min(x1, x);
        y1 = std::min(y1, y);
        x2 = std::max(x2, x);
        y2 = std::max(y2, y);
    }
};

// Lines and circles of the selection; the lists hold their valid entries at
// indexes 0 to count - 1.
Box SelectionBounds(const TJGdata& jg) {
    Box box;
    for (int i = 0; i < jg.EntLineN; ++i) {
        const TJwwEntLine& e = jg.EntLine[i];
        box.Add(e.x1, e.y1);
        box.Add(e.x2, e.y2);
    }
    for (int i = 0; i < jg.EntCircN; ++i) {
        const TJwwEntCircle& e = jg.EntCirc[i];
        box.Add(e.cx - e.cr, e.cy - e.cr);
        box.Add(e.cx + e.cr, e.cy + e.cr);
    }
    return box;
}

constexpr int kBlue = 6;  // host colour code

void RecolourCircles(TJGdata& jg) {
    for (int i = 0; i < jg.EntCircN; ++i) jg.EntCirc[i].att.Col = kBlue;
}

// New entities take the working attributes set by the A_ setters. Values of
// -1, 0 or empty fall back to the host's current settings read from the file.
void AddFrame(TJGdata& jg, const Box& box) {
    const double margin = std::max(box.x2 - box.x1, box.y2 - box.y1) * 0.05 + 1.0;
    const double x1 = box.x1 - margin, y1 = box.y1 - margin;
    const double x2 = box.x2 + margin, y2 = box.y2 + margin;

    jg.A_LGrp(jg.CurLGrp);
    jg.A_Lay(jg.CurLay);
    jg.A_Col(0, 1);   // user colour 0: the host's current colour
    jg.A_Ltp(0, 1);   // likewise the current line type
    jg.A_Wid(-1);     // and the current width
    jg.A_Attr(0);
    jg.A_Line(x1, y1, x2, y1);
    jg.A_Line(x2, y1, x2, y2);
    jg.A_Line(x2, y2, x1, y2);
    jg.A_Line(x1, y2, x1, y1);

    // An empty dimension text is replaced by the line's length.
    jg.A_Mjs(-1, 0, 0, 0, 0, 0);  // the host's current text type
    jg.A_Mbs(0);
    jg.A_Font(u"");               // the host's current font
    const double below = y1 - margin;
    jg.A_Dim(x1, below, x2, below, x1, below + margin * 0.2, 1, 0, u"");
}

int Run() {
    const std::u16string fn = platform::FolderOf(platform::ProgramPath()) + u"JWC_TEMP.TXT";
    TJGdata jg;
    if (!jg.OpenTempFile(fn)) return 1;

    RecolourCircles(jg);
    const Box box = SelectionBounds(jg);
    if (box.found) AddFrame(jg, box);

    // From here on the attribute state remembers what was written, so each
    // attribute line appears only where it changes.
    jg.S_Init();
    jg.SendMem(u"hd");  // the answer replaces the selection
    // Every entity in the order it was read or built, each with its own
    // attributes (-1 keeps the stored value); the host's current layer group
    // and layer are restored at the end.
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    return jg.SaveTempFile(fn) ? 0 : 1;
}

}  // namespace

int main() { return Run(); }
