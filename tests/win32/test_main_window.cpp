// The real main window and tolerance dialog, driven with messages in this
// process: edits filled, buttons clicked, keys posted, the confirmation box
// and the modal dialog answered from a thread timer.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/OkSequence.h"
#include "app/RangePresets.h"
#include "app/SettingsFile.h"
#include "app/SizeCensus.h"
#include "app/win32/FormLayer.h"
#include "app/win32/Unit1.h"
#include "app/win32/Unit2.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/HostHeader.h"
#include "tests/support/TestSupport.h"

namespace {

// Text types as the host reports them (widths 2..10, type 3: 3 x 3, spacing
// 0.5, colour 2), a line, and two arbitrary-size texts: the first fits type 3
// with its colour, the second only when type 5 takes any colour.
const std::string exchangeInput =
    "\xEF\xBB\xBF" + HostHeader() +
    "lg0\r\n"
    "ly0\r\n"
    "lc2\r\n"
    "lt1\r\n"
    "cn2\r\n"
    "cn\"$<ＭＳ ゴシック>\r\n"
    "#\r\n"
    " -5000 0 5000 0\r\n"
    "cn0 3.1 3.2 0.5 2\r\n"
    "ch 0 0 1 0 \"三番へ\r\n"
    "cn0 5.2 5.1 0.5 7\r\n"
    "ch 0 10 1 0 \"五番へ\r\n";

const std::u16string exchangeName = u"JWC_TEMP.TXT";
const std::u16string settingsName = u"k417.dat";

// Ranges that take the first text into type 3 and the second into type 5.
TK417Settings RangeSettings() {
    TK417Settings s;
    s.MainLeft = 100, s.MainTop = 120, s.MainWidth = 600, s.MainHeight = 420;
    s.DialogLeft = 130, s.DialogTop = 140;
    s.Tolerances = {0.25, 0.5, 0.75};
    SetRangesAround(s.JWWset, 3, 3);
    SetRangesAround(s.JWWset, 5, 5);
    s.JWCset[5 - 1] = 1;
    return s;
}

// What OK must write, from the shared sequence on the same input.
std::string ExpectedAnswer(const std::u16string& folder, const TK417Settings& s) {
    std::u16string input = folder + u"expected-input.txt";
    std::u16string output = folder + u"expected-output.txt";
    WriteBytes(input, exchangeInput);
    TJGdata jg;
    EXPECT_TRUE(jg.OpenTempFile(input));
    jg.S_Init();
    TextTypeReport report;
    EXPECT_TRUE(RunOkSequence(jg, s.JWWset, s.JWCset, output, true, report));
    EXPECT_EQ(report.converted, 2);
    return ReadBytes(output);
}

HWND FindThreadDialog() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            wchar_t cls[16] = {};
            GetClassNameW(hwnd, cls, 16);
            if (IsWindowVisible(hwnd) && lstrcmpW(cls, L"#32770") == 0) {
                *reinterpret_cast<HWND*>(lp) = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::u16string WindowText(HWND hwnd) {
    wchar_t buffer[512] = {};
    GetWindowTextW(hwnd, buffer, 512);
    return TextOf(buffer);
}

// Calls step from a thread timer, so from inside whatever modal loop the
// code under test runs, until step says it is done. A modal that never
// ends would hang the run: after a few seconds the watchdog fails the test
// and gets out through onGiveUp.
class WhileModal {
public:
    WhileModal(std::function<bool()> step, std::function<void()> onGiveUp) {
        current_ = this;
        step_ = std::move(step);
        giveUp_ = std::move(onGiveUp);
        timer_ = SetTimer(nullptr, 0, 20, Tick);
    }
    ~WhileModal() {
        KillTimer(nullptr, timer_);
        current_ = nullptr;
    }
    bool Done() const { return done_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        WhileModal* self = current_;
        if (!self || self->done_) return;
        if (self->step_()) {
            self->done_ = true;
        } else if (++self->ticks_ > 250) {
            self->done_ = true;
            ADD_FAILURE() << "the modal step never finished";
            self->giveUp_();
        }
    }
    static inline WhileModal* current_ = nullptr;
    std::function<bool()> step_;
    std::function<void()> giveUp_;
    UINT_PTR timer_ = 0;
    int ticks_ = 0;
    bool done_ = false;
};

void PostKey(HWND target, WPARAM key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

// One run of the program's windows over a scratch folder.
struct Session {
    explicit Session(const std::u16string& folder) : form1(form2, folder + u"k417.exe") {
        EXPECT_TRUE(form1.Create(nullptr));
        EXPECT_TRUE(form2.Create(form1.Handle()));
        form1.Show();
        PumpPendingMessages();
    }
    ~Session() { PumpPendingMessages(); }

    HWND Control(const std::wstring& name) const { return form1.FindControl(name); }
    std::u16string Text(const std::wstring& name) const { return form1.ControlText(name); }
    void SetEdit(int n, const std::u16string& text) {
        SetWindowTextW(Control(EditName(n)), WideOf(text).c_str());
    }
    void Click(const std::wstring& name) {
        SendMessageW(Control(name), BM_CLICK, 0, 0);
        PumpPendingMessages();
    }
    // Keys go where the user's keys go: to the control with the focus.
    void Key(WPARAM key) {
        PostKey(GetFocus(), key);
        PumpPendingMessages();
    }
    bool Open() const { return form1.Handle() && IsWindowVisible(form1.Handle()); }
    std::vector<std::u16string> RangeEdits() const {
        std::vector<std::u16string> texts;
        for (int n = 41; n <= 100; ++n) texts.push_back(Text(EditName(n)));
        return texts;
    }
    // The ten counts of "該当数", joined: "1 0 0 ...".
    std::string Counts() const {
        std::string counts;
        for (int k = 1; k <= 10; ++k) counts += (k > 1 ? " " : "") + Utf8(Text(CountName(k)));
        return counts;
    }
    std::u16string Summary() const { return Text(L"LabelSummary"); }

    TForm2 form2;
    TForm1 form1;
};

class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        folder = ScratchFolder(std::string("gui-") +
                               testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void WriteInputs(const TK417Settings& s) {
        WriteBytes(folder + exchangeName, exchangeInput);
        ASSERT_TRUE(WriteSettingsFile(folder + settingsName, s));
    }
    std::u16string folder;
};

std::vector<std::u16string> Lines(const std::string& bytes) {
    std::vector<std::u16string> lines;
    std::u16string text = U(bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes);
    size_t start = 0;
    for (size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Settings for a window much smaller than its content: both bars show.
TK417Settings SmallWindow() {
    TK417Settings s;
    s.MainWidth = 500, s.MainHeight = 300;
    return s;
}

RECT ScreenRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

RECT ScreenClientRect(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

RECT WorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// The part of the scroll box the rows scroll through: its view less the
// frozen headings above and row captions left of it.
RECT RowsView(const Session& w) {
    RECT view = ScreenClientRect(w.Control(L"ScrollBox1"));
    const RECT corner = ScreenRect(w.Control(L"PanelCorner"));
    view.left += corner.right - corner.left;
    view.top += corner.bottom - corner.top;
    return view;
}

std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM lp) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

TEST_F(MainWindow, ShowFillsTextTypesRangesFlagsAndWindowPlaces) {
    TK417Settings s = RangeSettings();
    WriteInputs(s);
    Session w(folder);

    EXPECT_EQ(w.Text(L"Edit9"), u"3");     // type 3 width
    EXPECT_EQ(w.Text(L"Edit10"), u"3");    // height
    EXPECT_EQ(w.Text(L"Edit11"), u"0.5");  // spacing
    EXPECT_EQ(w.Text(L"Edit12"), u"2");    // colour number
    EXPECT_EQ(w.Text(L"Edit37"), u"10");
    EXPECT_EQ(w.Text(L"Edit40"), u"5");
    const RangeTexts shown = RangeTextsOf(s.JWWset);
    EXPECT_EQ(w.RangeEdits(), std::vector<std::u16string>(shown.begin(), shown.end()));
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w.form1.Checked(CheckBoxName(k)), k == 5);
    }
    EXPECT_EQ(w.Text(L"LabelM"), u"");
    EXPECT_FALSE(w.form1.OKflag);

    RECT main = w.form1.Bounds(), dialog = w.form2.Bounds();
    EXPECT_EQ(main.left, 100);
    EXPECT_EQ(main.top, 120);
    EXPECT_EQ(main.right - main.left, 600);
    EXPECT_EQ(main.bottom - main.top, 420);
    EXPECT_EQ(dialog.left, 130);
    EXPECT_EQ(dialog.top, 140);
    EXPECT_EQ(w.form1.Settings.Tolerances.S_P2, 0.5);
    EXPECT_FALSE(w.form2.Showing());
}

// A first start shows every control whole, without scroll bars, on the
// work area; the first OK keeps that size.
TEST_F(MainWindow, FirstStartShowsTheWholeWindowWithoutScrollBars) {
    WriteBytes(folder + exchangeName, exchangeInput);
    Session w(folder);
    HWND box = w.Control(L"ScrollBox1");
    EXPECT_EQ(GetWindowLongW(box, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
    const RECT client = ScreenClientRect(w.form1.Handle()), view = ScreenClientRect(box);
    const std::vector<HWND> children = ChildrenOf(w.form1.Handle());
    EXPECT_GT(children.size(), 150u);
    for (HWND child : children) {
        SCOPED_TRACE(Utf8(WindowText(child)) + " " + std::to_string(GetDlgCtrlID(child)));
        EXPECT_TRUE(IsWindowVisible(child));
        EXPECT_TRUE(Inside(ScreenRect(child), IsChild(box, child) ? view : client));
    }
    const RECT main = w.form1.Bounds(), dialog = w.form2.Bounds();
    EXPECT_TRUE(Inside(main, WorkArea()));
    EXPECT_EQ(main.left, WorkArea().left + 50);
    EXPECT_EQ(main.top, WorkArea().top + 50);
    EXPECT_EQ(dialog.left, 80);
    EXPECT_EQ(dialog.top, 80);
    EXPECT_EQ(w.RangeEdits(), std::vector<std::u16string>(60, u"0"));
    EXPECT_FALSE(w.form1.Checked(L"CheckBox1"));
    EXPECT_EQ(w.form1.Settings.Tolerances.S_P1, 0.01);

    w.Click(L"Button1");
    TK417Settings saved;
    ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
    EXPECT_EQ(saved.MainWidth, main.right - main.left);
    EXPECT_EQ(saved.MainHeight, main.bottom - main.top);
}

// A size read as 0 from junk lines, or too small to use, must not come back
// on every start: it gives the first start's size, which OK then keeps.
TEST_F(MainWindow, UnusableSavedSizeGivesTheFirstStartSize) {
    struct Row {
        const char* name;
        std::string lines;
        bool widthKept;  // the saved width was usable
    };
    const Row rows[] = {
        {"junk lines", "\xEF\xBB\xBF" "abc\r\n#\r\nx\r\n\r\n", false},
        {"a 113 x 28 stub", "40\r\n40\r\n113\r\n28\r\n", false},
        {"only the height too small", "40\r\n40\r\n700\r\n100\r\n", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(folder + exchangeName, exchangeInput);
        WriteBytes(folder + settingsName, row.lines);
        Session w(folder);
        const SIZE first = w.form1.DesignSize(), least = w.form1.MinimumSize();
        EXPECT_GT(first.cx, least.cx);
        EXPECT_GT(first.cy, least.cy);
        const RECT main = w.form1.Bounds();
        EXPECT_EQ(main.right - main.left, row.widthKept ? 700 : first.cx);
        EXPECT_EQ(main.bottom - main.top, first.cy);
        EXPECT_TRUE(Inside(main, WorkArea()));
        w.Click(L"Button1");
        TK417Settings saved;
        ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
        EXPECT_EQ(saved.MainHeight, first.cy);
    }
}

// Made as small as it goes, the window still shows its title bar, every
// button, the headings and a row.
TEST_F(MainWindow, ResizingStopsAtASizeThatStillWorks) {
    WriteInputs(RangeSettings());
    Session w(folder);
    w.form1.SetBounds(100, 100, 120, 40);
    const RECT main = w.form1.Bounds();
    const SIZE least = w.form1.MinimumSize();
    EXPECT_EQ(main.right - main.left, least.cx);
    EXPECT_EQ(main.bottom - main.top, least.cy);
    const RECT client = ScreenClientRect(w.form1.Handle());
    for (const wchar_t* name : {L"Button1", L"Button2", L"Button3", L"Button4", L"Button5", L"LabelM"}) {
        SCOPED_TRACE(Utf8(TextOf(name)));
        EXPECT_TRUE(Inside(ScreenRect(w.Control(name)), client));
    }
    const RECT view = ScreenClientRect(w.Control(L"ScrollBox1"));
    EXPECT_TRUE(Inside(ScreenRect(w.Control(L"LabelType1")), view));
    EXPECT_TRUE(Inside(ScreenRect(w.Control(L"Edit41")), RowsView(w)));
    EXPECT_EQ(ScreenRect(w.Control(L"PanelHeadings")).top, view.top);
}

// A place saved beside a monitor that is gone, or with the title bar off
// the screen, brings both windows onto the screen at their saved sizes.
TEST_F(MainWindow, WindowsSavedOffTheScreenComeOntoIt) {
    struct Row {
        const char* name;
        int left, top;
    };
    const Row rows[] = {
        {"far beyond the right and the bottom", 5000, 5000},
        {"left of the screen, where a monitor was", -3000, 200},
        {"title bar above the screen", 200, -300},
        {"title bar below the screen", 200, 760},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TK417Settings s = RangeSettings();
        s.MainLeft = s.DialogLeft = row.left;
        s.MainTop = s.DialogTop = row.top;
        WriteInputs(s);
        Session w(folder);
        const RECT main = w.form1.Bounds();
        EXPECT_TRUE(Inside(main, WorkArea()));
        EXPECT_EQ(main.right - main.left, s.MainWidth);
        EXPECT_EQ(main.bottom - main.top, s.MainHeight);
        RECT dialog{};
        {
            WhileModal looking(
                [&] {
                    if (!w.form2.Showing()) return false;
                    dialog = w.form2.Bounds();
                    w.form2.Button2Click();
                    return true;
                },
                [&] { w.form2.Button2Click(); });
            w.Click(L"Button4");
        }
        EXPECT_TRUE(Inside(dialog, WorkArea()));
        w.Click(L"Button2");
    }
    // Partly off, but with enough of the title bar to drag: left as saved.
    TK417Settings s = RangeSettings();
    s.MainLeft = -300;
    WriteInputs(s);
    Session w(folder);
    EXPECT_EQ(w.form1.Bounds().left, -300);
}

TEST_F(MainWindow, EnterConvertsWritesTheAnswerThenTheSettings) {
    TK417Settings s = RangeSettings();
    WriteInputs(s);
    const std::string expected = ExpectedAnswer(folder, s);
    Session w(folder);
    ASSERT_EQ(GetFocus(), w.Control(L"Edit41"));
    w.Key(VK_RETURN);

    EXPECT_FALSE(w.Open());
    EXPECT_TRUE(w.form1.OKflag);
    EXPECT_EQ(w.form1.JG, nullptr);
    const std::string answer = ReadBytes(folder + exchangeName);
    EXPECT_EQ(answer, expected);
    std::vector<std::u16string> lines = Lines(answer);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), u"hd");
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"cn3"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"cn5"), lines.end());

    TK417Settings saved;
    ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
    EXPECT_EQ(SettingsFileLines(saved), SettingsFileLines(s));
}

TEST_F(MainWindow, OkSavesWindowPlacesAsTheyAreAtClose) {
    TK417Settings s = RangeSettings();
    WriteInputs(s);
    Session w(folder);
    w.form1.SetBounds(40, 60, 700, 500);
    w.form2.SetPosition(210, 220);
    w.Click(L"Button1");
    TK417Settings saved;
    ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
    EXPECT_EQ(saved.MainLeft, 40);
    EXPECT_EQ(saved.MainTop, 60);
    EXPECT_EQ(saved.MainWidth, 700);
    EXPECT_EQ(saved.MainHeight, 500);
    EXPECT_EQ(saved.DialogLeft, 210);
    EXPECT_EQ(saved.DialogTop, 220);
}

TEST_F(MainWindow, CancelEscapeAndCloseBoxLeaveBothFilesByteForByte) {
    struct Row {
        const char* name;
        std::function<void(Session&)> close;
    };
    const Row rows[] = {
        {"Cancel button", [](Session& w) { w.Click(L"Button2"); }},
        {"Escape", [](Session& w) { w.Key(VK_ESCAPE); }},
        {"close box", [](Session& w) {
             SendMessageW(w.form1.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
             PumpPendingMessages();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteInputs(RangeSettings());
        const std::string exchangeBefore = ReadBytes(folder + exchangeName);
        const std::string settingsBefore = ReadBytes(folder + settingsName);
        Session w(folder);
        w.SetEdit(41, u"7");
        w.form1.SetBounds(10, 10, 500, 400);
        row.close(w);
        EXPECT_FALSE(w.Open());
        EXPECT_FALSE(w.form1.OKflag);
        EXPECT_EQ(w.form1.JG, nullptr);
        EXPECT_EQ(ReadBytes(folder + exchangeName), exchangeBefore);
        EXPECT_EQ(ReadBytes(folder + settingsName), settingsBefore);
    }
}

TEST_F(MainWindow, RangeBoundsBeyondThousandBeepAndKeepTheWindow) {
    struct Row {
        int edit;
        const char16_t* text;
        bool accepted;
        double stored;
    };
    const Row rows[] = {
        {41, u"1000", true, 1000},     {100, u"-1000", true, -1000}, {57, u"1000.1", false, 0},
        {42, u"-1000.01", false, 0},   {75, u"abc", true, 0},        {88, u"", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.text) + " in Edit" + std::to_string(row.edit));
        TK417Settings start;
        start.JWWset[row.edit - 41] = 5;
        WriteInputs(start);
        const std::string exchangeBefore = ReadBytes(folder + exchangeName);
        const std::string settingsBefore = ReadBytes(folder + settingsName);
        Session w(folder);
        w.SetEdit(row.edit, row.text);
        w.Click(L"Button1");
        if (row.accepted) {
            EXPECT_FALSE(w.Open());
            EXPECT_TRUE(w.form1.OKflag);
            EXPECT_EQ(w.form1.Settings.JWWset[row.edit - 41], row.stored);
            TK417Settings saved;
            ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
            EXPECT_EQ(saved.JWWset[row.edit - 41], row.stored);
        } else {
            EXPECT_TRUE(w.Open());
            EXPECT_FALSE(w.form1.OKflag);
            EXPECT_EQ(GetFocus(), w.Control(EditName(row.edit)));
            EXPECT_EQ(ReadBytes(folder + exchangeName), exchangeBefore);
            EXPECT_EQ(ReadBytes(folder + settingsName), settingsBefore);
            // The window stays usable: fixing the value lets OK through.
            w.SetEdit(row.edit, u"0");
            w.Key(VK_RETURN);
            EXPECT_FALSE(w.Open());
            EXPECT_TRUE(w.form1.OKflag);
        }
    }
}

TEST_F(MainWindow, MidpointPresetAsksFirstAndFillsRangesOnlyOnYes) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        WriteInputs(RangeSettings());
        Session w(folder);
        const std::vector<std::u16string> before = w.RangeEdits();
        std::u16string question;
        UINT buttons = 0;
        {
            WhileModal answering(
                [&] {
                    HWND box = FindThreadDialog();
                    if (!box) return false;
                    question = WindowText(GetDlgItem(box, 0xFFFF));
                    buttons = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) ? MB_YESNO : 0;
                    PostMessageW(box, WM_COMMAND, answer, 0);
                    return true;
                },
                [] {
                    if (HWND box = FindThreadDialog()) PostMessageW(box, WM_COMMAND, IDNO, 0);
                });
            if (answer == IDYES) {
                // Alt+M, the button's mnemonic, reaches it from any edit.
                PostMessageW(GetFocus(), WM_SYSKEYDOWN, 'M', 0x20000001);
                PumpPendingMessages();
            } else {
                w.Click(L"Button3");
            }
            EXPECT_TRUE(answering.Done());
        }
        EXPECT_EQ(question, u"縦・横・間隔の範囲指定を中間値指定します。よろしいですか？");
        EXPECT_EQ(buttons, static_cast<UINT>(MB_YESNO));
        EXPECT_TRUE(w.Open());
        if (answer == IDYES) {
            RangeTexts preset = MidpointPreset(*w.form1.JG);
            EXPECT_EQ(w.RangeEdits(), std::vector<std::u16string>(preset.begin(), preset.end()));
            EXPECT_EQ(w.Text(L"Edit41"), u"1");     // type 1 width: (0 + 2) / 2
            EXPECT_EQ(w.Text(L"Edit60"), u"14");    // type 10 width: (10 + 2 * 9) / 2
            EXPECT_EQ(w.Text(L"Edit85"), u"-2.5");  // type 3 spacing: 0.5 - 3
        } else {
            EXPECT_EQ(w.RangeEdits(), before);
        }
    }
}

TEST_F(MainWindow, TolerancePresetTakesAbsoluteValuesFromTheDialogOnOk) {
    WriteInputs(RangeSettings());
    Session w(folder);
    std::vector<std::u16string> shown;
    {
        WhileModal dialog(
            [&] {
                if (!w.form2.Showing()) return false;
                for (const wchar_t* e : {L"Edit1", L"Edit2", L"Edit3"})
                    shown.push_back(w.form2.ControlText(e));
                SetWindowTextW(w.form2.FindControl(L"Edit1"), L"-0.2");
                SetWindowTextW(w.form2.FindControl(L"Edit2"), L"0.5");
                SetWindowTextW(w.form2.FindControl(L"Edit3"), L"x");
                PostKey(GetFocus(), VK_RETURN);  // Enter presses OK
                return true;
            },
            [&] { w.form2.Button2Click(); });
        w.Click(L"Button4");
    }
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"0.25", u"0.5", u"0.75"}));
    EXPECT_FALSE(w.form2.Showing());
    EXPECT_TRUE(w.form2.OKflag);
    EXPECT_EQ(w.form1.Settings.Tolerances.S_P1, 0.2);
    EXPECT_EQ(w.form1.Settings.Tolerances.S_P2, 0.5);
    EXPECT_EQ(w.form1.Settings.Tolerances.S_P3, 0.0);
    RangeTexts preset = TolerancePreset(*w.form1.JG, {0.2, 0.5, 0.0});
    EXPECT_EQ(w.RangeEdits(), std::vector<std::u16string>(preset.begin(), preset.end()));
    EXPECT_EQ(w.Text(L"Edit45"), u"2.8");  // type 3 width 3 - 0.2
    EXPECT_TRUE(IsWindowEnabled(w.form1.Handle()));

    // The tolerances reach the settings file with the next OK.
    w.Click(L"Button1");
    TK417Settings saved;
    ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
    EXPECT_EQ(saved.Tolerances.S_P1, 0.2);
    EXPECT_EQ(saved.Tolerances.S_P3, 0.0);
}

