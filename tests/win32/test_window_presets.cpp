// The presets from the main window: the midpoint question answered, the
// tolerance dialog filled, left, and never minimised away from its owner.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/RangePresets.h"
#include "tests/win32/support/WindowTesting.h"

namespace {

// Opens each preset's modal window from the main form, answers it from inside, and then compares
// the range edits with what the preset functions compute from the loaded drawing data. The click
// that opens a modal window does not return until that window is left, so a WhileModal is set up
// first. Its first lambda returns false until the window is there and true once it has acted; its
// second leaves the window without accepting. Accepted tolerances go from the dialog's edits to
// the form's settings, the range edits and, at the next OK, the settings file.
TEST_F(MainWindow, MidpointPresetAsksFirstAndFillsRangesOnlyOnYes) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        // Written anew for each answer, so the Yes run starts from the same ranges as the No run.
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
                    // A box lacking either button leaves 0 here, and the comparison with MB_YESNO
                    // below then fails.
                    buttons = GetDlgItem(box, IDYES) && GetDlgItem(box, IDNO) ? MB_YESNO : 0;
                    // Posted, not sent, so the lambda returns before the box acts on the answer
                    // and goes away.
                    PostMessageW(box, WM_COMMAND, answer, 0);
                    return true;
                },
                [] {
                    if (HWND box = FindThreadDialog()) PostMessageW(box, WM_COMMAND, IDNO, 0);
                });
            // The two runs also cover both ways in: Yes goes through the keyboard, No through a
            // click on the button.
            if (answer == IDYES) {
                // Alt+M, the button's mnemonic, reaches it from any edit.
                PostMessageW(GetFocus(), WM_SYSKEYDOWN, 'M', 0x20000001);
                // The posted key has no effect until it is dispatched, so the question opens and
                // is answered inside this call.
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
                // Read before the edits are overwritten, to show that the dialog opens with the
                // current tolerances.
                for (const wchar_t* e : {L"Edit1", L"Edit2", L"Edit3"})
                    shown.push_back(w.form2.ControlText(e));
                // The three texts cover a sign to drop (-0.2 becomes 0.2), a plain value kept as
                // it is, and a text that is no number, which becomes 0.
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
    // Built from literal numbers, not from the form's settings, so a wrongly read tolerance cannot
    // hide in both sides.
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
        // Names the row in failure messages; leave runs while the dialog is showing.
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
    // One session serves all rows, so each later opening also proves that the row before left
    // nothing behind.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::u16string shownFirst;
        {
            WhileModal dialog(
                [&] {
                    if (!w.form2.Showing()) return false;
                    shownFirst = w.form2.ControlText(L"Edit1");
                    // Differs from the stored 0.25, so a value wrongly kept would show in the
                    // settings, or as the first text of the next row.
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

// The tolerance dialog has no minimise box and is never minimised, by its
// system menu or anything else (Windows' own keys), so the main window it disables can never
// be left alone on screen: the dialog stays in front and answers keys.
TEST_F(MainWindow, ToleranceDialogIsNeverMinimisedAwayFromItsOwner) {
    WriteInputs(RangeSettings());
    Session w(folder);
    HWND dialog = w.form2.Handle();
    EXPECT_FALSE(GetWindowLongW(dialog, GWL_STYLE) & WS_MINIMIZEBOX);
    // Both start at the failing value, so the test cannot pass if the lambda never gets to look.
    bool minimised = true, inFront = false;
    {
        WhileModal using_(
            [&] {
                if (!w.form2.Showing()) return false;
                SendMessageW(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
                // The sent command above is handled before the call returns; this one takes the
                // message queue, so both routes are tried before the state is read.
                PostMessageW(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
                PumpPendingMessages();
                // A hidden dialog counts as minimised, since it too would leave the disabled main
                // window alone.
                minimised = IsIconic(dialog) || !IsWindowVisible(dialog);
                // Has to be read before Escape is posted, because leaving the dialog enables the
                // main window again.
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

}  // namespace
