// Replacing a file in one step on Windows: a fresh temporary file beside the
// target, written (and flushed, when asked), then moved over it. The host,
// reading JWC_TEMP.TXT after we end, sees either the old file or the whole
// new one, and a failure leaves the old file as it was.
#include "platform/Platform.h"

#include <cstdint>
#include <random>

#include <windows.h>

namespace platform {
namespace {

WriteFault activeFault = WriteFault::None;

const wchar_t* Wide(const std::u16string& path) { return reinterpret_cast<const wchar_t*>(path.c_str()); }

std::uint64_t UnpredictableNumber() {
    std::random_device device;
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return ((static_cast<std::uint64_t>(device()) << 32) ^ device()) ^ static_cast<std::uint64_t>(counter.QuadPart) ^
           (static_cast<std::uint64_t>(GetCurrentProcessId()) << 20);
}

std::u16string TemporaryName(const std::u16string& target) {
    static constexpr char16_t hex[] = u"0123456789abcdef";
    std::u16string name = FolderOf(target) + u".k417-";
    std::uint64_t random = UnpredictableNumber();
    for (int k = 0; k < 16; ++k, random >>= 4) name += hex[random & 15];
    name += u".tmp";
    return name;
}

HANDLE CreateTemporary(const std::u16string& target, std::u16string& name) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = TemporaryName(target);
        HANDLE file = CreateFileW(Wide(name), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    std::size_t limit = bytes.size();
    if (activeFault == WriteFault::Write) limit /= 2;  // a full disk, part way
    std::size_t done = 0;
    while (done < limit) {
        const DWORD piece = static_cast<DWORD>(limit - done < (1u << 30) ? limit - done : (1u << 30));
        DWORD wrote = 0;
        if (!WriteFile(file, bytes.data() + done, piece, &wrote, nullptr)) return false;
        done += wrote;
    }
    if (activeFault == WriteFault::Write) {
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
    return true;
}

class TemporaryFile final : public ByteWriter {
public:
    explicit TemporaryFile(HANDLE file) : file_(file) {}
    bool Write(std::string_view piece) override { return WriteAll(file_, piece); }
    bool Restart() override {
        const LARGE_INTEGER start{};
        return SetFilePointerEx(file_, start, nullptr, FILE_BEGIN) && SetEndOfFile(file_);
    }

private:
    HANDLE file_;
};

// When the target cannot be moved over (some programs hold files in ways
// that refuse a rename but allow a replace), ReplaceFileW may still succeed.
// With a backup name it never loses the old file: the one failure that
// leaves the old content under the backup name is undone here.
bool ReplaceThroughBackup(const std::u16string& target, const std::u16string& temporary) {
    const std::u16string backup = TemporaryName(target);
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

void SetWriteFault(WriteFault fault) { activeFault = fault; }

bool ReplaceFileAtomically(const std::u16string& path, std::string_view bytes, Durability durability) {
    return ReplaceFileAtomicallyWith(path, [&](ByteWriter& file) { return file.Write(bytes); }, durability);
}

bool ReplaceFileAtomicallyWith(const std::u16string& path, const std::function<bool(ByteWriter& file)>& produce,
                               Durability durability) {
    if (path.empty()) return false;
    // A read-only file is not replaced, as a plain write would not either.
    const DWORD attributes = GetFileAttributesW(Wide(path));
    const bool targetExists = attributes != INVALID_FILE_ATTRIBUTES;
    if (targetExists && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) return false;
    if (activeFault == WriteFault::Create) return false;

    std::u16string temporary;
    HANDLE file = CreateTemporary(path, temporary);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool synced = durability == Durability::Synced;
    TemporaryFile temporaryFile(file);
    bool ok = false;
    try {
        ok = produce(temporaryFile);
    } catch (...) {
        // The producer's own failure: nothing of it stays behind.
        CloseHandle(file);
        DeleteFileW(Wide(temporary));
        throw;
    }
    ok = ok && (!synced || FlushFileBuffers(file));
    ok = CloseHandle(file) && ok;
    if (ok && activeFault == WriteFault::Replace) ok = false;
    const DWORD moveFlags = MOVEFILE_REPLACE_EXISTING | (synced ? MOVEFILE_WRITE_THROUGH : 0);
    if (ok && !MoveFileExW(Wide(temporary), Wide(path), moveFlags)) {
        ok = targetExists && GetLastError() == ERROR_ACCESS_DENIED && ReplaceThroughBackup(path, temporary);
    }
    if (!ok) DeleteFileW(Wide(temporary));
    return ok;
}

}  // namespace platform