TEST_F(MainWindow, ToleranceDialogCancelEscapeAndCloseBoxKeepEverything) {
    struct Row {
        const char* name;
        std::function<void(TForm2&)> leave;
    };
    const Row rows[] = {
        {"Cancel", [](TForm2& d) { SendMessageW(d.FindControl(L"Button2"), BM_CLICK, 0, 0); }},
        {"Escape", [](TForm2&) { PostKey(GetFocus(), VK_ESCAPE); }},
        {"close box", [](TForm2& d) { PostMessageW(d.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    WriteInputs(RangeSettings());
    Session w(folder);
    const std::vector<std::u16string> before = w.RangeEdits();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::u16string shownFirst;
        {
            WhileModal dialog(
                [&] {
                    if (!w.form2.Showing()) return false;
                    shownFirst = w.form2.ControlText(L"Edit1");
                    SetWindowTextW(w.form2.FindControl(L"Edit1"), L"9");
                    row.leave(w.form2);
                    return true;
                },
                [&] { w.form2.Button2Click(); });
            w.Click(L"Button4");
        }
        EXPECT_EQ(shownFirst, u"0.25");  // text typed before a Cancel is lost
        EXPECT_FALSE(w.form2.Showing());
        EXPECT_FALSE(w.form2.OKflag);
        EXPECT_EQ(w.form1.Settings.Tolerances.S_P1, 0.25);
        EXPECT_EQ(w.RangeEdits(), before);
        EXPECT_TRUE(IsWindowEnabled(w.form1.Handle()));
        EXPECT_TRUE(w.Open());
    }
}

TEST_F(MainWindow, UnreadableExchangeFileOpensAndOkSavesOnlyTheSettings) {
    struct Row {
        const char* name;
        const char* bytes;  // null: no file at all
    };
    const Row rows[] = {{"missing", nullptr}, {"invalid UTF-8 after the mark", "\xEF\xBB\xBFhq\r\n\xFF\xFE\r\n"}};
    const TJGdata fresh;
    const TK417Settings tuned = RangeSettings();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DeleteFileQuiet(folder + exchangeName);
        ASSERT_TRUE(WriteSettingsFile(folder + settingsName, tuned));
        if (row.bytes) WriteBytes(folder + exchangeName, row.bytes);
        Session w(folder);
        EXPECT_TRUE(w.Open());
        EXPECT_EQ(w.Text(L"LabelM"),
                  u"JWC_TEMP.TXT を読み込めません。OK では設定だけを保存します。");
        EXPECT_EQ(w.Text(L"Edit1"), FloatToText(fresh.Mojisyu[1].mw));
        EXPECT_EQ(w.Text(L"Edit40"), IntToText(fresh.Mojisyu[10].mc));
        // No text types to compute from: both presets are off, by click
        // and by mnemonic, and nothing asks or opens.
        EXPECT_FALSE(IsWindowEnabled(w.Control(L"Button3")));
        EXPECT_FALSE(IsWindowEnabled(w.Control(L"Button4")));
        bool somethingOpened = false;
        {
            WhileModal watching(
                [&] {
                    if (HWND box = FindThreadDialog()) {
                        somethingOpened = true;
                        PostMessageW(box, WM_COMMAND, IDNO, 0);
                    }
                    if (w.form2.Showing()) {
                        somethingOpened = true;
                        w.form2.Button2Click();
                    }
                    return somethingOpened;
                },
                [] {});
            w.Click(L"Button3");
            w.Click(L"Button4");
            for (char key : {'M', 'P'}) {
                PostMessageW(GetFocus(), WM_SYSKEYDOWN, key, 0x20000001);
                PumpPendingMessages();
            }
            w.form1.Button3Click();
            w.form1.Button4Click();
        }
        EXPECT_FALSE(somethingOpened);
        const RangeTexts shown = RangeTextsOf(tuned.JWWset);
        EXPECT_EQ(w.RangeEdits(), std::vector<std::u16string>(shown.begin(), shown.end()));
        w.SetEdit(41, u"2");
        w.Click(L"Button1");
        EXPECT_FALSE(w.Open());
        EXPECT_TRUE(w.form1.OKflag);
        // The host's file keeps its "hq": nothing was done to the drawing.
        if (row.bytes) EXPECT_EQ(ReadBytes(folder + exchangeName), row.bytes);
        else EXPECT_FALSE(FileFound(folder + exchangeName));
        TK417Settings saved;
        ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
        TK417Settings expected = tuned;
        expected.JWWset[0] = 2;
        EXPECT_EQ(std::vector<double>(saved.JWWset.begin(), saved.JWWset.end()),
                  std::vector<double>(expected.JWWset.begin(), expected.JWWset.end()));
    }
}

TEST_F(MainWindow, TabGoesThroughRangesThenColourFlagsThenButtons) {
    WriteInputs(TK417Settings{});
    Session w(folder);
    std::vector<std::wstring> expected;
    for (int n = 41; n <= 100; ++n) expected.push_back(EditName(n));
    for (int k = 1; k <= 10; ++k) expected.push_back(CheckBoxName(k));
    for (int b : {5, 1, 2, 3, 4}) expected.push_back(L"Button" + std::to_wstring(b));

    HWND at = GetFocus();
    ASSERT_EQ(at, w.Control(L"Edit41"));
    for (size_t i = 1; i <= expected.size(); ++i) {
        w.Key(VK_TAB);
        const std::wstring& want = expected[i % expected.size()];
        ASSERT_EQ(GetFocus(), w.Control(want)) << "after " << i << " Tabs";
    }
}

// An edit reached by a mnemonic has its text selected, so that what the user
// types next replaces the bound instead of being added to it.
TEST_F(MainWindow, GroupMnemonicsFocusTheFirstControlOfTheirGroup) {
    WriteInputs(TK417Settings{});
    Session w(folder);
    const std::pair<char, const wchar_t*> rows[] = {
        {'H', L"Edit61"}, {'D', L"Edit81"}, {'C', L"CheckBox1"}, {'W', L"Edit41"}};
    for (const auto& [key, name] : rows) {
        SCOPED_TRACE(std::string("Alt+") + key);
        PostMessageW(GetFocus(), WM_SYSKEYDOWN, key, 0x20000001);
        PumpPendingMessages();
        EXPECT_EQ(GetFocus(), w.Control(name));
        if (name[0] != L'E') continue;
        DWORD start = 1, end = 0;
        SendMessageW(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(GetFocus())));
    }
}

TEST_F(MainWindow, FocusedEditScrollsIntoViewAndScrollBarsMoveTheContent) {
    WriteInputs(SmallWindow());
    Session w(folder);
    HWND box = w.Control(L"ScrollBox1");
    HWND panel = w.Control(L"Panel1");
    auto visible = [&](HWND control) { return Inside(ScreenRect(control), RowsView(w)); };
    EXPECT_FALSE(visible(w.Control(L"Edit100")));
    SetFocus(w.Control(L"Edit100"));
    PumpPendingMessages();
    EXPECT_TRUE(visible(w.Control(L"Edit100")));

    auto position = [box] {
        SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(box, SB_VERT, &si);
        return si.nPos;
    };
    SendMessageW(box, WM_VSCROLL, SB_TOP, 0);
    RECT before{};
    GetWindowRect(panel, &before);
    SendMessageW(box, WM_VSCROLL, SB_LINEDOWN, 0);
    RECT after{};
    GetWindowRect(panel, &after);
    EXPECT_EQ(position(), 24);  // one row
    EXPECT_EQ(after.top, before.top - 24);
    // Clamped at the end: the content's bottom edge meets the view's.
    SendMessageW(box, WM_VSCROLL, SB_BOTTOM, 0);
    RECT view{}, content{};
    GetClientRect(box, &view);
    MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&view), 2);
    GetWindowRect(panel, &content);
    EXPECT_EQ(content.bottom, view.bottom);
}

