// The program as the host runs it: a folder holding a copy of k417.exe,
// JWC_TEMP.TXT and k417.dat; the program started there; a key pressed in its
// window like a user would; then the folder's files. The answer after Enter
// must be what the CLI's convert gives for the same input and settings.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "app/SettingsFile.h"
#include "platform/Platform.h"
#include "tests/support/HostHeader.h"
#include "tests/support/TestSupport.h"

namespace {

const wchar_t* const windowTitle = L"k417－任意サイズ→文字種変換";

// Code page 932, as the host writes it: a line, a text for type 3 and one
// that only type 5 with "全色置換" takes.
const std::string exchangeInput =
    HostHeader() +
    "lg0\r\n"
    "ly0\r\n"
    "lc2\r\n"
    "lt1\r\n"
    "cn2\r\n"
    "#\r\n"
    " -5000 0 5000 0\r\n"
    "cn0 3.1 3.2 0.5 2\r\n"
    "ch 0 0 1 0 \"\x8E\x4F\x94\xD4\x82\xD6\r\n"  // 三番へ
    "cn0 5.2 5.1 0.5 7\r\n"
    "ch 0 10 1 0 \"\x8C\xDC\r\n";  // 五

TK417Settings RangeSettings() {
    TK417Settings s;
    s.MainLeft = 60, s.MainTop = 40, s.MainWidth = 560, s.MainHeight = 400;
    SetRangesAround(s.JWWset, 3, 3);
    SetRangesAround(s.JWWset, 5, 5);
    s.JWCset[5 - 1] = 1;
    return s;
}

// k417.exe and k417cli.exe are built beside the test programs.
std::u16string Beside(const std::u16string& name) {
    return platform::FolderOf(platform::ProgramPath()) + name;
}

std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

struct Started {
    PROCESS_INFORMATION pi{};
    bool ok = false;
    ~Started() {
        if (!ok) return;
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 99);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
};

void Start(Started& p, const std::u16string& program, const std::u16string& arguments,
           const std::u16string& folder) {
    std::wstring commandLine = L"\"" + Wide(program) + L"\" " + Wide(arguments);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    p.ok = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          Wide(folder).c_str(), &si, &p.pi);
}

// Exit code, or -1 when the process did not end in time (it is ended then).
int WaitForExit(Started& p, DWORD ms) {
    if (WaitForSingleObject(p.pi.hProcess, ms) != WAIT_OBJECT_0) {
        TerminateProcess(p.pi.hProcess, 99);
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(p.pi.hProcess, &code);
    return static_cast<int>(code);
}

HWND FindProgramWindow(DWORD pid) {
    struct Search {
        DWORD pid;
        HWND found;
    } search{pid, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            wchar_t title[128] = {};
            GetWindowTextW(hwnd, title, 128);
            if (owner == s->pid && IsWindowVisible(hwnd) && lstrcmpW(title, windowTitle) == 0) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForProgramWindow(DWORD pid, DWORD ms) {
    for (DWORD waited = 0; waited < ms; waited += 50) {
        if (HWND hwnd = FindProgramWindow(pid)) return hwnd;
        Sleep(50);
    }
    return nullptr;
}

// A real key press through the input queue, to the foreground window.
void PressKey(HWND window, WORD key) {
    SetForegroundWindow(window);
    for (int i = 0; i < 40 && GetForegroundWindow() != window; ++i) Sleep(25);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wVk = in[1].ki.wVk = key;
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof(INPUT));
}

class GuiProgram : public testing::Test {
protected:
    void SetUp() override {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = ScratchFolder("program-" + name);
        ASSERT_TRUE(platform::FileExists(Beside(u"k417.exe"))) << "k417.exe is not built";
        ASSERT_TRUE(CopyFileW(Wide(Beside(u"k417.exe")).c_str(), Wide(folder + u"k417.exe").c_str(),
                              FALSE));
        WriteBytes(folder + u"JWC_TEMP.TXT", exchangeInput);
        ASSERT_TRUE(WriteSettingsFile(folder + u"k417.dat", RangeSettings()));
    }

    // Starts the copy, waits for its window, presses key, waits for the end.
    void RunWithKey(WORD key) {
        Started program;
        Start(program, folder + u"k417.exe", u"", folder);
        ASSERT_TRUE(program.ok) << "k417.exe did not start";
        HWND window = WaitForProgramWindow(program.pi.dwProcessId, 20000);
        ASSERT_NE(window, nullptr) << "no main window appeared";
        PressKey(window, key);
        EXPECT_EQ(WaitForExit(program, 20000), 0) << "the program did not end after the key";
    }

    std::u16string folder;
};

TEST_F(GuiProgram, EnterAnswersTheHostAsTheCliConvertDoes) {
    const std::u16string cliFolder = ScratchFolder("program-cli");
    WriteBytes(cliFolder + u"input.txt", exchangeInput);
    {
        ASSERT_TRUE(platform::FileExists(Beside(u"k417cli.exe"))) << "k417cli.exe is not built";
        Started cli;
        Start(cli, Beside(u"k417cli.exe"),
              u"convert --settings \"" + folder + u"k417.dat\" --output \"" + cliFolder +
                  u"expected.txt\" \"" + cliFolder + u"input.txt\"",
              cliFolder);
        ASSERT_TRUE(cli.ok);
        ASSERT_EQ(WaitForExit(cli, 20000), 0);
    }
    const std::string expected = ReadBytes(cliFolder + u"expected.txt");
    ASSERT_EQ(expected.rfind("hd\r\n", 0), 0u);
    ASSERT_NE(expected.find("\r\ncn3\r\n"), std::string::npos);

    RunWithKey(VK_RETURN);
    EXPECT_EQ(ReadBytes(folder + u"JWC_TEMP.TXT"), expected);
    TK417Settings saved;
    ASSERT_TRUE(ReadSettingsFile(folder + u"k417.dat", saved));
    EXPECT_EQ(SettingsFileLines(saved), SettingsFileLines(RangeSettings()));
}

TEST_F(GuiProgram, EscapeLeavesBothFilesByteForByte) {
    const std::string exchangeBefore = ReadBytes(folder + u"JWC_TEMP.TXT");
    const std::string settingsBefore = ReadBytes(folder + u"k417.dat");
    RunWithKey(VK_ESCAPE);
    EXPECT_EQ(ReadBytes(folder + u"JWC_TEMP.TXT"), exchangeBefore);
    EXPECT_EQ(ReadBytes(folder + u"k417.dat"), settingsBefore);
}

}  // namespace
