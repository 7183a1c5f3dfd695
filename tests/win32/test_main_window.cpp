// The real main window, driven with messages in this process: what it shows,
// what OK, Cancel and a refused bound do to both files, its controls.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/RangePresets.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "tests/win32/support/WindowTesting.h"

namespace {

// Opens the window on known inputs and reads everything back through the controls, without
// pressing a key. The settings are written to the folder first, because Session creates and shows
// both forms in its constructor.
TEST_F(MainWindow, ShowFillsTextTypesRangesFlagsAndWindowPlaces) {
    TK417Settings s = RangeSettings();
    WriteInputs(s);
    Session w(folder);

    // Four boxes in a row belong to each text type, so type k starts at Edit(4 * (k - 1) + 1):
    // type 3 at Edit9, type 10 at Edit37, with its colour in Edit40.
    EXPECT_EQ(w.Text(L"Edit9"), u"3");     // type 3 width
    EXPECT_EQ(w.Text(L"Edit10"), u"3");    // height
    EXPECT_EQ(w.Text(L"Edit11"), u"0.5");  // spacing
    EXPECT_EQ(w.Text(L"Edit12"), u"2");    // colour number
    EXPECT_EQ(w.Text(L"Edit37"), u"10");
    EXPECT_EQ(w.Text(L"Edit40"), u"5");
    // The expected texts come from the same settings through RangeTextsOf, in the order of Edit41
    // to Edit100, so a bound shown in a neighbour's box fails as well as a wrong number.
    const RangeTexts shown = RangeTextsOf(s.JWWset);
    EXPECT_EQ(w.RangeEdits(), std::vector<std::u16string>(shown.begin(), shown.end()));
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        // Type 5 alone is ticked: it has to take the second text, whose colour is not its own.
        EXPECT_EQ(w.form1.Checked(CheckBoxName(k)), k == 5);
    }
    // An empty LabelM means the exchange file was read;
    // UnreadableExchangeFileOpensAndOkSavesOnlyTheSettings shows what it says otherwise.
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

TEST_F(MainWindow, EnterConvertsWritesTheAnswerThenTheSettings) {
    TK417Settings s = RangeSettings();
    WriteInputs(s);
    // Worked out before the window runs, while the folder still holds the input; Enter replaces
    // that file with the answer.
    const std::string expected = ExpectedAnswer(folder, s);
    Session w(folder);
    // Key posts to whatever has the focus, so this pins down that Enter is pressed in the first
    // range edit and not on a button.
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
    // One text went to type 3 and the other to type 5, so both ranges and the any-colour tick took
    // effect. Without these two checks an answer that converted nothing could still equal an
    // equally wrong expectation.
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"cn3"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"cn5"), lines.end());

    TK417Settings saved;
    ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
    // Compared as the lines of the settings file, so any value that reads back differently from
    // what was loaded shows as a differing line.
    EXPECT_EQ(SettingsFileLines(saved), SettingsFileLines(s));
}