// Bars shown at a small size go when the window grows to just hold the
// content, though each bar alone would hide part of it.
TEST_F(MainWindow, ScrollBarsGoWhenTheContentFitsAgain) {
    WriteInputs(SmallWindow());
    Session w(folder);
    HWND box = w.Control(L"ScrollBox1");
    auto bars = [box] { return GetWindowLongW(box, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
    EXPECT_EQ(bars(), WS_HSCROLL | WS_VSCROLL);

    w.form1.SetBounds(0, 0, 1000, 700);
    EXPECT_EQ(bars(), 0);
    RECT content{}, view{}, outer = w.form1.Bounds();
    GetWindowRect(w.Control(L"Panel1"), &content);
    GetClientRect(box, &view);
    const int spareWidth = view.right - (content.right - content.left);
    const int spareHeight = view.bottom - (content.bottom - content.top);
    w.form1.SetBounds(0, 0, 500, 300);
    EXPECT_EQ(bars(), WS_HSCROLL | WS_VSCROLL);
    w.form1.SetBounds(0, 0, outer.right - outer.left - spareWidth + 4,
                      outer.bottom - outer.top - spareHeight + 4);
    EXPECT_EQ(bars(), 0);
}

// A real drag through the input queue: the scroll bar tracks it in its own
// loop, where the thread timer looks at the content before the release.
TEST_F(MainWindow, DraggingTheThumbMovesTheContentBeforeTheRelease) {
    WriteInputs(SmallWindow());
    Session w(folder);
    HWND box = w.Control(L"ScrollBox1");
    HWND panel = w.Control(L"Panel1");
    SendMessageW(box, WM_HSCROLL, SB_LEFT, 0);
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetScrollBarInfo(box, OBJID_HSCROLL, &bar));
    const int x = bar.rcScrollBar.left + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
    const int y = (bar.rcScrollBar.top + bar.rcScrollBar.bottom) / 2;
    auto mouse = [](int px, int py, DWORD button) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = MulDiv(px, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        in.mi.dy = MulDiv(py, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | button;
        SendInput(1, &in, sizeof in);
    };
    RECT start{};
    GetWindowRect(panel, &start);
    LONG leftWhileHeld = start.left;
    int positionWhileHeld = 0;
    {
        int tick = 0;
        WhileModal drag(
            [&] {
                if (++tick == 2) mouse(x + 60, y, 0);
                if (tick < 6) return false;
                RECT r{};
                GetWindowRect(panel, &r);
                leftWhileHeld = r.left;
                SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
                GetScrollInfo(box, SB_HORZ, &si);
                positionWhileHeld = si.nPos;
                mouse(x + 60, y, MOUSEEVENTF_LEFTUP);
                return true;
            },
            [&] { mouse(x, y, MOUSEEVENTF_LEFTUP); });
        mouse(x, y, MOUSEEVENTF_LEFTDOWN);
        for (int i = 0; i < 100 && !drag.Done(); ++i) {
            PumpPendingMessages();
            Sleep(10);
        }
        EXPECT_TRUE(drag.Done());
    }
    PumpPendingMessages();
    EXPECT_GT(positionWhileHeld, 0);
    EXPECT_EQ(leftWhileHeld, start.left - positionWhileHeld);
}

TEST_F(MainWindow, ControlsCarryTheirCaptionsSizesAndLimits) {
    WriteInputs(TK417Settings{});
    Session w(folder);
    struct Row {
        const wchar_t* name;
        const char16_t* caption;
        int width, height;
    };
    const Row rows[] = {
        {L"Button1", u"ＯＫ (&Y)", 85, 35},
        {L"Button2", u"キャンセル (&N)", 130, 35},
        {L"Button3", u"中間指定 (&M)", 108, 35},
        {L"Button4", u"前後指定 (&P)", 108, 35},
        {L"Panel1", u"", 748, 281},
        {L"GroupBox1", u"文字設定", 257, 273},
        {L"GroupBox2", u"横　変換範囲(&W)", 113, 273},
        {L"GroupBox3", u"縦　変換範囲(&H)", 113, 273},
        {L"GroupBox4", u"間隔変換範囲(&D)", 113, 273},
        {L"GroupBox5", u"変換色(&C)", 89, 273},
        {L"GroupBox6", u"該当数", 60, 273},
        {L"Button5", u"一覧 (&L)", 85, 28},
        {L"CheckBox10", u"全色置換", 78, 21},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(TextOf(row.name)));
        HWND hwnd = w.Control(row.name);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(WindowText(hwnd), row.caption);
        RECT r{};
        GetWindowRect(hwnd, &r);
        EXPECT_EQ(r.right - r.left, row.width);
        EXPECT_EQ(r.bottom - r.top, row.height);
    }
    EXPECT_EQ(WindowText(w.form1.Handle()), u"k417－任意サイズ→文字種変換");
    EXPECT_EQ(WindowText(w.form2.Handle()), u"前後指定");
    RECT client{};
    GetClientRect(w.form2.Handle(), &client);
    EXPECT_EQ(client.right, 276);
    EXPECT_EQ(client.bottom, 160);
    LONG dialogStyle = GetWindowLongW(w.form2.Handle(), GWL_STYLE);
    EXPECT_FALSE(dialogStyle & WS_THICKFRAME);
    EXPECT_FALSE(dialogStyle & WS_MAXIMIZEBOX);

    struct EditRow {
        const wchar_t* name;
        int limit;
        bool readOnly;
    };
    const EditRow edits[] = {{L"Edit1", 6, true},   {L"Edit4", 3, true},  {L"Edit40", 3, true},
                             {L"Edit41", 6, false}, {L"Edit100", 6, false}, {L"Count1", -1, true},
                             {L"Count10", -1, true}};
    for (const EditRow& e : edits) {
        SCOPED_TRACE(Utf8(TextOf(e.name)));
        HWND edit = w.Control(e.name);
        if (e.limit > 0) {
            EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), e.limit);
        }
        EXPECT_EQ((GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0, e.readOnly);
        EXPECT_EQ((GetWindowLongW(edit, GWL_STYLE) & WS_TABSTOP) != 0, !e.readOnly);
        HIMC context = ImmGetContext(edit);
        EXPECT_EQ(context, nullptr);  // input method off
        if (context) ImmReleaseContext(edit, context);
    }
    for (const wchar_t* e : {L"Edit1", L"Edit2", L"Edit3"}) {
        SCOPED_TRACE(Utf8(TextOf(e)));
        EXPECT_EQ(SendMessageW(w.form2.FindControl(e), EM_GETLIMITTEXT, 0, 0), 8);
        EXPECT_EQ(ImmGetContext(w.form2.FindControl(e)), nullptr);
    }
}

