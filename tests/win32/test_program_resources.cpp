// What Explorer's properties show for the two programs, read as Windows
// reads it, from the programs built beside this test: the version resource
// and k417.exe's icon in every size Windows picks from.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace {

// The name is appended straight to the folder, so FolderOf must return it with its trailing
// separator. Copying char16_t to wchar_t unit by unit keeps the path intact because both are 16
// bits wide on Windows.
std::wstring Beside(const wchar_t* name) {
    const std::u16string folder = platform::FolderOf(platform::ProgramPath());
    return std::wstring(folder.begin(), folder.end()) + name;
}

// Widens char by char, which is right for ASCII alone; a multibyte character would come out as
// several wrong ones.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

struct ProgramRow {
    const wchar_t* file;
    const wchar_t* description;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the file name for a
// failing row. Narrowing each character works because the names are ASCII.
void PrintTo(const ProgramRow& row, std::ostream* os) {
    *os << std::string(row.file, row.file + std::wcslen(row.file));
}

const ProgramRow programRows[] = {
    {L"k417.exe", L"k417－任意サイズ→文字種変換"},
    {L"k417cli.exe", L"k417－任意サイズ→文字種変換（コマンドライン版）"},
};

class ProgramVersion : public testing::TestWithParam<ProgramRow> {};

TEST_P(ProgramVersion, PropertiesShowTheProjectsVersionInJapanese) {
    const ProgramRow& row = GetParam();
    const std::wstring path = Beside(row.file);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    // VerQueryValueW hands back pointers into info, so nothing here is freed and info must outlive
    // them.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const std::wstring quad = Wide(K417_VERSION) + L".0";
    auto shown = [](DWORD high, DWORD low) {
        return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." +
               std::to_wstring(HIWORD(low)) + L"." + std::to_wstring(LOWORD(low));
    };
    EXPECT_EQ(shown(fixed->dwFileVersionMS, fixed->dwFileVersionLS), quad);
    EXPECT_EQ(shown(fixed->dwProductVersionMS, fixed->dwProductVersionLS), quad);

    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &length));
    // The length is in bytes: 4 is one pair of language and code page, the two WORDs read next.
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x0411);  // Japanese
    EXPECT_EQ(translation[1], 1200);    // UTF-16

    const std::pair<const wchar_t*, std::wstring> strings[] = {
        {L"ProductName", L"k417"},
        {L"FileDescription", row.description},
        {L"FileVersion", Wide(K417_VERSION)},
        {L"ProductVersion", Wide(K417_VERSION)},
        {L"LegalCopyright", L"© 2026 k417 developers"},
        {L"OriginalFilename", row.file},
    };
    for (const auto& [key, expected] : strings) {
        SCOPED_TRACE(testing::Message() << key);
        // The block's name is that same pair in hexadecimal: 0411, then 04B0 for 1200.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + key;
        wchar_t* value = nullptr;
        ASSERT_TRUE(VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value),
                                   &length));
        EXPECT_EQ(std::wstring(value), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramVersion, testing::ValuesIn(programRows),
                         [](const testing::TestParamInfo<ProgramRow>& info) {
                             // Relies on k417.exe being the first row. A third row would also be
                             // named "Cli", and GoogleTest refuses duplicate names.
                             return info.index == 0 ? "AddOn" : "Cli";
                         });

#pragma pack(push, 2)
// Packed to 2 bytes, an entry takes 14 bytes as in the resource; default alignment would pad it to
// 16 and misplace every entry after the first.
struct IconGroupEntry {  // one image of an icon group resource
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// The window's and Explorer's icon is the group with id 1; each of its sizes
// must load as an icon of that size.
TEST(ProgramIcon, AddOnHasItsIconInEverySizeWindowsUses) {
    HMODULE module = LoadLibraryExW(Beside(L"k417.exe").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr) << "no icon group 1";
    // Three WORDs come before the entries, the third being their count.
    const auto* header = static_cast<const WORD*>(LockResource(LoadResource(module, group)));
    ASSERT_NE(header, nullptr);
    const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 3);
    std::set<int> sizes;
    // A byte cannot hold 256, so that width is stored as 0. The set merges images of one size that
    // differ in colour depth.
    for (int i = 0; i < header[2]; ++i) sizes.insert(entries[i].width == 0 ? 256 : entries[i].width);
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 256}));

    for (int size : sizes) {
        SCOPED_TRACE(testing::Message() << size << " pixels");
        HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO parts{};
        // GetIconInfo creates both bitmaps for the caller, who must delete them apart from the
        // icon.
        ASSERT_TRUE(GetIconInfo(icon, &parts));
        BITMAP colour{};
        GetObjectW(parts.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmHeight, size);
        DeleteObject(parts.hbmColor);
        DeleteObject(parts.hbmMask);
        DestroyIcon(icon);
    }
    FreeLibrary(module);
}

}  // namespace
