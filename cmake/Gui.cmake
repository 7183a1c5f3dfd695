# The Win32 window program, on Windows builds only.
#
# app/win32/*.cpp, except the program's entry point app/win32/k417main.cpp,
# make the static library k417gui (linked with k417core). The program k417.exe
# is k417main.cpp and the resource scripts app/win32/*.rc, linked with
# k417gui. Resources are compiled into every executable that needs them, never
# into a static library: nothing references a resource object, so the linker
# would drop it.
#
# A GUI test program (tests/win32/test_*.cpp, see Tests.cmake) gets the same:
# k417gui, k417testsupport and its own copy of the resources, so it can open
# the real windows and dialogs. Resource scripts may include headers and
# name files from the repository root, from app/win32/ or from the files
# made at configure time (cmake/Resources.cmake), such as the manifest.
configure_file(app/win32/k417.manifest.in ${K417_GENERATED}/k417.manifest @ONLY)

set(K417_GUI_MAIN ${CMAKE_SOURCE_DIR}/app/win32/k417main.cpp)
file(GLOB K417_GUI_SOURCES CONFIGURE_DEPENDS app/win32/*.cpp)
file(GLOB K417_GUI_RESOURCES CONFIGURE_DEPENDS app/win32/*.rc)
list(REMOVE_ITEM K417_GUI_SOURCES ${K417_GUI_MAIN})

add_library(k417gui STATIC ${K417_GUI_SOURCES})
target_include_directories(k417gui PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/app/win32
                           INTERFACE ${K417_GENERATED})
# The edits switch the input method off (imm32).
target_link_libraries(k417gui PUBLIC k417core user32 gdi32 comctl32 comdlg32 shell32 ole32 uuid
                      imm32)

add_executable(k417 WIN32 ${K417_GUI_MAIN} ${K417_GUI_RESOURCES})
target_link_libraries(k417 PRIVATE k417gui)
target_link_options(k417 PRIVATE -municode)
k417_version_resource(k417 "k417－任意サイズ→文字種変換")
