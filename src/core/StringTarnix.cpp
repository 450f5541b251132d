#include "core/StringTarnix.h"

namespace norvi {

std::string StringTarnix::fileAppend(const std::string& text, const std::string& suffix) {
    // The extension belongs to the last path component and follows its last dot; a leading dot of the
    // component (a hidden file) is no extension.
    auto slash = text.rfind('/');
    std::size_t componentStart = slash == std::string::npos ? 0 : slash + 1;
    auto dot = text.rfind('.');
    std::string stem = text;
    std::string ext;
    if (dot != std::string::npos && dot > componentStart) {
        stem = text.substr(0, dot);
        ext = text.substr(dot + 1);
    }
    return stem + suffix + "." + ext;
}

std::string StringTarnix::deleteCharacters(const std::string& text) {
    if (text.empty()) return text;
    std::size_t end = text.size() - 1;
    // Step back over UTF-8 continuation bytes so a character is never cut in half.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace norvi
