// Replacing a file in one step on POSIX: a fresh temporary file beside the
// target, written (and synced, when asked), then renamed over it. A reader
// (the host, or the next run) sees either the old file or the whole new one,
// never a torn one, and a failure leaves the old file as it was.
#include "platform/Platform.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <random>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

WriteFault activeFault = WriteFault::None;

std::uint64_t UnpredictableNumber() {
    std::uint64_t value = 0;
    if (getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value)) return value;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::string TemporaryName(const std::string& target) {
    static constexpr char hex[] = "0123456789abcdef";
    const std::size_t slash = target.rfind('/');
    std::string name = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    name += ".k417-";
    std::uint64_t random = UnpredictableNumber();
    for (int k = 0; k < 16; ++k, random >>= 4) name += hex[random & 15];
    name += ".tmp";
    return name;
}

// Creates the temporary file exclusively, never through a link planted
// under its name.
int CreateTemporary(const std::string& target, std::string& name) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = TemporaryName(target);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t limit = bytes.size();
    if (activeFault == WriteFault::Write) limit /= 2;  // a full disk, part way
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t wrote = write(fd, bytes.data() + done, limit - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (activeFault == WriteFault::Write) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

void StartWriteback(int fd) {
#ifdef SYNC_FILE_RANGE_WRITE
    sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
#endif
}

// Each piece's writeback is started as it is written, so that the sync
// before the rename waits for the last pieces only, not for the file.
// Unsynced, the system writes the file back when it sees fit.
class TemporaryFile final : public ByteWriter {
public:
    TemporaryFile(int fd, bool synced) : fd_(fd), synced_(synced) {}
    bool Write(std::string_view piece) override {
        if (!WriteAll(fd_, piece)) return false;
        if (synced_) StartWriteback(fd_);
        return true;
    }
    bool Restart() override { return ftruncate(fd_, 0) == 0 && lseek(fd_, 0, SEEK_SET) == 0; }

private:
    int fd_;
    bool synced_;
};

void SyncFolderOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

void SetWriteFault(WriteFault fault) { activeFault = fault; }

bool ReplaceFileAtomically(const std::u16string& path, std::string_view bytes, Durability durability) {
    return ReplaceFileAtomicallyWith(path, [&](ByteWriter& file) { return file.Write(bytes); }, durability);
}

bool ReplaceFileAtomicallyWith(const std::u16string& path, const std::function<bool(ByteWriter& file)>& produce,
                               Durability durability) {
    if (path.empty()) return false;
    const std::string target = EncodeUtf8(path);
    if (activeFault == WriteFault::Create) return false;

    // Only a regular file is replaced: a device, a pipe or a socket under the
    // name (/dev/null, /dev/stdout) stays what it is.
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return false;

    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) return false;

    // An existing file keeps its permissions; a read-only one is not
    // replaced, as on Windows, even for a user whom the system would let.
    bool ok = true;
    if (exists) {
        ok = (existing.st_mode & 0222) != 0 && fchmod(fd, existing.st_mode & 07777) == 0;
    }
    const bool synced = durability == Durability::Synced;
    TemporaryFile file(fd, synced);
    try {
        ok = ok && produce(file);
    } catch (...) {
        // The producer's own failure: nothing of it stays behind.
        close(fd);
        unlink(temporary.c_str());
        throw;
    }
    ok = ok && (!synced || fsync(fd) == 0);
    ok = close(fd) == 0 && ok;
    ok = ok && activeFault != WriteFault::Replace && rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    if (synced) SyncFolderOf(target);
    return true;
}

}  // namespace platform
