// Files and paths on Windows, through the wide-character API.
#include "platform/MappedImages.h"
#include "platform/Pages.h"
#include "platform/Platform.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

const wchar_t* Wide(const std::u16string& path) { return reinterpret_cast<const wchar_t*>(path.c_str()); }

}  // namespace

bool ReadFileBytes(const std::u16string& path, std::string& bytes) {
    bytes.clear();
    if (path.empty()) return false;
    HANDLE file = CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Only a file on disk is read: the console or a pipe would wait for input.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return false;
    }
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0) bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok;
}

namespace {

MappedImages<HANDLE> openViews;

void CloseFile(HANDLE file) { CloseHandle(file); }

// All of `bytes` bytes at offset, or false. A read at an offset of its
// own: the file's position is nobody's.
bool ReadAt(HANDLE file, char* into, std::size_t bytes, std::size_t offset) {
    std::size_t done = 0;
    while (done < bytes) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset + done);
        at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset + done) >> 32);
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes - done, DWORD{1} << 30));
        DWORD got = 0;
        if (!ReadFile(file, into + done, wanted, &got, &at) || got == 0) return false;
        done += got;
    }
    return true;
}

}  // namespace

FileImage::~FileImage() {
    if (mapping == nullptr) return;
    openViews.Forget(mapping, CloseFile);
    UnmapViewOfFile(mapping);
}

namespace {

// Only a fixed disk's file is mapped: one on a network share or a stick
// that goes away while mapped would end the program at the next byte read,
// where reading it fails cleanly.
bool OnFixedDisk(const std::u16string& path) {
    std::u16string volume(std::max<std::size_t>(path.size(), MAX_PATH) + 2, u'\0');
    if (!GetVolumePathNameW(Wide(path), reinterpret_cast<wchar_t*>(volume.data()),
                            static_cast<DWORD>(volume.size())))
        return false;
    return GetDriveTypeW(reinterpret_cast<const wchar_t*>(volume.c_str())) == DRIVE_FIXED;
}

// A large file's view, or nullptr, with the file kept open beside it. Its
// pages come from the file cache: no fresh memory is cleared for them, as a
// copy's would be.
const void* MapWholeFile(const std::u16string& path, std::size_t& length, HANDLE& opened) {
    constexpr LONGLONG kMapFrom = LONGLONG{1} << 20;
    if (!OnFixedDisk(path)) return nullptr;
    HANDLE file = CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    const void* view = nullptr;
    LARGE_INTEGER size{};
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart >= kMapFrom &&
        static_cast<unsigned long long>(size.QuadPart) <= SIZE_MAX) {
        HANDLE section = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (section != nullptr) {
            view = MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0);
            CloseHandle(section);  // the view keeps it
            length = static_cast<std::size_t>(size.QuadPart);
        }
    }
    if (view == nullptr) {
        CloseHandle(file);
    } else {
        opened = file;
    }
    return view;
}

}  // namespace

// A link is followed to its target: opening it does that.
bool OpenFileImage(const std::u16string& path, FileImage& image) {
    image.bytes = {};
    if (path.empty()) return false;
    std::size_t length = 0;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (const void* view = MapWholeFile(path, length, file)) {
        image.mapping = view;
        image.mappedLength = length;
        image.bytes = std::string_view(static_cast<const char*>(view), length);
        // Not known as a view, its bytes are read through it.
        if (!openViews.Add(image.bytes, file)) CloseHandle(file);
        return true;
    }
    if (!ReadFileBytes(path, image.copy)) return false;
    image.bytes = image.copy;
    return true;
}

// A view's pages read stay in the process's memory until the view goes,
// where Windows programs run on other systems: the pages done with are
// reset, which leaves the file's bytes to be read again from the file
// should anything look. A copy in the heap is left alone.
void ImageBytesDone(std::string_view done) {
    const WholePages pages(done.data(), done.size(), kPageBytes);
    if (pages.None()) return;
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(pages.Start(), &info, sizeof info) == 0 || info.Type != MEM_MAPPED) return;
    VirtualAlloc(pages.Start(), pages.Bytes(), MEM_RESET, PAGE_READONLY);
}

std::string_view ImageBytesRead(std::string_view bytes, std::string& copy) {
    return openViews.Read(bytes, copy, ReadAt);
}

bool FileExists(const std::u16string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(Wide(path));
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    HANDLE target = CreateFileW(Wide(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (target == INVALID_HANDLE_VALUE) return false;
    CloseHandle(target);
    return true;
}

unsigned long long FileSizeOf(const std::u16string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.empty() || !GetFileAttributesExW(Wide(path), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    return (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// One file is one index on one volume, whatever names lead to it.
bool SameFile(const std::u16string& a, const std::u16string& b) {
    BY_HANDLE_FILE_INFORMATION info[2]{};
    const std::u16string* paths[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        if (paths[k]->empty()) return false;
        HANDLE file = CreateFileW(Wide(*paths[k]), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        const bool known = GetFileInformationByHandle(file, &info[k]) != 0;
        CloseHandle(file);
        if (!known) return false;
    }
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}

bool DeleteFileNamed(const std::u16string& path) { return !path.empty() && DeleteFileW(Wide(path)) != 0; }

std::u16string ProgramPath() {
    std::u16string path(MAX_PATH, u'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(path.data()),
                                                static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// Narrow arguments on Windows are in the ANSI code page.
std::u16string PathFromNative(const std::string& utf8OrAnsiArg) { return DecodeAnsi(utf8OrAnsiArg); }

}  // namespace platform
