// Files and paths on POSIX: our UTF-16 paths become UTF-8 for the system.
#include "platform/MappedImages.h"
#include "platform/Pages.h"
#include "platform/Platform.h"
#include "platform/posix/HeapReserve.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::string NativePath(const std::u16string& path) { return EncodeUtf8(path); }

// Only a regular file is read: a pipe would block the open and a device
// might never end. Non-blocking, the open returns and fstat can tell.
// The open descriptor, or -1.
int OpenRegularFile(const std::u16string& path, struct stat& info) {
    if (path.empty()) return -1;
    const int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// Reads fd to its end into bytes; bytes is empty after a failure.
bool ReadToEnd(int fd, const struct stat& info, std::string& bytes) {
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

bool ReadFileBytes(const std::u16string& path, std::string& bytes) {
    bytes.clear();
    struct stat info {};
    const int fd = OpenRegularFile(path, info);
    if (fd < 0) return false;
    const bool ok = ReadToEnd(fd, info, bytes);
    close(fd);
    return ok;
}

namespace {

// Only the pages of an open mapping may be dropped, since they come back
// from the file should they be read again.
MappedImages<int> openMappings;

void CloseFile(int fd) { close(fd); }

// All of `bytes` bytes at offset, or false.
bool ReadAt(int fd, char* into, std::size_t bytes, std::size_t at) {
    auto offset = static_cast<off_t>(at);
    while (bytes > 0) {
        const ssize_t got = pread(fd, into, bytes, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got;
        bytes -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

}  // namespace

FileImage::~FileImage() {
    if (mapping == nullptr) return;
    openMappings.Forget(mapping, CloseFile);
    munmap(const_cast<void*>(mapping), mappedLength);
}

void ImageBytesDone(std::string_view bytes) {
    const WholePages pages(bytes.data(), bytes.size(), static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)));
    if (pages.None()) return;
    if (openMappings.Holds(std::string_view(static_cast<const char*>(pages.Start()), pages.Bytes())))
        madvise(pages.Start(), pages.Bytes(), MADV_DONTNEED);
}

std::string_view ImageBytesRead(std::string_view bytes, std::string& copy) {
    return openMappings.Read(bytes, copy, ReadAt);
}

bool OpenFileImage(const std::u16string& path, FileImage& image) {
    image.bytes = {};
    struct stat info {};
    const int fd = OpenRegularFile(path, info);
    if (fd < 0) return false;
    // Small files are read: a mapping is only worth it for large ones.
    constexpr off_t kMapFrom = off_t{1} << 20;
    if (info.st_size >= kMapFrom) {
        const auto length = static_cast<std::size_t>(info.st_size);
        void* p = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            // A file this large is read into a model whose pages may be
            // made ready meanwhile. Beyond 1.25 times the file it ran no
            // faster, and pages the model never takes only add to the peak.
            // In UTF-16 the same drawing takes twice the bytes.
            const bool utf16 = IsUtf16(EncodingOfMark(std::string_view(static_cast<const char*>(p), length)));
            const std::size_t textBytes = utf16 ? length / 2 : length;
            FaultInHeapAhead(textBytes + textBytes / 4);
            image.mapping = p;
            image.mappedLength = length;
            image.bytes = std::string_view(static_cast<const char*>(p), length);
            // Not known as a mapping, its pages merely stay, and its bytes
            // are read through it.
            if (!openMappings.Add(image.bytes, fd)) close(fd);
            return true;
        }
    }
    const bool ok = ReadToEnd(fd, info, image.copy);
    close(fd);
    if (ok) image.bytes = image.copy;
    return ok;
}

// stat() follows links; a folder is not a file.
bool FileExists(const std::u16string& path) {
    if (path.empty()) return false;
    struct stat info {};
    return stat(NativePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

unsigned long long FileSizeOf(const std::u16string& path) {
    struct stat info {};
    if (path.empty() || stat(NativePath(path).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
    return static_cast<unsigned long long>(info.st_size);
}

bool SameFile(const std::u16string& a, const std::u16string& b) {
    struct stat first {}, second {};
    return !a.empty() && !b.empty() && stat(NativePath(a).c_str(), &first) == 0 &&
           stat(NativePath(b).c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool DeleteFileNamed(const std::u16string& path) {
    if (path.empty()) return false;
    return unlink(NativePath(path).c_str()) == 0;
}

std::u16string ProgramPath() {
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return {};
    return PathFromNative(std::string(buffer, static_cast<std::size_t>(length)));
}

// Arguments and paths are UTF-8 here; bytes that are not are taken as they
// would be in code page 932 rather than dropped.
std::u16string PathFromNative(const std::string& utf8OrAnsiArg) {
    std::u16string path;
    if (DecodeUtf8(utf8OrAnsiArg, path)) return path;
    return DecodeAnsi(utf8OrAnsiArg);
}

}  // namespace platform