// The answer cannot replace a read-only JWC_TEMP.TXT: a warning names the
// file and says the drawing stays as it was; the settings are saved.
TEST_F(MainWindow, UnwritableAnswerIsReportedAndTheFileKeptByteForByte) {
    WriteInputs(RangeSettings());
    const std::u16string exchange = folder + exchangeName;
    const std::wstring exchangePath = WideOf(exchange);
    ASSERT_TRUE(SetFileAttributesW(exchangePath.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string before = ReadBytes(exchange);
    std::u16string text, caption;
    bool warningIcon = false;
    {
        Session w(folder);
        w.SetEdit(41, u"2");
        WhileModal answering(
            [&] {
                HWND box = FindThreadDialog();
                if (!box) return false;
                caption = WindowText(box);
                text = WindowText(GetDlgItem(box, 0xFFFF));
                for (HWND child : ChildrenOf(box))
                    if (SendMessageW(child, STM_GETICON, 0, 0) ==
                        reinterpret_cast<LRESULT>(LoadIconW(nullptr, IDI_WARNING)))
                        warningIcon = true;
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return true;
            },
            [] {
                if (HWND box = FindThreadDialog()) PostMessageW(box, WM_COMMAND, IDOK, 0);
            });
        w.Key(VK_RETURN);
        EXPECT_TRUE(answering.Done());
        EXPECT_FALSE(w.Open());
    }
    SetFileAttributesW(exchangePath.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(exchange), before);
    EXPECT_EQ(caption, u"k417－任意サイズ→文字種変換");
    EXPECT_NE(text.find(u"書き込めませんでした"), std::u16string::npos) << Utf8(text);
    EXPECT_NE(text.find(exchange), std::u16string::npos) << Utf8(text);
    EXPECT_NE(text.find(u"図面は元のままです"), std::u16string::npos) << Utf8(text);
    EXPECT_TRUE(warningIcon);
    TK417Settings saved;
    ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
    EXPECT_EQ(saved.JWWset[0], 2);
}

// The tolerance dialog has no minimise box and is never minimised, by its
// system menu or anything else (Windows' own keys), so the main window it disables can never
// be left alone on screen: the dialog stays in front and answers keys.
TEST_F(MainWindow, ToleranceDialogIsNeverMinimisedAwayFromItsOwner) {
    WriteInputs(RangeSettings());
    Session w(folder);
    HWND dialog = w.form2.Handle();
    EXPECT_FALSE(GetWindowLongW(dialog, GWL_STYLE) & WS_MINIMIZEBOX);
    bool minimised = true, inFront = false;
    {
        WhileModal using_(
            [&] {
                if (!w.form2.Showing()) return false;
                SendMessageW(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
                PostMessageW(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
                PumpPendingMessages();
                minimised = IsIconic(dialog) || !IsWindowVisible(dialog);
                inFront = GetActiveWindow() == dialog && !IsWindowEnabled(w.form1.Handle());
                PostKey(GetFocus(), VK_ESCAPE);
                return true;
            },
            [&] { w.form2.Button2Click(); });
        w.Click(L"Button4");
        EXPECT_TRUE(using_.Done());
    }
    EXPECT_FALSE(minimised);
    EXPECT_TRUE(inFront);
    EXPECT_FALSE(w.form2.Showing());
    EXPECT_TRUE(IsWindowEnabled(w.form1.Handle()));
    EXPECT_TRUE(w.Open());
}

// Colour of the client area of a control, a few pixels in from its right
// edge (the text is on the left), as it is drawn on the screen.
COLORREF InsideColour(HWND control) {
    RedrawWindow(GetAncestor(control, GA_ROOT), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT r{};
    GetClientRect(control, &r);
    HDC dc = GetDC(control);
    const COLORREF colour = GetPixel(dc, r.right - 3, r.bottom / 2);
    ReleaseDC(control, dc);
    return colour;
}

TEST_F(MainWindow, ReadOnlyBoxesLookReadOnlyAndRangeEditsWhite) {
    WriteBytes(folder + exchangeName, exchangeInput);  // a first start shows every box
    Session w(folder);
    struct Row {
        const wchar_t* name;
        int colour;
    };
    const Row rows[] = {{L"Edit1", COLOR_3DFACE},   {L"Edit40", COLOR_3DFACE}, {L"Count1", COLOR_3DFACE},
                        {L"Edit41", COLOR_WINDOW},  {L"Edit100", COLOR_WINDOW}};
    EXPECT_NE(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_WINDOW));
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(TextOf(row.name)));
        EXPECT_EQ(InsideColour(w.Control(row.name)), GetSysColor(row.colour));
    }
}

// Scrolled to the far corner, each row still shows its caption beside it
// and each group its caption above: the captions stay, the rows move.
TEST_F(MainWindow, RowCaptionsAndHeadingsStayWhileTheRowsScroll) {
    WriteInputs(SmallWindow());
    Session w(folder);
    HWND box = w.Control(L"ScrollBox1");
    const RECT view = ScreenClientRect(box);
    const RECT captionBefore = ScreenRect(w.Control(L"LabelType10"));
    const RECT headingBefore = ScreenRect(w.Control(L"GroupBox4"));
    const RECT editBefore = ScreenRect(w.Control(L"Edit100"));
    SendMessageW(box, WM_HSCROLL, SB_RIGHT, 0);
    SendMessageW(box, WM_VSCROLL, SB_BOTTOM, 0);
    PumpPendingMessages();
    const RECT edit = ScreenRect(w.Control(L"Edit100"));
    EXPECT_LT(edit.left, editBefore.left);
    EXPECT_LT(edit.top, editBefore.top);
    EXPECT_TRUE(Inside(edit, RowsView(w)));

    // Type 10's caption moved up with its row, not sideways.
    const RECT caption = ScreenRect(w.Control(L"LabelType10"));
    EXPECT_EQ(caption.left, captionBefore.left);
    EXPECT_EQ(caption.top - edit.top, captionBefore.top - editBefore.top);
    EXPECT_TRUE(Inside(caption, view));
    // The spacing group's caption moved sideways with its column, not up.
    const RECT heading = ScreenRect(w.Control(L"GroupBox4"));
    EXPECT_EQ(heading.top, headingBefore.top);
    EXPECT_EQ(heading.left - edit.left, headingBefore.left - editBefore.left);
    EXPECT_EQ(ScreenRect(w.Control(L"PanelHeadings")).top, view.top);
    // What the mouse finds over the captions is the frozen caption, not a
    // row that scrolled under it.
    HWND captions = w.Control(L"PanelCaptions");
    HWND found = WindowFromPoint({(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2});
    EXPECT_TRUE(found == captions || GetParent(found) == captions);

    // Tab from the first range edit, left under the bands, scrolls the
    // next one out from under them.
    ASSERT_EQ(GetFocus(), w.Control(L"Edit41"));
    w.Key(VK_TAB);
    ASSERT_EQ(GetFocus(), w.Control(L"Edit42"));
    EXPECT_TRUE(Inside(ScreenRect(w.Control(L"Edit42")), RowsView(w)));
}

// The tips say what the short captions cannot; they answer over the range
// groups' captions and the gaps between their edits, and over each tick.
TEST_F(MainWindow, TipsExplainTheRangesAndTheAnyColourTicks) {
    WriteInputs(RangeSettings());
    Session w(folder);
    HWND tips = nullptr;
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        wchar_t cls[32] = {};
        GetClassNameW(h, cls, 32);
        if (GetWindow(h, GW_OWNER) == w.form1.Handle() && lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0) tips = h;
    }
    ASSERT_NE(tips, nullptr);
    // The tip for the mouse at a control's caption: the middle of a tick or
    // a label, the top left of a group box. Group boxes and labels let the
    // mouse through to their panel.
    auto tipAt = [&](const wchar_t* name) {
        HWND control = w.Control(name);
        const RECT r = ScreenRect(control);
        const bool group = std::wstring(name).starts_with(L"GroupBox");
        POINT at{group ? r.left + 30 : (r.left + r.right) / 2,
                 group ? r.top + 7 : (r.top + r.bottom) / 2};
        TTHITTESTINFOW hit{};
        hit.hwnd = std::wstring(name).starts_with(L"CheckBox") ? control : GetParent(control);
        hit.ti.cbSize = sizeof hit.ti;
        ScreenToClient(hit.hwnd, &at);
        hit.pt = at;
        if (!SendMessageW(tips, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)))
            return std::u16string();
        wchar_t text[256] = {};
        hit.ti.lpszText = text;
        SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&hit.ti));
        return TextOf(text);
    };
    struct Row {
        const wchar_t* name;
        const char16_t* tip;
    };
    const Row rows[] = {
        {L"GroupBox2", u"文字幅の範囲です。\n下限以上、上限未満の文字が当てはまります。"},
        {L"GroupBox3", u"文字高の範囲です。\n下限以上、上限未満の文字が当てはまります。"},
        {L"LabelTo85", u"文字の間隔の範囲です。\n下限以上、上限以下の文字が当てはまります。"},
        {L"CheckBox7", u"チェックすると、どの色の文字もこの文字種に変換し、文字種の色にします。\n"
                       u"チェックしないと、この文字種と同じ色の文字だけを変換します。"},
        {L"GroupBox1", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(TextOf(row.name)));
        EXPECT_EQ(tipAt(row.name), row.tip);
    }
}

