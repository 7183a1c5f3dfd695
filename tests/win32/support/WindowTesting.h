// What the window tests share: the input they open the program's windows
// on, one run of those windows over a scratch folder, and ways to drive and
// measure real windows in this process (messages, keys, modal loops
// answered from a thread timer).
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/SettingsFile.h"
#include "app/win32/FormLayer.h"
#include "app/win32/MessagePump.h"
#include "app/win32/Unit1.h"
#include "app/win32/Unit2.h"
#include "tests/support/TestSupport.h"

// Text types as the host reports them (widths 2..10, type 3: 3 x 3, spacing
// 0.5, colour 2), a line, and two arbitrary-size texts: the first fits type 3
// with its colour, the second only when type 5 takes any colour.
extern const std::string exchangeInput;
extern const std::u16string exchangeName;  // JWC_TEMP.TXT
extern const std::u16string settingsName;  // k417.dat

// Ranges that take the first text into type 3 and the second into type 5.
TK417Settings RangeSettings();
// Settings for a window much smaller than its content: both bars show.
TK417Settings SmallWindow();
// What OK must write, from the shared sequence on the same input.
std::string ExpectedAnswer(const std::u16string& folder, const TK417Settings& s);
// The example selection, with the midpoint ranges of its text types.
TK417Settings ExampleMidpoint(const std::u16string& file);
// The lines of a file written with CR LF, after its byte-order mark.
std::vector<std::u16string> Lines(const std::string& bytes);

// A visible dialog (#32770) of this thread, or a visible window by caption.
HWND FindThreadDialog();
HWND FindThreadWindow(const wchar_t* caption);
// The popup menu this thread shows, and its items as they read.
HWND FindThreadMenu();
// The tooltip window of a form.
HWND TipsOf(HWND form);
std::vector<std::u16string> MenuItems(HWND menuWindow);
std::u16string WindowText(HWND hwnd);
std::vector<HWND> ChildrenOf(HWND parent);

void PostKey(HWND target, WPARAM key);
// Typed into the focused edit as keys, the way a user types.
void TypeInto(HWND edit, const std::wstring& text);

// Ctrl+Z and Ctrl+Y as the keyboard gives them to the focused control.
void PostUndo();
void PostRedo();

// A list's rows, each row's cells joined by blanks.
std::vector<std::string> ListRows(HWND list);

RECT ScreenRect(HWND hwnd);
RECT ScreenClientRect(HWND hwnd);
bool Inside(const RECT& inner, const RECT& outer);
RECT WorkArea();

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
        // A step that pumps messages meets the next tick: not a step in a step.
        if (!self || self->done_ || self->inStep_) return;
        self->inStep_ = true;
        const bool stepDone = self->step_();
        self->inStep_ = false;
        if (stepDone) {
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
    bool inStep_ = false;
};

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
    // The list of sizes and its rows; null before it was opened.
    HWND List() const { return form1.SizeList() ? form1.SizeList()->Handle() : nullptr; }
    HWND ListView() const { return form1.SizeList() ? form1.SizeList()->FindControl(L"ListView1") : nullptr; }
    bool ListOpen() const { return form1.SizeList() && form1.SizeList()->Showing(); }
    std::u16string ListText(const std::wstring& name) const { return form1.SizeList()->ControlText(name); }

    TForm2 form2;
    TForm1 form1;
};

// The ways a user ends the main window: OK, then those that write nothing.
struct CloseWay {
    const char* name;
    std::function<void(Session&)> close;
};
inline const CloseWay closeWays[] = {
    {"OK", [](Session& w) { w.Click(L"Button1"); }},
    {"Cancel button", [](Session& w) { w.Click(L"Button2"); }},
    {"Escape", [](Session& w) { w.Key(VK_ESCAPE); }},
    {"close box", [](Session& w) {
         SendMessageW(w.form1.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
         PumpPendingMessages();
     }},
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

// A screen as a user may have it: its size and its display scaling (96 is
// 100 %, 144 is 150 %).
struct TestScreen {
    int width, height, dpi;
};
std::ostream& operator<<(std::ostream& out, const TestScreen& screen);

// Windows reads the display scaling once, when a program starts: the calling
// test runs again in a program of its own, on a desktop of the screen's size
// at its DPI. True in that program, where the test goes on; false in this
// one, once the other has ended, its failure reported here.
bool RunsOn(const TestScreen& screen);

// The part of the scroll box the rows scroll through: its view less the
// frozen headings above and row captions left of it.
RECT RowsView(const Session& w);

// The main window's tests that run on a given screen (see RunsOn).
class MainWindowOn : public MainWindow, public testing::WithParamInterface<TestScreen> {};
