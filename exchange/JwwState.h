// The parts of TJGdata's private state, each under its own name: the
// attributes in force with what the writer has told the host, the marks that
// qualify the next entity only, and what only the reader keeps between lines.
#pragma once

#include <string>

namespace jww {

// A text type with the sizes and colour that go with it (those of type 0).
struct TextTypeSetting {
    int mjs;
    double mw, mh, md;
    int col;
    bool operator==(const TextTypeSetting&) const = default;
};

// One attribute: the value in force, and whether the writer has told the
// host that value since its answer began.
template <class T>
struct Attribute {
    T value;
    bool told = false;

    // The change rule: true, with the value remembered as told, when the
    // host has not been told this value; false, changing nothing, when it
    // has.
    bool Tell(const T& v) {
        if (told && v == value) return false;
        value = v;
        told = true;
        return true;
    }
    bool operator==(const Attribute&) const = default;
};

// The attributes in force. The reader sets them as it reads, the builders'
// setters as the working attributes of new entities, the writer's commands
// as they tell the host; only the writer reads `told`. A fresh state is the
// writer's start (S_Init): these values, none of them told. One plain value,
// so a writer's state can be kept, compared and started from.
struct AttrState {
    Attribute<int> LGrp{0};
    Attribute<int> Lay{0};
    Attribute<int> Col{1};
    Attribute<int> Ltp{1};
    Attribute<int> Wid{0};
    // The sizes and colour are those of type 0; a numbered type keeps them.
    Attribute<TextTypeSetting> Mjs{{1, 2.0, 2.0, 0.0, 1}};
    Attribute<int> Mbs{0};
    Attribute<std::u16string> Font{u"<ＭＳ ゴシック>"};
    Attribute<int> PtCol{1};
    Attribute<int> SlCol{0};  // an RGB value
    bool operator==(const AttrState&) const = default;
};

// What qualifies the next entity only: "hhp" and "z1".."z5" lines, or A_Attr.
struct EntityMarks {
    int IPNo = 0;
    int Attr = 0;
};

// What only reading keeps from line to line.
struct ReadState {
    // Whether the file has given an attribute yet: the first value it gives
    // is the host's current setting (CurLGrp and the rest).
    struct Given {
        bool LGrp = false, Lay = false, Col = false, Ltp = false, Wid = false, Mjs = false;
    } given;
    int CrvNo = 0;       // the curve group opened last; the numbers keep rising
    bool CrvFl = false;  // a curve group is open
    bool DimFl = false;  // a dimension has been announced
};

}  // namespace jww