// ---- The preview: counts, summary and the list of sizes --------------------

// Typed into the focused edit as keys, the way a user types.
void TypeInto(HWND edit, const std::wstring& text) {
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (wchar_t ch : text) PostMessageW(edit, WM_CHAR, ch, 1);
    PumpPendingMessages();
}

TEST_F(MainWindow, TypingABoundUpdatesThatTypesCountAndTheSummary) {
    WriteInputs(RangeSettings());
    Session w(folder);
    EXPECT_EQ(w.Counts(), "0 0 1 0 1 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個をすべて変換します");

    // Type 3's width range 3..3.1 leaves out the text of width 3.1.
    TypeInto(w.Control(EditName(46)), L"3.1");
    EXPECT_EQ(w.Text(EditName(46)), u"3.1");
    EXPECT_EQ(w.Counts(), "0 0 0 0 1 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個のうち 1 個を変換します");
    TypeInto(w.Control(EditName(46)), L"3.2");
    EXPECT_EQ(w.Counts(), "0 0 1 0 1 0 0 0 0 0");
}

TEST_F(MainWindow, TickAndBothPresetsUpdateTheCounts) {
    WriteInputs(TK417Settings{});
    Session w(folder);
    EXPECT_EQ(w.Counts(), "0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個のうち、変換するものはありません");

    {
        WhileModal answering(
            [] {
                HWND box = FindThreadDialog();
                if (box) PostMessageW(box, WM_COMMAND, IDYES, 0);
                return box != nullptr;
            },
            [] {
                if (HWND box = FindThreadDialog()) PostMessageW(box, WM_COMMAND, IDNO, 0);
            });
        w.Click(L"Button3");
    }
    // The second text has type 5's sizes but not its colour.
    EXPECT_EQ(w.Counts(), "0 0 1 0 0 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個のうち 1 個を変換します");

    w.Click(CheckBoxName(5));
    EXPECT_EQ(w.Counts(), "0 0 1 0 1 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個をすべて変換します");

    {
        WhileModal dialog(
            [&] {
                if (!w.form2.Showing()) return false;
                for (const wchar_t* e : {L"Edit1", L"Edit2", L"Edit3"})
                    SetWindowTextW(w.form2.FindControl(e), L"0.05");
                w.form2.Button1Click();
                return true;
            },
            [&] { w.form2.Button2Click(); });
        w.Click(L"Button4");
    }
    EXPECT_EQ(w.Counts(), "0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個のうち、変換するものはありません");
}

