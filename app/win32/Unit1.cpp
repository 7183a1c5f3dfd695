#include "app/win32/Unit1.h"

#include "app/OkSequence.h"
#include "app/PreviewSummary.h"
#include "app/TextTypeRule.h"
#include "app/win32/SizeListForm.h"
#include "common/MyFunc.h"
#include "platform/Platform.h"

namespace {

const char16_t* const exchangeFileName = u"JWC_TEMP.TXT";
const char16_t* const unreadableNotice = u"JWC_TEMP.TXT を読み込めません。OK では設定だけを保存します。";
const char16_t* const convertingNotice = u"任意サイズ→文字種変換を行います";
const wchar_t* const midpointQuestion = L"縦・横・間隔の範囲指定を中間値指定します。よろしいですか？";

const int groupTop = 4;
const int rowPitch = 24;  // row k lies rowPitch * k below its group's top edge

struct RangeGroup {
    const wchar_t* caption;
    int x;
    int firstEdit;  // lower edit of type 1
};
const RangeGroup rangeGroups[3] = {
    {L"横　変換範囲(&W)", 259, 41},
    {L"縦　変換範囲(&H)", 372, 61},
    {L"間隔変換範囲(&D)", 485, 81},
};
const int rangeGroupWidth = 113;
const int typeGroupX = 1, typeGroupWidth = 257;
const int colourGroupX = 598, colourGroupWidth = 89;
const int countGroupX = 688, countGroupWidth = 60;

// Columns of the text type group: width, height, spacing, colour number.
struct TypeColumn {
    const wchar_t* heading;
    int x, w, maxLength;
};
const TypeColumn typeColumns[4] = {
    {L"横", 66, 44, 6}, {L"縦", 112, 44, 6}, {L"間隔", 158, 44, 6}, {L"色No.", 204, 40, 3}};

// Creation order is Tab order: the range groups width, height, spacing, the
// colour group, then the buttons; within a group row by row, lower first.
// The counts are read-only and Tab skips them.
FormLayout Form1Layout() {
    FormLayout layout{ApplicationTitle, 483, 312, FormBorder::Sizable, true, {}};
    auto& c = layout.controls;
    auto label = [&c](const std::wstring& name, const std::wstring& text, int x, int y, int w,
                      unsigned flags = 0, int h = 17) {
        c.push_back({name, ControlKind::Label, text, x, y, w, h, flags, 0, L"Panel1"});
    };
    c.push_back({L"Label1", ControlKind::Label,
                 L"◆この外部変形アプリケーションは、選択した任意サイズの文字を", 8, 4, 467, 17,
                 FollowWidth});
    c.push_back({L"Label2", ControlKind::Label,
                 L"　文字種１～10の文字に変換するものです。（横・縦：以上～未満指定）", 8, 21, 467,
                 17, FollowWidth});
    c.push_back({L"ScrollBox1", ControlKind::ScrollBox, L"", 0, 40, 483, 170,
                 FollowWidth | FollowHeight});
    c.push_back({L"Panel1", ControlKind::Panel, L"", 0, 0, countGroupX + countGroupWidth, 281, 0,
                 0, L"ScrollBox1"});

    c.push_back({L"GroupBox1", ControlKind::GroupBox, L"文字設定", typeGroupX, groupTop,
                 typeGroupWidth, 273, 0, 0, L"Panel1"});
    for (int i = 0; i < 4; ++i)
        label(L"LabelHead" + std::to_wstring(i + 1), typeColumns[i].heading,
              typeGroupX + typeColumns[i].x, groupTop + 9, typeColumns[i].w, Centred, 15);
    for (int k = 1; k <= 10; ++k) {
        int y = groupTop + rowPitch * k;
        label(L"LabelType" + std::to_wstring(k), WideOf(TextTypeCaption(k)), typeGroupX + 8, y + 3,
              56);
        for (int i = 0; i < 4; ++i)
            c.push_back({EditName(4 * k - 3 + i), ControlKind::Edit, L"",
                         typeGroupX + typeColumns[i].x, y, typeColumns[i].w, 21, ReadOnly,
                         typeColumns[i].maxLength, L"Panel1"});
    }

    for (int g = 0; g < 3; ++g) {
        const RangeGroup& group = rangeGroups[g];
        c.push_back({L"GroupBox" + std::to_wstring(g + 2), ControlKind::GroupBox, group.caption,
                     group.x, groupTop, rangeGroupWidth, 273, 0, 0, L"Panel1"});
        for (int k = 1; k <= 10; ++k) {
            int y = groupTop + rowPitch * k;
            int lower = group.firstEdit + 2 * (k - 1);
            c.push_back({EditName(lower), ControlKind::Edit, L"", group.x + 8, y, 42, 21, 0, 6,
                         L"Panel1"});
            label(L"LabelTo" + std::to_wstring(lower), L"～", group.x + 50, y + 3, 13, Centred);
            c.push_back({EditName(lower + 1), ControlKind::Edit, L"", group.x + 63, y, 42, 21, 0,
                         6, L"Panel1"});
        }
    }

    c.push_back({L"GroupBox5", ControlKind::GroupBox, L"変換色(&C)", colourGroupX, groupTop,
                 colourGroupWidth, 273, 0, 0, L"Panel1"});
    for (int k = 1; k <= 10; ++k)
        c.push_back({CheckBoxName(k), ControlKind::CheckBox, L"全色置換", colourGroupX + 8,
                     groupTop + rowPitch * k, 78, 21, 0, 0, L"Panel1"});

    c.push_back({L"GroupBox6", ControlKind::GroupBox, L"該当数", countGroupX, groupTop,
                 countGroupWidth, 273, 0, 0, L"Panel1"});
    for (int k = 1; k <= 10; ++k)
        c.push_back({CountName(k), ControlKind::Edit, L"", countGroupX + 8, groupTop + rowPitch * k,
                     44, 21, ReadOnly, 0, L"Panel1"});

    // What OK will do with the ranges as they stand, and the list of sizes.
    c.push_back({L"LabelSummary", ControlKind::Label, L"", 8, 213, 374, 40,
                 FollowWidth | StayAtBottom | MultiLine});
    c.push_back({L"Button5", ControlKind::Button, L"一覧 (&L)", 390, 218, 85, 28,
                 StayAtBottom | StayAtRight});

    c.push_back({L"LabelM", ControlKind::Label, L"", 0, 254, 483, 17,
                 Centred | FollowWidth | StayAtBottom});
    // The bottom bar, 41 pixels high.
    const int barY = 312 - 41 + 3;
    c.push_back({L"Button1", ControlKind::Button, L"ＯＫ (&Y)", 8, barY, 85, 35,
                 DefaultButton | StayAtBottom});
    c.push_back({L"Button2", ControlKind::Button, L"キャンセル (&N)", 105, barY, 130, 35,
                 CancelButton | StayAtBottom});
    c.push_back({L"Button3", ControlKind::Button, L"中間指定 (&M)", 247, barY, 108, 35,
                 StayAtBottom});
    c.push_back({L"Button4", ControlKind::Button, L"前後指定 (&P)", 367, barY, 108, 35,
                 StayAtBottom});
    return layout;
}

}  // namespace

