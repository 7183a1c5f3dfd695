/*
 * Gives window tests their input, the answer to expect, and the means to find, read and operate
 * live windows. The expected answer is made by running the same OK sequence directly on the same
 * input, without a window. Windows are searched on the calling thread, so these helpers must be
 * called on the thread that owns the form. Input is mostly posted, and what it does shows only
 * once messages are pumped. A test bound to a screen size starts itself again as a separate
 * program on a desktop of that size, and its body runs only there.
 */
#include "tests/win32/support/WindowTesting.h"

#include "app/OkSequence.h"
#include "app/RangePresets.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/HostHeader.h"

#include <commctrl.h>

#include <cstdlib>

// Starts with the UTF-8 byte order mark. Both texts are written in type 0 with sizes of their own,
// and ExpectedAnswer counts on both being converted. The string is built during static
// initialisation, so static objects in other sources must not rely on it.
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

TK417Settings RangeSettings() {
    TK417Settings s;
    s.MainLeft = 100, s.MainTop = 120, s.MainWidth = 600, s.MainHeight = 420;
    s.DialogLeft = 130, s.DialogTop = 140;
    s.Tolerances = {0.25, 0.5, 0.75};
    SetRangesAround(s.JWWset, 3, 3);
    SetRangesAround(s.JWWset, 5, 5);
    // The array starts at 0, so number 5 is at index 4.
    s.JWCset[5 - 1] = 1;
    return s;
}

// Leaves two files in the folder, which must exist and end with a separator because the names are
// simply appended. It suits only settings under which both texts of exchangeInput are converted,
// as it checks for a count of 2.
std::string ExpectedAnswer(const std::u16string& folder, const TK417Settings& s) {
    std::u16string input = folder + u"expected-input.txt";
    std::u16string output = folder + u"expected-output.txt";
    WriteBytes(input, exchangeInput);
    TJGdata jg;
    EXPECT_TRUE(jg.OpenTempFile(input));
    // Must follow the opening: reading gives the attributes values, and S_Init puts them back to
    // the start values.
    jg.S_Init();
    TextTypeReport report;
    EXPECT_TRUE(RunOkSequence(jg, s.JWWset, s.JWCset, output, true, report));
    EXPECT_EQ(report.converted, 2);
    return ReadBytes(output);
}

namespace {

// Returns the first visible match, or null. Hidden windows are passed over, so one that exists but
// is not shown yet is not found.
HWND FindThreadWindowOfClass(const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        HWND found;
    } search{className, nullptr};
    // The enumeration ends before this call returns, so the callback may write to the local struct
    // through the pointer. It captures nothing, as only such a lambda converts to a plain
    // callback.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            // Longer class names are cut to 15 characters, so a name searched for must not exceed
            // that.
            wchar_t cls[16] = {};
            GetClassNameW(hwnd, cls, 16);
            if (IsWindowVisible(hwnd) && lstrcmpW(cls, s->className) == 0) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

// Windows gives its standard dialogs this class name, and popup menus the one below.
HWND FindThreadDialog() { return FindThreadWindowOfClass(L"#32770"); }

HWND FindThreadMenu() { return FindThreadWindowOfClass(L"#32768"); }

// A tooltip is a top-level window that the form owns, not a child of it, so the desktop's children
// are searched by owner.
HWND TipsOf(HWND form) {
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        wchar_t cls[32] = {};
        GetClassNameW(h, cls, 32);
        if (GetWindow(h, GW_OWNER) == form && lstrcmpiW(cls, TOOLTIPS_CLASSW) == 0) return h;
    }
    return nullptr;
}

// Text beyond 511 characters is cut off.
std::u16string WindowText(HWND hwnd) {
    wchar_t buffer[512] = {};
    GetWindowTextW(hwnd, buffer, 512);
    return TextOf(buffer);
}

