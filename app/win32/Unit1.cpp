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

// A failed write leaves the host's file as it was, and so the drawing: the
// user must not take the closing window for a conversion.
std::wstring UnwrittenAnswerText(const std::u16string& path) {
    return L"変換した結果を次のファイルに書き込めませんでした。\n\n" + WideOf(path) +
           L"\n\n図面は元のままです。ファイルが読み取り専用になっていないか、"
           L"フォルダーに書き込めるかを確かめてから、もう一度実行してください。";
}

const int groupTop = 4;
const int rowPitch = 24;  // row k lies rowPitch * k below its group's top edge

// What the tips say that the short captions cannot.
const wchar_t* const widthTip = L"文字幅の範囲です。\n下限以上、上限未満の文字が当てはまります。";
const wchar_t* const heightTip = L"文字高の範囲です。\n下限以上、上限未満の文字が当てはまります。";
const wchar_t* const spacingTip = L"文字の間隔の範囲です。\n下限以上、上限以下の文字が当てはまります。";
const wchar_t* const anyColourTip =
    L"チェックすると、どの色の文字もこの文字種に変換し、文字種の色にします。\n"
    L"チェックしないと、この文字種と同じ色の文字だけを変換します。";

struct RangeGroup {
    const wchar_t* caption;
    int x;
    RangeKind kind;
    const wchar_t* tip;
};
const RangeGroup rangeGroups[3] = {
    {L"横　変換範囲(&W)", 259, RangeKind::Width, widthTip},
    {L"縦　変換範囲(&H)", 372, RangeKind::Height, heightTip},
    {L"間隔変換範囲(&D)", 485, RangeKind::Spacing, spacingTip},
};
// The range edits follow the text type group's Edit1..Edit40, in the order
// of the bounds in TRanges.
const int firstRangeEdit = 41;
const int rangeGroupWidth = 113, groupHeight = 273;
const int typeGroupX = 1, typeGroupWidth = 257;
const int colourGroupX = 598, colourGroupWidth = 89;
const int countGroupX = 688, countGroupWidth = 60;
const int contentWidth = countGroupX + countGroupWidth, contentHeight = 281;

// The headings above the first row and the row captions left of the first
// column stay in sight while the rows scroll under them.
const int headingBand = groupTop + rowPitch;
const int captionBand = typeGroupX + 65;

// Columns of the text type group: width, height, spacing, colour number.
struct TypeColumn {
    const wchar_t* heading;
    int x, w, maxLength;
};
const TypeColumn typeColumns[4] = {
    {L"横", 66, 44, 6}, {L"縦", 112, 44, 6}, {L"間隔", 158, 44, 6}, {L"色No.", 204, 40, 3}};

// Around the scroll box: the two lines above it, and below it the summary,
// the status line and the bottom bar of 41 pixels.
const int boxTop = 40, boxEdges = 4;
const int belowBox = 40 + 3 + 17 + 1 + 41;
const int clientWidth = contentWidth + boxEdges;
const int clientHeight = boxTop + contentHeight + boxEdges + belowBox;
// The least that keeps the title, the buttons, the headings and one row in
// sight, the box's scroll bar included.
const int minClientWidth = 483;
const int minClientHeight = boxTop + headingBand + rowPitch + boxEdges + 20 + belowBox;