TEST_F(MainWindow, SummaryNamesABoundOkRefusesOrTakesAsZero) {
    WriteInputs(RangeSettings());
    Session w(folder);
    struct Row {
        int edit;
        const char16_t* text;
        const char16_t* summary;
    };
    const Row rows[] = {
        {46, u"1200", u"文字種３の横の上限「1200」は -1000～1000 の範囲外です\n（このままでは OK で変換できません）"},
        {85, u"１２", u"文字種３の間隔の下限「１２」は数値として読めません\n（OK では 0 として扱います）"},
        {100, u"-1001", u"文字種10の間隔の上限「-1001」は -1000～1000 の範囲外です\n（このままでは OK で変換できません）"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edit);
        const std::u16string before = w.Text(EditName(row.edit));
        w.SetEdit(row.edit, row.text);
        EXPECT_EQ(w.Summary(), row.summary);
        w.SetEdit(row.edit, before);
        EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個をすべて変換します");
    }
    // OK still refuses the value beyond 1000 with a beep and the focus on it.
    w.SetEdit(46, u"1200");
    w.Click(L"Button1");
    EXPECT_TRUE(w.Open());
    EXPECT_EQ(GetFocus(), w.Control(EditName(46)));
}

TEST_F(MainWindow, WithoutTheExchangeFileCountsStayEmpty) {
    DeleteFileQuiet(folder + exchangeName);
    Session w(folder);
    EXPECT_EQ(w.Counts(), "         ");
    EXPECT_EQ(w.Summary(), u"");
    EXPECT_EQ(w.Text(L"LabelM"), u"JWC_TEMP.TXT を読み込めません。OK では設定だけを保存します。");
    w.SetEdit(41, u"2000");
    EXPECT_EQ(w.Summary(), u"文字種１の横の下限「2000」は -1000～1000 の範囲外です\n（このままでは OK で変換できません）");
}

