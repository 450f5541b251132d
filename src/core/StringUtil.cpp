/*
 * Hashes text up to its first zero byte and finds substrings by converting both strings to UTF-16,
 * so positions count UTF-16 units, not bytes.
 */
#include "core/StringUtil.h"

#include <limits>

#include "platform/codec/Md5.h"
#include "platform/foundation/Utf16.h"

namespace norvi {

namespace {

// Maps a search result to -1 when nothing was found or when the position does not fit in int32_t.
int32_t position(std::size_t found) {
    if (found == std::u16string::npos || found > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return -1;
    return static_cast<int32_t>(found);
}

}  // namespace

std::string MD5Hash(const std::string& text) { return md5Hex(std::string_view(text).substr(0, text.find('\0'))); }

int32_t indexOf(const std::string& haystack, const std::string& needle) {
    if (needle.empty()) return -1;
    return position(toUtf16(haystack).find(toUtf16(needle)));
}

int32_t lastIndexOf(const std::string& haystack, const std::string& needle) {
    if (needle.empty()) return -1;
    return position(toUtf16(haystack).rfind(toUtf16(needle)));
}

}  // namespace norvi
