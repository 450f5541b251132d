/*
 * Resolves a file name to a regular file inside the map service's resource bundle, and refuses
 * names that could leave the bundle.
 */
#include "platform/services/MapBundle.h"

#include <sys/stat.h>

#include "platform/foundation/Paths.h"

namespace norvi {

std::optional<std::string> MapBundle::path(const std::string& fileName) {
    if (fileName.empty() || fileName.front() == '/') return std::nullopt;
    // No step out of the bundle.
    for (std::size_t start = 0; start <= fileName.size();) {
        auto end = fileName.find('/', start);
        if (end == std::string::npos) end = fileName.size();
        if (fileName.compare(start, end - start, "..") == 0) return std::nullopt;
        start = end + 1;
    }
    std::string full = Paths::resource(std::string(kBundleName) + "/" + fileName);
    struct stat info {};
    // Folders and missing files both give nothing.
    if (::stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return full;
}

}  // namespace norvi
