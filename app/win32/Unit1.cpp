#include "app/win32/Unit1.h"

#include <algorithm>

#include "app/BoundText.h"
#include "app/CountText.h"
#include "app/OkSequence.h"
#include "app/PreviewSummary.h"
#include "app/SizeAssignment.h"
#include "app/TextTypeRule.h"
#include "app/win32/Screens.h"
#include "app/win32/SizeListForm.h"
#include "app/win32/WindowBasics.h"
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

// While a box of the main window waits for an answer, so does the list:
// it must not change the ranges under a question about them.
class TWaitingWindow {
public:
    explicit TWaitingWindow(HWND hwnd) : hwnd_(hwnd && IsWindowEnabled(hwnd) ? hwnd : nullptr) {
        if (hwnd_) EnableWindow(hwnd_, FALSE);
    }
    ~TWaitingWindow() {
        if (hwnd_) EnableWindow(hwnd_, TRUE);
    }
    TWaitingWindow(const TWaitingWindow&) = delete;
    TWaitingWindow& operator=(const TWaitingWindow&) = delete;

private:
    HWND hwnd_;
};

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
    RangeKind kind;
    const wchar_t* tip;
};
const RangeGroup rangeGroups[3] = {
    {L"横　変換範囲(&W)", RangeKind::Width, widthTip},
    {L"縦　変換範囲(&H)", RangeKind::Height, heightTip},
    {L"間隔変換範囲(&D)", RangeKind::Spacing, spacingTip},
};
// The range edits follow the text type group's Edit1..Edit40, in the order
// of the bounds in TRanges.
const int firstRangeEdit = 41;
const int groupHeight = 273, contentHeight = 281;
const int typeGroupX = 1;
const int groupInset = 6;  // from a group's edge to its boxes
const int toWidth = 13;    // the "～" between a range's two boxes
const int tickWidth = 72;  // "全色置換" beside its box

// Characters each box shows whole: a bound as typed (kBoundBoxChars), and
// the most a count of texts takes (999,999). The boxes are as wide as that
// many of a number's widest character in the box's font at the window's DPI.
const int countChars = 7;

// The headings above the first row and the row captions left of the first
// column stay in sight while the rows scroll under them.
const int headingBand = groupTop + rowPitch;
const int captionBand = typeGroupX + 65;

// Columns of the text type group: width, height, spacing, colour number. A
// column is as wide as its box must be, and never narrower than its heading.
struct TypeColumn {
    const wchar_t* heading;
    int headingWidth, maxLength;
};
const TypeColumn typeColumns[4] = {
    {L"横", 44, 6}, {L"縦", 44, 6}, {L"間隔", 44, 6}, {L"色No.", 40, 3}};
const int typeColumnsX = captionBand + 1, typeColumnGap = 2;

// Around the scroll box: the two lines above it, and below it the summary,
// the status line and the bottom bar of 41 pixels.
const int boxTop = 40, boxEdges = 4;
const int belowBox = 40 + 3 + 17 + 1 + 41;
const int clientHeight = boxTop + contentHeight + boxEdges + belowBox;
// The least that keeps the title, the buttons, the headings and one row in
// sight, the box's scroll bar included.
const int minClientWidth = 483;
const int minClientHeight = boxTop + headingBand + rowPitch + boxEdges + 20 + belowBox;

// Where the groups stand side by side, each as wide as its boxes make it.
struct GroupColumns {
    int typeX[4], typeWidth[4];
    int typeGroupWidth;
    int boundWidth, rangeX[3], rangeGroupWidth;
    int colourX, colourGroupWidth;
    int countX, countWidth, countGroupWidth;
    int contentWidth;
};

GroupColumns MeasuredColumns(const TTextMeasure& m) {
    GroupColumns g{};
    int x = typeColumnsX;
    for (int i = 0; i < 4; ++i) {
        g.typeX[i] = x;
        g.typeWidth[i] = std::max(m.NumberBoxWidth(typeColumns[i].maxLength), typeColumns[i].headingWidth);
        x += g.typeWidth[i] + typeColumnGap;
    }
    g.typeGroupWidth = x - typeColumnGap + groupInset - typeGroupX;
    g.boundWidth = m.NumberBoxWidth(kBoundBoxChars);
    g.rangeGroupWidth = groupInset + g.boundWidth + toWidth + g.boundWidth + groupInset;
    x = typeGroupX + g.typeGroupWidth + 1;
    for (int r = 0; r < 3; ++r) {
        g.rangeX[r] = x;
        x += g.rangeGroupWidth + 1;
    }
    g.colourX = x;
    g.colourGroupWidth = groupInset + tickWidth + groupInset;
    g.countX = g.colourX + g.colourGroupWidth + 1;
    g.countWidth = m.NumberBoxWidth(countChars);
    g.countGroupWidth = groupInset + g.countWidth + groupInset;
    g.contentWidth = g.countX + g.countGroupWidth;
    return g;
}

