// Windows' part in replacing a file: handles, and a move over the target
// that falls back to the system's own replace.
#include "platform/OsSeam.h"
#include "platform/Platform.h"

#include <algorithm>
#include <random>

#include <windows.h>

namespace platform::os {
namespace {

const wchar_t* Wide(const std::u16string& path) { return reinterpret_cast<const wchar_t*>(path.c_str()); }

HANDLE Handle(NativeFile file) { return reinterpret_cast<HANDLE>(file); }

// When the target cannot be moved over (some programs hold files in ways
// that refuse a rename but allow a replace), ReplaceFileW may still succeed.
// With a backup name it never loses the old file: the one failure that
// leaves the old content under the backup name is undone here.
bool ReplaceThroughBackup(const std::u16string& target, const std::u16string& temporary) {
    const std::u16string backup = TemporaryNameBeside(target);
    if (ReplaceFileW(Wide(target), Wide(temporary), Wide(backup), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                     nullptr)) {
        DeleteFileW(Wide(backup));
        return true;
    }
    if (GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        MoveFileExW(Wide(backup), Wide(target), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
    return false;
}

}  // namespace

// A read-only file is not replaced, as a plain write would not either.
Target ExamineTarget(const std::u16string& path) {
    Target target;
    const DWORD attributes = GetFileAttributesW(Wide(path));
    target.exists = attributes != INVALID_FILE_ATTRIBUTES;
    target.refused = target.exists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
    return target;
}

std::uint64_t UnpredictableNumber() {
    std::random_device device;
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return ((static_cast<std::uint64_t>(device()) << 32) ^ device()) ^ static_cast<std::uint64_t>(counter.QuadPart) ^
           (static_cast<std::uint64_t>(GetCurrentProcessId()) << 20);
}

NativeFile CreateNew(const std::u16string& path, bool& nameTaken) {
    HANDLE file = CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    nameTaken = file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS;
    return file == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<NativeFile>(file);
}

// Nothing to take over: a new file has the permissions its folder hands down.
bool TakeOverPermissions(NativeFile, const Target&) { return true; }

bool WriteAll(NativeFile file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD wrote = 0;
        if (!WriteFile(Handle(file), bytes.data() + done, piece, &wrote, nullptr)) return false;
        done += wrote;
    }
    return true;
}

void StartWriteback(NativeFile) {}

bool Truncate(NativeFile file) {
    const LARGE_INTEGER start{};
    return SetFilePointerEx(Handle(file), start, nullptr, FILE_BEGIN) && SetEndOfFile(Handle(file));
}

bool Sync(NativeFile file) { return FlushFileBuffers(Handle(file)); }

bool Close(NativeFile file) { return CloseHandle(Handle(file)); }

bool MoveOver(const std::u16string& from, const std::u16string& target, const Target& examined, bool synced) {
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (synced ? MOVEFILE_WRITE_THROUGH : 0);
    if (MoveFileExW(Wide(from), Wide(target), flags)) return true;
    return examined.exists && GetLastError() == ERROR_ACCESS_DENIED && ReplaceThroughBackup(target, from);
}

void Remove(const std::u16string& path) { DeleteFileW(Wide(path)); }

// MOVEFILE_WRITE_THROUGH already waits for the move.
void SyncFolderOf(const std::u16string&) {}

}  // namespace platform::os
