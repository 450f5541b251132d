/*
 * Looks keys up in one static table that starts empty, so text returns the key itself until a test
 * installs a table. fill scans the wording once from left to right, copying plain characters and
 * replacing the placeholders it recognises.
 */
#include "platform/foundation/LocalizedString.h"

#include <cctype>
#include <cstddef>

namespace norvi {
namespace {

std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> texts;
    return texts;
}

bool isConversion(char c) { return c == 'i' || c == 'd' || c == '@'; }

}  // namespace

std::string LocalizedString::text(const std::string& key) {
    const auto& texts = table();
    const auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
}

std::string LocalizedString::format(const std::string& key, const std::vector<std::string>& args) {
    return fill(text(key), args);
}

std::string LocalizedString::fill(const std::string& wording, const std::vector<std::string>& args) {
    std::string out;
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < wording.size()) {
        // A lone "%" at the very end is copied as it is.
        if (wording[i] != '%' || i + 1 >= wording.size()) {
            out += wording[i++];
            continue;
        }
        if (wording[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // "%N$x": digits, a dollar sign and the conversion; else "%x".
        std::size_t j = i + 1;
        std::size_t position = 0;
        bool numbered = false;
        // At most three digits are read as the position, so "%12$@" gives position 12.
        while (j < wording.size() && std::isdigit(static_cast<unsigned char>(wording[j])) && j - i <= 3) {
            position = position * 10 + static_cast<std::size_t>(wording[j] - '0');
            ++j;
        }
        if (j > i + 1) {
            if (j + 1 < wording.size() && wording[j] == '$' && position >= 1) {
                numbered = true;
                ++j;
            } else {
                j = wording.size();  // digits not followed by "$": not a placeholder
            }
        }
        if (j < wording.size() && isConversion(wording[j])) {
            // Numbered placeholders do not advance next, so "%2$@ %@" with {"a","b"} gives "b a".
            const std::size_t index = numbered ? position - 1 : next;
            if (index < args.size()) {
                out += args[index];
                if (!numbered) ++next;
                i = j + 1;
                continue;
            }
        }
        // With no usable argument, the "%" is copied and the rest is read again as ordinary text,
        // so "%3$@" with two arguments stays as written.
        out += wording[i++];
    }
    return out;
}

void LocalizedString::setTableForTesting(std::map<std::string, std::string> texts) { table() = std::move(texts); }

void LocalizedString::resetForTesting() { table().clear(); }

}  // namespace norvi
