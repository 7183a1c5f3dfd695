/*
 * Builds and runs a small modal dialog with three number boxes, OK and Cancel. EditTolerances
 * copies the caller's values into Tolerances, FormShow puts them into the boxes, and Button1Click
 * reads the boxes back and sets OKflag before it closes the window. The caller's variable is
 * written only when that flag is set.
 */
#include "app/win32/Unit2.h"

#include "common/MyFunc.h"

namespace {

const wchar_t* const toleranceEdits[3] = {L"Edit1", L"Edit2", L"Edit3"};

const int toleranceChars = 8;

FormLayout Form2Layout(const TTextMeasure& measure) {
    FormLayout layout{L"前後指定", 276, 160, FormBorder::Single, {}};
    auto& c = layout.controls;
    c.push_back({L"Label1", ControlKind::Label, L"◆文字設定の各値の前後値を指定します。", 8, 8, 264, 17});
    const wchar_t* const captions[3] = {L"横（文字幅）", L"縦（文字高）", L"間隔"};
    for (int r = 0; r < 3; ++r) {
        // The rows start at 32, 56 and 80, so the last box ends at 101, just above the message
        // label at 104.
        int y = 32 + 24 * r;
        std::wstring n = std::to_wstring(r + 1);
        c.push_back({L"LabelRow" + n, ControlKind::Label, captions[r], 24, y + 3, 96, 17});
        c.push_back({L"LabelPm" + n, ControlKind::Label, L"±", 120, y + 3, 18, 17, Centred});
        c.push_back({toleranceEdits[r], ControlKind::Edit, L"", 140, y,
                     measure.NumberBoxWidth(toleranceChars), 21, 0, toleranceChars});
    }
    c.push_back({L"LabelM", ControlKind::Label, L"", 0, 104, 276, 16, Centred});
    c.push_back({L"Button1", ControlKind::Button, L"ＯＫ (&Y)", 24, 122, 85, 35, DefaultButton});
    c.push_back({L"Button2", ControlKind::Button, L"キャンセル (&N)", 121, 122, 130, 35, CancelButton});
    return layout;
}

}  // namespace

TForm2::TForm2() : TForm(LayoutMaker(Form2Layout)) {}

bool TForm2::EditTolerances(TTolerances& tolerances) {
    Tolerances = tolerances;
    ShowModal();
    if (OKflag) tolerances = Tolerances;
    return OKflag;
}

void TForm2::FormShow() {
    FitToWorkArea();
    // The same form object is shown again and again; a flag left from an earlier OK would turn a
    // later cancel into an OK.
    OKflag = false;
    SetControlText(L"LabelM", u"");
    for (int r = 0; r < 3; ++r)
        SetControlText(toleranceEdits[r], FloatToText(Tolerances[r]));
}

void TForm2::FormClose() {}

void TForm2::Button1Click() {
    for (int r = 0; r < 3; ++r)
        Tolerances[r] = ToleranceFromText(ControlText(toleranceEdits[r]));
    // Set before Close, because EditTolerances reads the flag as soon as ShowModal returns.
    OKflag = true;
    Close();
}

// Escape and the close box end here too, or in Close() directly: the
// tolerances keep their values.
void TForm2::Button2Click() { Close(); }

void TForm2::ControlClick(const std::wstring& name) {
    if (name == L"Button1") Button1Click();
    else if (name == L"Button2") Button2Click();
}