// Creation order is Tab order: the range groups width, height, spacing, the
// colour group, then the buttons; within a group row by row, lower first.
// The text type group and the counts are read-only and Tab skips them. A
// group's frame is drawn in each panel it reaches, its caption in the
// heading band; a group's mnemonic leads to the first control after its
// captioned frame here.
FormLayout Form1Layout(const TTextMeasure& measure) {
    const GroupColumns g = MeasuredColumns(measure);
    const int contentWidth = g.contentWidth;
    const int clientWidth = contentWidth + boxEdges;
    FormLayout layout{ApplicationTitle, clientWidth, clientHeight, FormBorder::Sizable, {},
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

    group(corner, L"GroupBox1Corner", L"文字設定", typeGroupX, g.typeGroupWidth);
    group(headings, L"GroupBox1", L"文字設定", typeGroupX, g.typeGroupWidth);
    for (int i = 0; i < 4; ++i)
        inPanel(headings, L"LabelHead" + std::to_wstring(i + 1), ControlKind::Label,
                typeColumns[i].heading, typeGroupX + g.typeX[i], groupTop + 9, g.typeWidth[i], 15,
                Centred);
    group(captions, L"GroupBox1Captions", L"", typeGroupX, g.typeGroupWidth);
    for (int k = 1; k <= 10; ++k)
        inPanel(captions, L"LabelType" + std::to_wstring(k), ControlKind::Label,
                WideOf(TextTypeCaption(k)), typeGroupX + 8, rowY(k) + 3, 56, 17);
    group(rows, L"GroupBox1Rows", L"", typeGroupX, g.typeGroupWidth);
    for (int k = 1; k <= 10; ++k)
        for (int i = 0; i < 4; ++i)
            inPanel(rows, EditName(4 * k - 3 + i), ControlKind::Edit, L"", typeGroupX + g.typeX[i],
                    rowY(k), g.typeWidth[i], 21, ReadOnly, typeColumns[i].maxLength);

    for (int r = 0; r < 3; ++r) {
        const RangeGroup& range = rangeGroups[r];
        const int x = g.rangeX[r], lowerX = x + groupInset, upperX = lowerX + g.boundWidth + toWidth;
        const std::wstring name = L"GroupBox" + std::to_wstring(r + 2);
        group(headings, name, range.caption, x, g.rangeGroupWidth, range.tip);
        group(rows, name + L"Rows", L"", x, g.rangeGroupWidth, range.tip);
        for (int k = 1; k <= 10; ++k) {
            const int lower = BoundIndex({range.kind, k, false});
            const int upper = BoundIndex({range.kind, k, true});
            inPanel(rows, RangeEditName(lower), ControlKind::Edit, L"", lowerX, rowY(k),
                    g.boundWidth, 21, 0, kBoundBoxChars);
            inPanel(rows, L"LabelTo" + std::to_wstring(firstRangeEdit + lower), ControlKind::Label,
                    L"～", lowerX + g.boundWidth, rowY(k) + 3, toWidth, 17, Centred);
            inPanel(rows, RangeEditName(upper), ControlKind::Edit, L"", upperX, rowY(k),
                    g.boundWidth, 21, 0, kBoundBoxChars);
        }
    }

    group(headings, L"GroupBox5", L"変換色(&C)", g.colourX, g.colourGroupWidth);
    group(rows, L"GroupBox5Rows", L"", g.colourX, g.colourGroupWidth);
    for (int k = 1; k <= 10; ++k) {
        inPanel(rows, CheckBoxName(k), ControlKind::CheckBox, L"全色置換", g.colourX + groupInset,
                rowY(k), tickWidth, 21);
        c.back().tip = anyColourTip;
    }

    group(headings, L"GroupBox6", L"該当数", g.countX, g.countGroupWidth);
    group(rows, L"GroupBox6Rows", L"", g.countX, g.countGroupWidth);
    for (int k = 1; k <= 10; ++k)
        inPanel(rows, CountName(k), ControlKind::Edit, L"", g.countX + groupInset, rowY(k),
                g.countWidth, 21, ReadOnly);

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
    : TForm(LayoutMaker(Form1Layout)),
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
    // compute from stand-in types and overwrite the saved ranges, and the
    // list would say there is nothing where nothing was read.
    if (!TempFileRead) SetControlText(L"LabelM", unreadableNotice);
    for (const wchar_t* needsSelection : {L"Button3", L"Button4", L"Button5"})
        SetEnabled(needsSelection, TempFileRead);
    for (int k = 1; k <= 10; ++k) {
        const TJwwMojisyu& type = JG->Mojisyu[k];
        SetControlText(EditName(4 * k - 3), FloatToText(type.mw));
        SetControlText(EditName(4 * k - 2), FloatToText(type.mh));
        SetControlText(EditName(4 * k - 1), FloatToText(type.md));
        SetControlText(EditName(4 * k), IntToText(type.mc));
    }
    census_ = TempFileRead ? TakeCensus(*JG) : TSizeCensus{};
    TRangeState opened;
    opened.texts = RangeTextsOf(Settings.JWWset);
    for (int k = 1; k <= 10; ++k) opened.JWCset[k - 1] = Settings.JWCset[k - 1] != 0 ? 1 : 0;
    ShowState(opened);
    history_ = TRangeHistory(opened);
}

// The list reopens where it was when the last OK closed the window, behind
// the main window's focus.
void TForm1::FormShown() {
    if (listState_.Open) OpenSizeList(false);
}

RangeTexts TForm1::ShownRangeTexts() const {
    RangeTexts texts;
    for (int i = 0; i < TRanges::Count; ++i) texts[i] = ControlText(RangeEditName(i));
    return texts;
}

void TForm1::ShownTicks(int (&JWCset)[10]) const {
    for (int k = 1; k <= 10; ++k) JWCset[k - 1] = Checked(CheckBoxName(k)) ? 1 : 0;
}

TRangeState TForm1::ShownState() const {
    TRangeState state;
    state.texts = ShownRangeTexts();
    ShownTicks(state.JWCset);
    return state;
}

void TForm1::ShowState(const TRangeState& state) {
    fillingRanges_ = true;  // one recount for the 60 edits
    for (int i = 0; i < TRanges::Count; ++i)
        if (ControlText(RangeEditName(i)) != state.texts[i]) SetControlText(RangeEditName(i), state.texts[i]);
    for (int k = 1; k <= 10; ++k) SetChecked(CheckBoxName(k), state.JWCset[k - 1] != 0);
    fillingRanges_ = false;
    Recount();
}

void TForm1::ChangeTo(const TRangeState& state, const std::u16string& notice) {
    ShowState(state);
    history_.Record(state);
    if (list_) list_->ShowNotice(notice);
}

void TForm1::Changed() {
    if (list_) list_->ShowNotice(u"");
}

void TForm1::Undo() {
    ShowState(history_.Undo());
    Changed();
}

void TForm1::Redo() {
    ShowState(history_.Redo());
    Changed();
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
    const TBoundCheck check = CheckRangeTexts(texts);
    // While OK would refuse a bound it converts nothing: no count may say
    // otherwise, and the summary names the bound.
    countsHold_ = TempFileRead && check.trouble != BoundTrouble::Refused;
    if (TempFileRead) {
        CountTypes(census_, RangesAsRead(texts), JWCset, count_);
        for (int k = 1; k <= 10; ++k)
            show(CountName(k), countsHold_ ? CountText(count_.report.perType[k]) : u"－");
    }
    show(L"LabelSummary", SummaryText(check, texts, census_, TempFileRead ? &count_.report : nullptr));
    if (list_) list_->Follow(countsHold_);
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
    {
        TWaitingWindow listWaits(list_ ? list_->Handle() : nullptr);
        if (MessageBoxW(Handle(), midpointQuestion, ApplicationTitle, MB_ICONQUESTION | MB_YESNO) !=
            IDYES)
            return;
    }
    TRangeState state = ShownState();
    state.texts = MidpointPreset(*JG);
    ChangeTo(state);
}

void TForm1::Button4Click() {
    if (!JG || !TempFileRead) return;
    {
        TWaitingWindow listWaits(list_ ? list_->Handle() : nullptr);
        if (!form2_.EditTolerances(Settings.Tolerances)) return;
    }
    TRangeState state = ShownState();
    state.texts = TolerancePreset(*JG, Settings.Tolerances);
    ChangeTo(state);
}

void TForm1::Button5Click() { OpenSizeList(true); }

void TForm1::OpenSizeList(bool activate) {
    if (!TempFileRead) return;
    if (!list_) {
        TSizeListActions actions;
        actions.assign = [this](const std::vector<int>& entries, int k) { AssignSizesToType(entries, k); };
        actions.undo = [this](bool redo) { redo ? Redo() : Undo(); };
        actions.canUndo = [this](bool redo) { return redo ? CanRedo() : CanUndo(); };
        actions.toMain = [this] { Activate(); };
        list_ = std::make_unique<TSizeListForm>(census_, count_, std::move(actions));
        if (!list_->Create(Handle())) {
            list_.reset();
            return;
        }
    }
    list_->Follow(countsHold_);
    list_->Open(listState_, activate);
}

// The type's ranges grow to take the rows, and its 全色置換 is ticked for
// another colour; the list says what OK will then do. A refusal changes
// nothing and says why.
void TForm1::AssignSizesToType(const std::vector<int>& entries, int k) {
    TRangeState before = ShownState();
    const TAssignment a = AssignSizes(census_, before.texts, before.JWCset, entries, k);
    if (!a.refusal.empty()) {
        MessageBeep(0xFFFF);
        if (list_) list_->ShowNotice(AssignmentNoticeText(a));
        return;
    }
    TRangeState after;
    after.texts = a.texts;
    std::copy(std::begin(a.JWCset), std::end(a.JWCset), after.JWCset);
    ChangeTo(after, AssignmentNoticeText(a));
}

void TForm1::FormClose() {
    if (list_) listState_ = list_->State(listState_);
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
    if (list_) list_->Close();
    JG.reset();
}

void TForm1::OpenDatFile() {
    ReadSizeListState(SizeListStateFile(programFile_), listState_);
    const bool read = ReadSettingsFile(DatFile, Settings);
    // Sizes are kept at 96 DPI like every other size of the window, so the
    // file means the same on any display; places are screen positions, and
    // a first start's are from the main monitor's work area. A size too
    // small to use (a first start, a damaged file) is the size that shows
    // the whole window; on a screen too small for that, the side that keeps
    // its length takes the scroll bar the other brings.
    const POINT at = read ? POINT{Settings.MainLeft, Settings.MainTop}
                          : OnPrimaryWorkArea(Settings.MainLeft, Settings.MainTop);
    const SIZE first = DesignSize(), least = MinimumSize();
    const RECT firstAt{at.x, at.y, at.x + first.cx, at.y + first.cy};
    const int bar = ScrollBarWidth(Dpi());
    const TScreenSize whole =
        WithRoomForScrollBars({first.cx, first.cy}, NearestWorkArea(firstAt), {bar, bar});
    int width = MulDiv(Settings.MainWidth, Dpi(), 96), height = MulDiv(Settings.MainHeight, Dpi(), 96);
    if (width < least.cx) width = whole.width;
    if (height < least.cy) height = whole.height;
    SetBounds(at.x, at.y, width, height);
    FitToWorkArea();
    form2_.SetPosition(Settings.DialogLeft, Settings.DialogTop);
    form2_.FitToWorkArea();
}

void TForm1::SaveDatFile() {
    // A maximised window comes back to its own size; that is the one kept.
    const RECT main = RestoredBounds();
    const RECT dialog = form2_.Bounds();
    Settings.MainLeft = main.left;
    Settings.MainTop = main.top;
    Settings.MainWidth = MulDiv(main.right - main.left, 96, Dpi());
    Settings.MainHeight = MulDiv(main.bottom - main.top, 96, Dpi());
    Settings.DialogLeft = dialog.left;
    Settings.DialogTop = dialog.top;
    WriteSettingsFile(DatFile, Settings);
    // The list's place and order are kept as the main window's are: by OK.
    WriteSizeListState(SizeListStateFile(programFile_), listState_);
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
    if (name.starts_with(L"CheckBox")) {
        history_.Record(ShownState());
        Changed();
        Recount();
    }
}

void TForm1::ControlChange(const std::wstring& name) {
    for (int i = 0; i < TRanges::Count; ++i) {
        if (name != RangeEditName(i)) continue;
        if (!fillingRanges_) {
            history_.RecordTyping(ShownState(), i);
            Changed();
        }
        return Recount();
    }
}

// A bound typed with the input method on shows in half-width once the user
// leaves it, so that the settings file keeps half-width text too.
void TForm1::ControlExit(const std::wstring& name) {
    for (int i = 0; i < TRanges::Count; ++i) {
        if (name != RangeEditName(i)) continue;
        const std::u16string typed = ControlText(name);
        const std::u16string shown = HalfWidthBoundText(typed);
        if (shown != typed) SetControlText(name, shown);
        history_.CloseTyping();
        return;
    }
}

// Alt+F6 goes to the list and back, as between a program's window and its
// find box.
bool TForm1::ShortcutKey(const MSG& msg) {
    if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F6) {
        if (list_ && list_->Showing()) list_->Activate();
        return true;
    }
    return TForm::ShortcutKey(msg);
}