TEST_F(MainWindow, OkSavesWindowPlacesAsTheyAreAtClose) {
    TK417Settings s = RangeSettings();
    WriteInputs(s);
    Session w(folder);
    // Both forms are moved after opening, to places other than the loaded ones (100, 120 and 130,
    // 140), so the saved numbers can only be those read from the windows at close.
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
    // subspan(1) drops the first row of closeWays, which is OK. A new way that writes files must
    // not be put after it.
    for (const CloseWay& row : std::span(closeWays).subspan(1)) {
        SCOPED_TRACE(row.name);
        WriteInputs(RangeSettings());
        const std::string exchangeBefore = ReadBytes(folder + exchangeName);
        const std::string settingsBefore = ReadBytes(folder + settingsName);
        Session w(folder);
        // Leaves something unsaved in both the ranges and the window place, so a close that wrote
        // the settings after all would change the bytes.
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
    // The limit itself is allowed on both sides: 1000 and -1000 pass, 1000.1 and -1000.01 do not.
    // Text that is no number and an empty box are not refused but stored as 0. The stored value of
    // a refused row is not looked at.
    const Row rows[] = {
        {41, u"1000", true, 1000},     {100, u"-1000", true, -1000}, {57, u"1000.1", false, 0},
        {42, u"-1000.01", false, 0},   {75, u"abc", true, 0},        {88, u"", true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.text) + " in Edit" + std::to_string(row.edit));
        TK417Settings start;
        // Starts the bound at 5, so a stored 0 for "abc" or an empty box proves the text was
        // converted and the old value not just kept. Edit41 is index 0 and Edit100 index 59.
        start.JWWset[row.edit - 41] = 5;
        WriteInputs(start);
        const std::string exchangeBefore = ReadBytes(folder + exchangeName);
        const std::string settingsBefore = ReadBytes(folder + settingsName);
        Session w(folder);
        // SetWindowTextW is not held to the edit's limit of 6 characters, which applies to typing;
        // that is how the 8 characters of "-1000.01" get in.
        w.SetEdit(row.edit, row.text);
        w.Click(L"Button1");
        if (row.accepted) {
            EXPECT_FALSE(w.Open());
            EXPECT_TRUE(w.form1.OKflag);
            // The form object outlives its window until the Session ends, so its Settings can
            // still be read after the close.
            EXPECT_EQ(w.form1.Settings.JWWset[row.edit - 41], row.stored);
            TK417Settings saved;
            ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
            EXPECT_EQ(saved.JWWset[row.edit - 41], row.stored);
        } else {
            EXPECT_TRUE(w.Open());
            EXPECT_FALSE(w.form1.OKflag);
            // The focus goes to the refused box, which also matters below: the Enter after the
            // correction is posted to the focused control.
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

TEST_F(MainWindow, UnreadableExchangeFileOpensAndOkSavesOnlyTheSettings) {
    struct Row {
        const char* name;
        const char* bytes;  // null: no file at all
    };
    // The second row begins with the UTF-8 mark and a good first line, then has FF and FE, bytes
    // that cannot occur in UTF-8, so the file exists but fails in the decoding.
    const Row rows[] = {{"missing", nullptr}, {"invalid UTF-8 after the mark", "\xEF\xBB\xBFhq\r\n\xFF\xFE\r\n"}};
    // With nothing read, the text type boxes show the values of a newly made TJGdata, so those are
    // taken from one here instead of being written out.
    const TJGdata fresh;
    const TK417Settings tuned = RangeSettings();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows share one folder, so the file is removed first; for the row without bytes it
        // then stays missing.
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
            // Nothing should open, but if something did, the click would sit in its modal loop for
            // good. This step closes a message box with No, or the dialog through its own Button2,
            // and notes it. The step stays unfinished while all goes well, so the block has to end
            // before the watchdog's 250 ticks of 20 ms, about 5 seconds.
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
                // The Alt key as a message: bit 29 of 0x20000001 says Alt is held, the low 1 is
                // the repeat count. M and P are the mnemonics in the captions of Button3 and
                // Button4.
                PostMessageW(GetFocus(), WM_SYSKEYDOWN, key, 0x20000001);
                PumpPendingMessages();
            }
            // Called directly, the handlers are reached even though the buttons are disabled, so
            // they must refuse by themselves.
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
        // Of the ranges only the first bound may differ: Edit41, index 0, was changed to 2 before
        // OK.
        TK417Settings expected = tuned;
        expected.JWWset[0] = 2;
        EXPECT_EQ(std::vector<double>(saved.JWWset.begin(), saved.JWWset.end()),
                  std::vector<double>(expected.JWWset.begin(), expected.JWWset.end()));
    }
}

TEST_F(MainWindow, ControlsCarryTheirCaptionsSizesAndLimits) {
    WriteInputs(TK417Settings{});
    Session w(folder);
    // Width 0: as wide as the number boxes in it, measured in their font.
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
        {L"Panel1", u"", 0, 281},
        {L"GroupBox1", u"文字設定", 0, 273},
        {L"GroupBox2", u"横　変換範囲(&W)", 0, 273},
        {L"GroupBox3", u"縦　変換範囲(&H)", 0, 273},
        {L"GroupBox4", u"間隔変換範囲(&D)", 0, 273},
        {L"GroupBox5", u"変換色(&C)", 84, 273},
        {L"GroupBox6", u"該当数", 0, 273},
        {L"Button5", u"一覧 (&L)", 85, 28},
        {L"CheckBox10", u"全色置換", 72, 21},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(TextOf(row.name)));
        HWND hwnd = w.Control(row.name);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(WindowText(hwnd), row.caption);
        RECT r{};
        GetWindowRect(hwnd, &r);
        // Width 0 in a row means the width is not checked; the height always is.
        if (row.width) {
            EXPECT_EQ(r.right - r.left, row.width);
        }
        EXPECT_EQ(r.bottom - r.top, row.height);
    }
    EXPECT_EQ(WindowText(w.form1.Handle()), u"k417－任意サイズ→文字種変換");
    EXPECT_EQ(WindowText(w.form2.Handle()), u"前後指定");
    RECT client{};
    // The client area is measured, so the result does not depend on how thick the frame and
    // caption are.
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
    // A limit of -1 means the length limit is not checked for that box.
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
        // Read-only boxes must also be left out of the Tab order, so Tab goes to the boxes that
        // can be changed.
        EXPECT_EQ((GetWindowLongW(edit, GWL_STYLE) & WS_TABSTOP) != 0, !e.readOnly);
        HIMC context = ImmGetContext(edit);
        // ImmGetContext gives null for a window with no input context, so a null here means no
        // Japanese input can start in a box meant for numbers.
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
    // Set after WriteInputs, which has to write the file itself, and before the window tries to
    // replace it.
    ASSERT_TRUE(SetFileAttributesW(exchangePath.c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string before = ReadBytes(exchange);
    // Kept outside the block because they are filled while the box is up and checked after the
    // Session is gone.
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
                // 0xFFFF is the control id a standard message box gives its text.
                text = WindowText(GetDlgItem(box, 0xFFFF));
                // The icon has no id to rely on, so each child is asked for one. LoadIconW returns
                // the same shared handle each time for a system icon, so comparing handles is
                // enough.
                for (HWND child : ChildrenOf(box))
                    if (SendMessageW(child, STM_GETICON, 0, 0) ==
                        reinterpret_cast<LRESULT>(LoadIconW(nullptr, IDI_WARNING)))
                        warningIcon = true;
                // Posted, so the step returns before the box handles the answer and closes.
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return true;
            },
            [] {
                if (HWND box = FindThreadDialog()) PostMessageW(box, WM_COMMAND, IDOK, 0);
            });
        // This call does not return until the box is answered, since the key is handled inside it;
        // the timer step above must therefore be in place first.
        w.Key(VK_RETURN);
        EXPECT_TRUE(answering.Done());
        EXPECT_FALSE(w.Open());
    }
    // Windows refuses to overwrite or delete a read-only file, so the attribute is taken off again
    // for whatever uses the folder next.
    SetFileAttributesW(exchangePath.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(exchange), before);
    EXPECT_EQ(caption, u"k417－任意サイズ→文字種変換");
    EXPECT_NE(text.find(u"書き込めませんでした"), std::u16string::npos) << Utf8(text);
    EXPECT_NE(text.find(exchange), std::u16string::npos) << Utf8(text);
    EXPECT_NE(text.find(u"図面は元のままです"), std::u16string::npos) << Utf8(text);
    EXPECT_TRUE(warningIcon);
    TK417Settings saved;
    ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
    // The edited bound is saved although the answer could not be written: one failure does not
    // hold back the other file.
    EXPECT_EQ(saved.JWWset[0], 2);
}

