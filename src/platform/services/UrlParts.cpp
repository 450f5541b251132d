#include "platform/services/UrlParts.h"

#include <cctype>

namespace norvi {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UrlParts::scheme(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string s = url.substr(0, colon);
    for (char& c : s) {
        if (c == '/' || c == '?' || c == '#') return "";
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

std::string UrlParts::host(const std::string& url) {
    const auto marker = url.find("://");
    if (marker == std::string::npos || scheme(url).empty()) return "";
    const auto start = marker + 3;
    auto end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    if (const auto colon = authority.find(':'); colon != std::string::npos) authority = authority.substr(0, colon);
    return authority;
}

std::vector<std::pair<std::string, std::string>> UrlParts::queryItems(const std::string& url) {
    std::vector<std::pair<std::string, std::string>> items;
    const auto q = url.find('?');
    if (q == std::string::npos) return items;
    const auto hash = url.find('#', q);
    const std::string query = url.substr(q + 1, hash == std::string::npos ? std::string::npos : hash - q - 1);
    std::size_t pos = 0;
    while (pos <= query.size()) {
        auto amp = query.find('&', pos);
        if (amp == std::string::npos) amp = query.size();
        const std::string pair = query.substr(pos, amp - pos);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            if (eq == std::string::npos) {
                items.emplace_back(decode(pair, true), "");
            } else {
                items.emplace_back(decode(pair.substr(0, eq), true), decode(pair.substr(eq + 1), true));
            }
        }
        pos = amp + 1;
    }
    return items;
}

std::optional<std::string> UrlParts::queryValue(const std::string& url, const std::string& name) {
    for (auto& [key, value] : queryItems(url)) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string UrlParts::decode(const std::string& text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string UrlParts::encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace norvi