std::wstring EditName(int n) { return L"Edit" + std::to_wstring(n); }
std::wstring CheckBoxName(int k) { return L"CheckBox" + std::to_wstring(k); }
std::wstring RangeEditName(int index) { return EditName(41 + index); }
std::wstring CountName(int k) { return L"Count" + std::to_wstring(k); }

TForm1::TForm1(TForm2& form2, std::u16string programFile)
    : TForm(Form1Layout()),
      form2_(form2),
      programFile_(programFile.empty() ? platform::ProgramPath() : std::move(programFile)) {
    SetDestroyOnClose(true);
}

void TForm1::FormShow() {
    ProgramFolder = platform::FolderOf(programFile_);
    DatFile = platform::ChangeExtension(programFile_, u".dat");
    OpenDatFile();
    SetControlText(L"LabelM", u"");
    OKflag = false;
    JG = std::make_unique<TJGdata>();
    TempFileRead = JG->OpenTempFile(ProgramFolder + exchangeFileName);
    JG->S_Init();
    // An unread selection must not be answered, or the host would replace
    // it with nothing; say so instead of pretending.
    if (!TempFileRead) SetControlText(L"LabelM", unreadableNotice);
    for (int k = 1; k <= 10; ++k) {
        const TJwwMojisyu& type = JG->Mojisyu[k];
        SetControlText(EditName(4 * k - 3), FloatToText(type.mw));
        SetControlText(EditName(4 * k - 2), FloatToText(type.mh));
        SetControlText(EditName(4 * k - 1), FloatToText(type.md));
        SetControlText(EditName(4 * k), IntToText(type.mc));
    }
    census_ = TempFileRead ? TakeCensus(*JG) : TSizeCensus{};
    for (int k = 1; k <= 10; ++k) SetChecked(CheckBoxName(k), Settings.JWCset[k - 1] != 0);
    ShowRangeTexts(RangeTextsOf(Settings.JWWset));
}

RangeTexts TForm1::ShownRangeTexts() const {
    RangeTexts texts;
    for (int i = 0; i < TRanges::Count; ++i) texts[i] = ControlText(RangeEditName(i));
    return texts;
}