// Colour of the client area of a control, a few pixels in from its right
// edge (the text is on the left), as it is drawn on the screen.
COLORREF InsideColour(HWND control) {
    // GetPixel reads what is on the screen, so the whole top-level window is painted first;
    // RDW_UPDATENOW has it done before the call returns.
    RedrawWindow(GetAncestor(control, GA_ROOT), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT r{};
    GetClientRect(control, &r);
    HDC dc = GetDC(control);
    // For a client area of 50 by 20 this is the point (47, 10).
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
    // If the system colours were the same, the rows below could not tell a read-only box from an
    // editable one.
    EXPECT_NE(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_WINDOW));
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(TextOf(row.name)));
        EXPECT_EQ(InsideColour(w.Control(row.name)), GetSysColor(row.colour));
    }
}

// The tips say what the short captions cannot; they answer over the range
// groups' captions and the gaps between their edits, and over each tick.
TEST_F(MainWindow, TipsExplainTheRangesAndTheAnyColourTicks) {
    WriteInputs(RangeSettings());
    Session w(folder);
    HWND tips = TipsOf(w.form1.Handle());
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
        // A tick is asked about in its own window, the others in their parent, because that is the
        // window the mouse reaches there. The point must be in the same window's client
        // coordinates, hence the conversion after this choice.
        hit.hwnd = std::wstring(name).starts_with(L"CheckBox") ? control : GetParent(control);
        hit.ti.cbSize = sizeof hit.ti;
        ScreenToClient(hit.hwnd, &at);
        hit.pt = at;
        // No tool at the point gives an empty text, which is what the GroupBox1 row expects.
        if (!SendMessageW(tips, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)))
            return std::u16string();
        wchar_t text[256] = {};
        hit.ti.lpszText = text;
        // The successful hit test has filled hit.ti with the tool it found, so the same structure
        // now names the tool whose text is wanted. The 256 is the size of the buffer in
        // characters.
        SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&hit.ti));
        return TextOf(text);
    };
    struct Row {
        const wchar_t* name;
        const char16_t* tip;
    };
    // The wording differs on purpose of the check: width and height exclude the upper bound,
    // spacing includes it. With an upper bound of 3, a width of 3 is outside and a spacing of 3
    // inside.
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

}  // namespace