// Creation order is Tab order: the range groups width, height, spacing, the
// colour group, then the buttons; within a group row by row, lower first.
// The text type group and the counts are read-only and Tab skips them. A
// group's frame is drawn in each panel it reaches, its caption in the
// heading band; a group's mnemonic leads to the first control after its
// captioned frame here.
FormLayout Form1Layout() {
    FormLayout layout{ApplicationTitle, clientWidth, clientHeight, FormBorder::Sizable, true, {},
                      minClientWidth, minClientHeight};
    auto& c = layout.controls;
    auto inPanel = [&c](const wchar_t* panel, const std::wstring& name, ControlKind kind,
                        const std::wstring& text, int x, int y, int w, int h, unsigned flags = 0,
                        int maxLength = 0) {
        c.push_back({name, kind, text, x, y, w, h, flags, maxLength, panel});
    };
    auto group = [&](const wchar_t* panel, const std::wstring& name, const std::wstring& caption,
                     int x, int w, const wchar_t* tip = L"") {
        inPanel(panel, name, ControlKind::GroupBox, caption, x, groupTop, w, groupHeight);
        c.back().tip = tip;
    };
    auto rowY = [](int k) { return groupTop + rowPitch * k; };

    c.push_back({L"Label1", ControlKind::Label,
                 L"◆この外部変形アプリケーションは、選択した任意サイズの文字を", 8, 4,
                 clientWidth - 16, 17, FollowWidth});
    c.push_back({L"Label2", ControlKind::Label,
                 L"　文字種１～10の文字に変換するものです。（横・縦：以上～未満指定）", 8, 21,
                 clientWidth - 16, 17, FollowWidth});
    c.push_back({L"ScrollBox1", ControlKind::ScrollBox, L"", 0, boxTop, clientWidth,
                 contentHeight + boxEdges, FollowWidth | FollowHeight});
    // Topmost first: the corner, the headings, the row captions, the rows.
    const wchar_t* const corner = L"PanelCorner";
    const wchar_t* const headings = L"PanelHeadings";
    const wchar_t* const captions = L"PanelCaptions";
    const wchar_t* const rows = L"Panel1";
    auto panel = [&c](const wchar_t* name, int w, int h, unsigned frozen) {
        c.push_back({name, ControlKind::Panel, L"", 0, 0, w, h, frozen, 0, L"ScrollBox1"});
    };
    panel(corner, captionBand, headingBand, FrozenTop | FrozenLeft);
    panel(headings, contentWidth, headingBand, FrozenTop);
    panel(captions, captionBand, contentHeight, FrozenLeft);
    panel(rows, contentWidth, contentHeight, 0);

    group(corner, L"GroupBox1Corner", L"文字設定", typeGroupX, typeGroupWidth);
    group(headings, L"GroupBox1", L"文字設定", typeGroupX, typeGroupWidth);
    for (int i = 0; i < 4; ++i)
        inPanel(headings, L"LabelHead" + std::to_wstring(i + 1), ControlKind::Label,
                typeColumns[i].heading, typeGroupX + typeColumns[i].x, groupTop + 9,
                typeColumns[i].w, 15, Centred);
    group(captions, L"GroupBox1Captions", L"", typeGroupX, typeGroupWidth);
    for (int k = 1; k <= 10; ++k)
        inPanel(captions, L"LabelType" + std::to_wstring(k), ControlKind::Label,
                WideOf(TextTypeCaption(k)), typeGroupX + 8, rowY(k) + 3, 56, 17);
    group(rows, L"GroupBox1Rows", L"", typeGroupX, typeGroupWidth);
    for (int k = 1; k <= 10; ++k)
        for (int i = 0; i < 4; ++i)
            inPanel(rows, EditName(4 * k - 3 + i), ControlKind::Edit, L"",
                    typeGroupX + typeColumns[i].x, rowY(k), typeColumns[i].w, 21, ReadOnly,
                    typeColumns[i].maxLength);

    for (int g = 0; g < 3; ++g) {
        const RangeGroup& r = rangeGroups[g];
        const std::wstring name = L"GroupBox" + std::to_wstring(g + 2);
        group(headings, name, r.caption, r.x, rangeGroupWidth, r.tip);
        group(rows, name + L"Rows", L"", r.x, rangeGroupWidth, r.tip);
        for (int k = 1; k <= 10; ++k) {
            const int lower = BoundIndex({r.kind, k, false}), upper = BoundIndex({r.kind, k, true});
            inPanel(rows, RangeEditName(lower), ControlKind::Edit, L"", r.x + 8, rowY(k), 42, 21, 0,
                    6);
            inPanel(rows, L"LabelTo" + std::to_wstring(firstRangeEdit + lower), ControlKind::Label,
                    L"～", r.x + 50, rowY(k) + 3, 13, 17, Centred);
            inPanel(rows, RangeEditName(upper), ControlKind::Edit, L"", r.x + 63, rowY(k), 42, 21,
                    0, 6);
        }
    }

    group(headings, L"GroupBox5", L"変換色(&C)", colourGroupX, colourGroupWidth);
    group(rows, L"GroupBox5Rows", L"", colourGroupX, colourGroupWidth);
    for (int k = 1; k <= 10; ++k) {
        inPanel(rows, CheckBoxName(k), ControlKind::CheckBox, L"全色置換", colourGroupX + 8,
                rowY(k), 78, 21);
        c.back().tip = anyColourTip;
    }

    group(headings, L"GroupBox6", L"該当数", countGroupX, countGroupWidth);
    group(rows, L"GroupBox6Rows", L"", countGroupX, countGroupWidth);
    for (int k = 1; k <= 10; ++k)
        inPanel(rows, CountName(k), ControlKind::Edit, L"", countGroupX + 8, rowY(k), 44, 21,
                ReadOnly);

    // What OK will do with the ranges as they stand, and the list of sizes.
    const int summaryY = boxTop + contentHeight + boxEdges + 3;
    c.push_back({L"LabelSummary", ControlKind::Label, L"", 8, summaryY, clientWidth - 109, 40,
                 FollowWidth | StayAtBottom | MultiLine});
    c.push_back({L"Button5", ControlKind::Button, L"一覧 (&L)", clientWidth - 93, summaryY + 5,
                 85, 28, StayAtBottom | StayAtRight});

    c.push_back({L"LabelM", ControlKind::Label, L"", 0, summaryY + 41, clientWidth, 17,
                 Centred | FollowWidth | StayAtBottom});
    // The bottom bar, 41 pixels high.
    const int barY = clientHeight - 41 + 3;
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
std::wstring RangeEditName(int index) { return EditName(firstRangeEdit + index); }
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
    // it with nothing; say so instead of pretending. The presets would
    // compute from stand-in types and overwrite the saved ranges.
    if (!TempFileRead) SetControlText(L"LabelM", unreadableNotice);
    SetEnabled(L"Button3", TempFileRead);
    SetEnabled(L"Button4", TempFileRead);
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
    if (!JG || !TempFileRead) return;
    if (MessageBoxW(Handle(), midpointQuestion, ApplicationTitle, MB_ICONQUESTION | MB_YESNO) !=
        IDYES)
        return;
    ShowRangeTexts(MidpointPreset(*JG));
}

