// POSIX's part in replacing a file: descriptors, rename, and the syncs that
// make the new file and its name last.
#include "platform/OsSeam.h"
#include "platform/Platform.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::os {
namespace {

std::string Native(const std::u16string& path) { return EncodeUtf8(path); }

int Descriptor(NativeFile file) { return static_cast<int>(file); }

}  // namespace

// Only a regular file is replaced: a device, a pipe or a socket under the
// name (/dev/null, /dev/stdout) stays what it is. A read-only file is not
// replaced, as on Windows, even for a user whom the system would let.
Target ExamineTarget(const std::u16string& path) {
    Target target;
    struct stat existing {};
    if (stat(Native(path).c_str(), &existing) != 0) return target;
    target.exists = true;
    target.refused = !S_ISREG(existing.st_mode) || (existing.st_mode & 0222) == 0;
    target.permissions = existing.st_mode & 07777;
    return target;
}

std::uint64_t UnpredictableNumber() {
    std::uint64_t value = 0;
    if (getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value)) return value;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

NativeFile CreateNew(const std::u16string& path, bool& nameTaken) {
    const int fd = open(Native(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    nameTaken = fd < 0 && errno == EEXIST;
    return fd < 0 ? kNoFile : fd;
}

bool TakeOverPermissions(NativeFile file, const Target& target) {
    return !target.exists || fchmod(Descriptor(file), target.permissions) == 0;
}

bool WriteAll(NativeFile file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(Descriptor(file), bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

void StartWriteback(NativeFile file) {
#ifdef SYNC_FILE_RANGE_WRITE
    sync_file_range(Descriptor(file), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    (void)file;
#endif
}

bool Truncate(NativeFile file) {
    return ftruncate(Descriptor(file), 0) == 0 && lseek(Descriptor(file), 0, SEEK_SET) == 0;
}

bool Sync(NativeFile file) { return fsync(Descriptor(file)) == 0; }

bool Close(NativeFile file) { return close(Descriptor(file)) == 0; }

bool MoveOver(const std::u16string& from, const std::u16string& target, const Target&, bool) {
    return rename(Native(from).c_str(), Native(target).c_str()) == 0;
}

void Remove(const std::u16string& path) { unlink(Native(path).c_str()); }

void SyncFolderOf(const std::u16string& path) {
    const std::u16string folder = FolderOf(path);
    const std::string name = folder.empty() ? "." : folder.size() == 1 ? "/" : Native(folder.substr(0, folder.size() - 1));
    const int fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace platform::os