// The example selection, with the midpoint ranges of its text types.
TK417Settings ExampleMidpoint(const std::u16string& file) {
    WriteBytes(file, ReadBytes(FixturePath("../../examples/JWC_TEMP.TXT")));
    TJGdata jg;
    EXPECT_TRUE(jg.OpenTempFile(file));
    TK417Settings s;
    ReadRangeTexts(MidpointPreset(jg), s.JWWset);
    return s;
}

HWND FindThreadWindow(const wchar_t* caption) {
    struct Search {
        const wchar_t* caption;
        HWND found;
    } search{caption, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            wchar_t text[64] = {};
            GetWindowTextW(hwnd, text, 64);
            if (IsWindowVisible(hwnd) && lstrcmpW(text, s->caption) == 0) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

const wchar_t* const listCaption = L"任意サイズ文字の一覧";

HWND ListOf(HWND dialog) { return FindWindowExW(dialog, nullptr, WC_LISTVIEWW, nullptr); }

// Each row's cells joined by blanks.
std::vector<std::string> ListRows(HWND list) {
    std::vector<std::string> rows;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < count; ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c) {
            wchar_t text[64] = {};
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = text;
            item.cchTextMax = 64;
            SendMessageW(list, LVM_GETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
            row += (c > 0 ? " " : "") + Utf8(TextOf(text));
        }
        rows.push_back(row);
    }
    return rows;
}

// A click on a column heading, as the mouse gives it.
void ClickHeading(HWND list, int column) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(header, WM_LBUTTONUP, 0, at);
}