void TForm1::Button4Click() {
    if (!JG || !TempFileRead) return;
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
        bool answered = true;
        if (TempFileRead) {
            TextTypeReport report;
            answered = RunOkSequence(*JG, Settings.JWWset, Settings.JWCset,
                                     ProgramFolder + exchangeFileName, true, report);
        }
        SaveDatFile();
        if (!answered) {
            SetControlText(L"LabelM", u"");
            MessageBoxW(Handle(), UnwrittenAnswerText(ProgramFolder + exchangeFileName).c_str(),
                        ApplicationTitle, MB_ICONWARNING | MB_OK);
        }
    }
    JG.reset();
}

void TForm1::OpenDatFile() {
    const bool read = ReadSettingsFile(DatFile, Settings);
    // Sizes are kept at 96 DPI like every other size of the window, so the
    // file means the same on any display; places are screen positions. A
    // size too small to use (a first start, a damaged file) is the size
    // that shows the whole window.
    const SIZE first = DesignSize(), least = MinimumSize();
    int width = MulDiv(Settings.MainWidth, Dpi(), 96), height = MulDiv(Settings.MainHeight, Dpi(), 96);
    if (width < least.cx) width = first.cx;
    if (height < least.cy) height = first.cy;
    SetBounds(Settings.MainLeft, Settings.MainTop, width, height);
    if (read) KeepTitleBarOnScreen();
    else PlaceOnPrimaryScreen(Settings.MainLeft, Settings.MainTop);
    form2_.SetPosition(Settings.DialogLeft, Settings.DialogTop);
    form2_.KeepTitleBarOnScreen();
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
