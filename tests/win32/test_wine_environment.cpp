// The environment every Windows test relies on: the Japanese ANSI code page,
// a font with kanji behind the UI faces the windows ask for, and a crash
// that ends the program with a failure instead of a dialog or a pass.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <thread>

TEST(WineEnvironment, AnsiCodePageIsJapanese) {
    EXPECT_EQ(GetACP(), 932u);
}

TEST(WineEnvironment, JapaneseUiFacesHaveKanjiGlyphs) {
    const wchar_t* faces[] = {L"ＭＳ ゴシック", L"ＭＳ Ｐゴシック", L"MS UI Gothic",
                              L"Meiryo UI", L"MS Shell Dlg", L"MS Shell Dlg 2"};
    const wchar_t text[] = L"任意サイズ→文字種変換";
    const int length = static_cast<int>(std::size(text)) - 1;
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    for (const wchar_t* face : faces) {
        SCOPED_TRACE(testing::Message() << face);
        HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH, face);
        ASSERT_NE(font, nullptr);
        HGDIOBJ old = SelectObject(dc, font);
        WORD glyphs[std::size(text)] = {};
        ASSERT_EQ(GetGlyphIndicesW(dc, text, length, glyphs, GGI_MARK_NONEXISTING_GLYPHS),
                  static_cast<DWORD>(length));
        for (int i = 0; i < length; ++i) EXPECT_NE(glyphs[i], 0xFFFF) << "character " << i;
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
}

// A fault outside a test body (a worker thread, a window procedure) is not
// caught by GoogleTest: the test main must turn it into a failing exit.
TEST(WineEnvironmentDeathTest, CrashOnAnotherThreadFailsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::thread([] {
                volatile int* nowhere = nullptr;
                *nowhere = 1;
            }).join();
        },
        testing::ExitedWithCode(101), "");
}