void TForm1::ShowRangeTexts(const RangeTexts& texts) {
    fillingRanges_ = true;  // one recount for the 60 edits
    for (int i = 0; i < TRanges::Count; ++i) SetControlText(RangeEditName(i), texts[i]);
    fillingRanges_ = false;
    Recount();
}

void TForm1::ShownTicks(int (&JWCset)[10]) const {
    for (int k = 1; k <= 10; ++k) JWCset[k - 1] = Checked(CheckBoxName(k)) ? 1 : 0;
}

// Reads the edits and ticks as OK would, and counts over the census, never
// over the texts, so typing stays quick for any selection.
void TForm1::Recount() {
    if (fillingRanges_) return;
    const RangeTexts texts = ShownRangeTexts();
    int JWCset[10] = {};
    ShownTicks(JWCset);
    auto show = [this](const std::wstring& name, const std::u16string& text) {
        if (ControlText(name) != text) SetControlText(name, text);
    };
    std::u16string summary = BoundTroubleText(CheckRangeTexts(texts), texts);
    if (TempFileRead) {
        CountTypes(census_, RangesAsRead(texts), JWCset, count_);
        for (int k = 1; k <= 10; ++k) show(CountName(k), IntToText(count_.report.perType[k]));
        if (summary.empty()) summary = PreviewSummaryText(census_, count_.report);
    }
    show(L"LabelSummary", summary);
}

void TForm1::Button1Click() {
    int refused = ReadRangeTexts(ShownRangeTexts(), Settings.JWWset);
    if (refused >= 0) {
        MessageBeep(0xFFFF);
        FocusControl(RangeEditName(refused));
        return;
    }
    ShownTicks(Settings.JWCset);
    OKflag = true;
    Close();
}

void TForm1::Button2Click() {
    OKflag = false;
    Close();
}

void TForm1::Button3Click() {
    if (!JG) return;
    if (MessageBoxW(Handle(), midpointQuestion, ApplicationTitle, MB_ICONQUESTION | MB_YESNO) !=
        IDYES)
        return;
    ShowRangeTexts(MidpointPreset(*JG));
}

void TForm1::Button4Click() {
    if (!JG) return;
    if (!form2_.EditTolerances(Settings.Tolerances)) return;
    ShowRangeTexts(TolerancePreset(*JG, Settings.Tolerances));
}

void TForm1::Button5Click() {
    TSizeListForm list(census_, count_);
    if (list.Create(Handle())) list.ShowModal();
}

void TForm1::FormClose() {
    if (OKflag && JG) {
        SetControlText(L"LabelM", convertingNotice);
        RepaintNow(L"LabelM");  // the steps below do not return to the message loop
        if (TempFileRead) {
            AssignTextTypes();
            AnswerHost(*JG, ProgramFolder + exchangeFileName, true);
        }
        SaveDatFile();
    }
    JG.reset();
}

void TForm1::AssignTextTypes() {
    if (JG) ::AssignTextTypes(*JG, Settings.JWWset, Settings.JWCset);
}

void TForm1::OpenDatFile() {
    ReadSettingsFile(DatFile, Settings);
    // Sizes are kept at 96 DPI like every other size of the window, so the
    // file means the same on any display; places are screen positions.
    SetBounds(Settings.MainLeft, Settings.MainTop, MulDiv(Settings.MainWidth, Dpi(), 96),
              MulDiv(Settings.MainHeight, Dpi(), 96));
    form2_.SetPosition(Settings.DialogLeft, Settings.DialogTop);
}

void TForm1::SaveDatFile() {
    const RECT main = Bounds();
    const RECT dialog = form2_.Bounds();
    Settings.MainLeft = main.left;
    Settings.MainTop = main.top;
    Settings.MainWidth = MulDiv(main.right - main.left, 96, Dpi());
    Settings.MainHeight = MulDiv(main.bottom - main.top, 96, Dpi());
    Settings.DialogLeft = dialog.left;
    Settings.DialogTop = dialog.top;
    WriteSettingsFile(DatFile, Settings);
}

void TForm1::ControlClick(const std::wstring& name) {
    struct Handler {
        const wchar_t* name;
        void (TForm1::*click)();
    };
    static const Handler handlers[] = {
        {L"Button1", &TForm1::Button1Click},
        {L"Button2", &TForm1::Button2Click},
        {L"Button3", &TForm1::Button3Click},
        {L"Button4", &TForm1::Button4Click},
        {L"Button5", &TForm1::Button5Click},
    };
    for (const Handler& h : handlers)
        if (name == h.name) (this->*h.click)();
    if (name.starts_with(L"CheckBox")) Recount();
}

void TForm1::ControlChange(const std::wstring& name) {
    for (int i = 0; i < TRanges::Count; ++i)
        if (name == RangeEditName(i)) return Recount();
}