void PostKey(HWND target, WPARAM key) {
    PostMessageW(target, WM_KEYDOWN, key, 1);
    // The top two bits mark a key that was down and is now released, as in a real key-up. Both
    // messages are only queued, so the caller still has to pump.
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

// Drops a leading byte order mark and splits at CR LF only. Text after the last line end is left
// out: "a\r\nb" gives just "a".
std::vector<std::u16string> Lines(const std::string& bytes) {
    std::vector<std::u16string> lines;
    std::u16string text = U(bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes);
    size_t start = 0;
    for (size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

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
    // A client rectangle starts at 0, 0. Mapping its two corners as points turns it into screen
    // coordinates, comparable with ScreenRect.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Touching edges count as inside.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The primary monitor without its task bar.
RECT WorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

// The part of the scroll box right of and below the corner panel, in screen coordinates.
RECT RowsView(const Session& w) {
    RECT view = ScreenClientRect(w.Control(L"ScrollBox1"));
    const RECT corner = ScreenRect(w.Control(L"PanelCorner"));
    view.left += corner.right - corner.left;
    view.top += corner.bottom - corner.top;
    return view;
}

// Includes grandchildren and deeper levels, not just direct children.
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

void TypeInto(HWND edit, const std::wstring& text) {
    SetFocus(edit);
    // Selects the whole text so that the first character typed replaces it. With an empty text
    // nothing is typed and the old content stays, selected.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    for (wchar_t ch : text) PostMessageW(edit, WM_CHAR, ch, 1);
    PumpPendingMessages();
}

TK417Settings ExampleMidpoint(const std::u16string& file) {
    // Works on a copy, so the example itself is not the file that gets opened.
    WriteBytes(file, ReadBytes(FixturePath("../../examples/JWC_TEMP.TXT")));
    TJGdata jg;
    EXPECT_TRUE(jg.OpenTempFile(file));
    TK417Settings s;
    ReadRangeTexts(MidpointPreset(jg), s.JWWset);
    return s;
}

// Like the search by class, but the visible window's caption must match exactly. Captions are cut
// to 63 characters.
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


std::vector<std::u16string> MenuItems(HWND menuWindow) {
    std::vector<std::u16string> items;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    // Without a menu handle the list stays empty. Separators count as items and give an empty
    // text.
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        wchar_t text[128] = {};
        GetMenuStringW(menu, i, text, 128, MF_BYPOSITION);
        items.push_back(TextOf(text));
    }
    return items;
}

void PostUndo() {
    // 0x1A is the character that Ctrl+Z produces. It goes to the window with the focus, so the
    // field to undo must have it.
    PostMessageW(GetFocus(), WM_CHAR, 0x1A, 1);
    PumpPendingMessages();
}

void PostRedo() {
    // 0x19 is the character of Ctrl+Y.
    PostMessageW(GetFocus(), WM_CHAR, 0x19, 1);
    PumpPendingMessages();
}

std::vector<std::string> ListRows(HWND list) {
    std::vector<std::string> rows;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // The list has no message for its number of columns, so its header is asked.
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < count; ++r) {
        std::string row;
        // Column 0 is the list's hidden one.
        for (int c = 1; c < columns; ++c) {
            wchar_t text[256] = {};
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = text;
            item.cchTextMax = 256;
            SendMessageW(list, LVM_GETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
            // Cells are joined by one blank, so an empty cell shows as two blanks in a row.
            row += (c > 1 ? " " : "") + Utf8(TextOf(text));
        }
        rows.push_back(row);
    }
    return rows;
}

std::ostream& operator<<(std::ostream& out, const TestScreen& screen) {
    return out << screen.width << "x" << screen.height << " at " << screen.dpi << " dpi";
}

namespace {

const char* const screenVariable = "K417_TEST_SCREEN";
const wchar_t* const scalingKey = L"Control Panel\\Desktop";

// Gives for example "1366x768@96". The starting program passes this text and the started one
// compares it, so both must build it here.
std::string ScreenName(const TestScreen& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height) + "@" +
           std::to_string(screen.dpi);
}

// The user's display scaling in the registry, set for a program started
// meanwhile and put back as it was.
class ScalingSetting {
public:
    explicit ScalingSetting(int dpi) {
        RegCreateKeyExW(HKEY_CURRENT_USER, scalingKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key_, nullptr);
        DWORD size = sizeof old_;
        // Remembers whether the value existed at all, and must read it before the new one is
        // written.
        had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr,
                                reinterpret_cast<BYTE*>(&old_), &size) == ERROR_SUCCESS;
        const DWORD value = static_cast<DWORD>(dpi);
        RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value);
    }
    ~ScalingSetting() {
        // A value that was not there before is deleted rather than set to 0.
        if (had_)
            RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_),
                           sizeof old_);
        else
            RegDeleteValueW(key_, L"LogPixels");
        RegCloseKey(key_);
    }
    // A copy would restore the setting and close the key a second time.
    ScalingSetting(const ScalingSetting&) = delete;
    ScalingSetting& operator=(const ScalingSetting&) = delete;

private:
    HKEY key_ = nullptr;
    DWORD old_ = 0;
    bool had_ = false;
};

// Wine gives a desktop the size its name has under Explorer\Desktops.
std::wstring DesktopOfSize(const TestScreen& screen) {
    const std::wstring size = std::to_wstring(screen.width) + L"x" + std::to_wstring(screen.height);
    const std::wstring name = L"k417-" + size;
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0,
                    KEY_SET_VALUE, nullptr, &key, nullptr);
    // The size in bytes includes the closing null, as REG_SZ data needs.
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(size.c_str()),
                   static_cast<DWORD>((size.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return name;
}

}  // namespace

// Returns true only in the program started for this screen, so a test must leave its body when it
// gets false. In the first program it starts that run, waits, and reports its failure as its own.
bool RunsOn(const TestScreen& screen) {
    const char* running = std::getenv(screenVariable);
    if (running && ScreenName(screen) == running) {
        HDC dc = GetDC(nullptr);
        const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(nullptr, dc);
        // A wrong size is reported but the body still runs, while a wrong dpi also keeps it from
        // running.
        EXPECT_EQ(dpi, screen.dpi);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen.width);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen.height);
        return dpi == screen.dpi;
    }
    // The started program runs a single test for a single screen, so one test cannot ask for two.
    if (running) {
        ADD_FAILURE() << "a program for " << running << " was asked for " << screen;
        return false;
    }
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::string filter = std::string(test.test_suite_name()) + "." + test.name();
    // Copying char by char to wide characters holds for ASCII, which test names are.
    std::wstring command = L"\"" + std::wstring(program) + L"\" --gtest_filter=" +
                           std::wstring(filter.begin(), filter.end());
    std::wstring desktop = DesktopOfSize(screen);
    // Set before the start because the new program inherits the environment.
    SetEnvironmentVariableA(screenVariable, ScreenName(screen).c_str());
    // Has to live until the started program has ended. Its destructor restores the setting on each
    // way out.
    ScalingSetting scaling(screen.dpi);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.data();
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets a buffer of its own.
    const bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    // Cleared at once so that programs started later do not inherit it.
    SetEnvironmentVariableA(screenVariable, nullptr);
    if (!started) {
        ADD_FAILURE() << "could not start the test on " << screen;
        return false;
    }
    // After two minutes the program is ended, so that a hanging window cannot block the whole run.
    if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 99);
        ADD_FAILURE() << "the test did not end on " << screen;
    }
    // Starts as a failure, so a code that cannot be read does not pass for success.
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 0u) << "the test failed on " << screen << " (its output is above)";
    return false;
}