int SortMark(HWND list, int column) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

TEST_F(MainWindow, ListShowsTheExampleSizesAndSortsByAClickedHeading) {
    TK417Settings s = ExampleMidpoint(folder + exchangeName);
    ASSERT_TRUE(WriteSettingsFile(folder + settingsName, s));
    Session w(folder);
    const std::vector<std::u16string> rangesBefore = w.RangeEdits();
    std::vector<std::string> shown, byColour, byColourDown;
    std::u16string totals;
    bool ownerDisabled = false;
    int marks[3] = {-1, -1, -1};
    {
        WhileModal looking(
            [&] {
                HWND dialog = FindThreadWindow(listCaption);
                if (!dialog) return false;
                ownerDisabled = GetWindow(dialog, GW_OWNER) == w.form1.Handle() &&
                                !IsWindowEnabled(w.form1.Handle());
                HWND list = ListOf(dialog);
                shown = ListRows(list);
                marks[0] = SortMark(list, 3);
                ClickHeading(list, 3);  // 色
                byColour = ListRows(list);
                marks[1] = SortMark(list, 3);
                ClickHeading(list, 3);
                byColourDown = ListRows(list);
                marks[2] = SortMark(list, 3);
                wchar_t text[64] = {};
                GetWindowTextW(FindWindowExW(dialog, nullptr, L"Static", nullptr), text, 64);
                totals = TextOf(text);
                PostKey(GetFocus(), VK_ESCAPE);
                return true;
            },
            [] {
                if (HWND dialog = FindThreadWindow(listCaption)) PostMessageW(dialog, WM_CLOSE, 0, 0);
            });
        // Alt+L, the button's mnemonic, opens it from any edit.
        PostMessageW(GetFocus(), WM_SYSKEYDOWN, 'L', 0x20000001);
        PumpPendingMessages();
        EXPECT_TRUE(looking.Done());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "0.5 0.5 0 1 1 －", "2.1 2.2 0 1 1 文字種1", "3 6 0 2 1 －",
                         "3.1 3.1 0.5 6 1 －", "3.1 3.2 0.5 2 1 文字種3", "4.2 4.1 0.5 2 1 文字種4",
                         "5.3 5 0.5 3 1 文字種5", "7 7.2 1 4 1 文字種7", "50 50 0 1 1 －"}));
    auto widths = [](const std::vector<std::string>& rows) {
        std::string out;
        for (const std::string& row : rows) out += row.substr(0, row.find(' ')) + ",";
        return out;
    };
    EXPECT_EQ(widths(byColour), "0.5,2.1,50,3,3.1,4.2,5.3,7,3.1,");
    EXPECT_EQ(widths(byColourDown), "3.1,7,5.3,3,3.1,4.2,0.5,2.1,50,");
    EXPECT_EQ(marks[0], 0);
    EXPECT_EQ(marks[1], HDF_SORTUP);
    EXPECT_EQ(marks[2], HDF_SORTDOWN);
    EXPECT_EQ(totals, u"サイズ 9 種類、計 9 個（うち 5 個を変換）");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_FALSE(FindThreadWindow(listCaption));
    EXPECT_TRUE(IsWindowEnabled(w.form1.Handle()));
    EXPECT_EQ(w.RangeEdits(), rangesBefore);
    EXPECT_TRUE(w.Open());
}

TEST_F(MainWindow, ListClosesWithItsButtonEscapeAndTheCloseBox) {
    WriteInputs(RangeSettings());
    Session w(folder);
    struct Row {
        const char* name;
        std::function<void(HWND)> close;
    };
    const Row rows[] = {
        {"閉じる", [](HWND d) { SendMessageW(FindWindowExW(d, nullptr, L"Button", nullptr), BM_CLICK, 0, 0); }},
        {"Escape", [](HWND) { PostKey(GetFocus(), VK_ESCAPE); }},
        {"close box", [](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            WhileModal closing(
                [&] {
                    HWND dialog = FindThreadWindow(listCaption);
                    if (dialog) row.close(dialog);
                    return dialog != nullptr;
                },
                [] {
                    if (HWND dialog = FindThreadWindow(listCaption)) PostMessageW(dialog, WM_CLOSE, 0, 0);
                });
            w.Click(L"Button5");
            EXPECT_TRUE(closing.Done());
        }
        EXPECT_FALSE(FindThreadWindow(listCaption));
        EXPECT_TRUE(IsWindowEnabled(w.form1.Handle()));
        EXPECT_TRUE(w.Open());
    }
}

// What the counts say before OK is what OK writes: per type, the texts that
// had no type in the input and have that type in the answer.
TEST_F(MainWindow, CountsShownBeforeOkAreWhatOkWrites) {
    TK417Settings s = ExampleMidpoint(folder + exchangeName);
    s.JWCset[3 - 1] = s.JWCset[6 - 1] = 1;
    ASSERT_TRUE(WriteSettingsFile(folder + settingsName, s));
    TJGdata input;
    ASSERT_TRUE(input.OpenTempFile(folder + exchangeName));
    std::string shown;
    {
        Session w(folder);
        // Type 1 reaches down to 0.5, where the example has a small text.
        w.SetEdit(41, u"0.5");
        w.SetEdit(61, u"0.5");
        shown = w.Counts();
        w.Click(L"Button1");
        EXPECT_FALSE(w.Open());
    }
    TJGdata answer;
    ASSERT_TRUE(answer.OpenTempFile(folder + exchangeName));
    ASSERT_EQ(answer.EntTextN, input.EntTextN);
    int converted[11] = {};
    for (int i = 0; i < input.EntTextN; ++i)
        if (input.EntText[i].cn == 0) ++converted[answer.EntText[i].cn];
    std::string written;
    for (int k = 1; k <= 10; ++k) written += (k > 1 ? " " : "") + std::to_string(converted[k]);
    EXPECT_EQ(shown, written);
    EXPECT_EQ(written, "2 0 2 1 1 0 1 0 0 0");
}

}  // namespace
