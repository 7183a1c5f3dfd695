// Taking paths apart. Windows accepts both slashes and a drive colon as
// delimiters; POSIX only "/".
#include "platform/Platform.h"

namespace platform {
namespace {

#ifdef _WIN32
constexpr char16_t delimiters[] = u"\\/:";
constexpr char16_t extensionStops[] = u"\\/:.";
#else
constexpr char16_t delimiters[] = u"/";
constexpr char16_t extensionStops[] = u"/.";
#endif

}  // namespace

std::u16string FolderOf(const std::u16string& path) {
    const std::size_t last = path.find_last_of(delimiters);
    return last == std::u16string::npos ? std::u16string() : path.substr(0, last + 1);
}

// Only a dot in the last path element starts an extension.
std::u16string ChangeExtension(const std::u16string& path, const std::u16string& ext) {
    const std::size_t stop = path.find_last_of(extensionStops);
    if (stop == std::u16string::npos || path[stop] != u'.') return path + ext;
    return path.substr(0, stop) + ext;
}

}  // namespace platform
