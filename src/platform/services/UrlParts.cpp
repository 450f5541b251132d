/*
 * Splits addresses by hand: scheme comes from the text before the first ':', host and port from
 * the authority after '://', and query items from the text between '?' and '#'. decode, encode and
 * escapeAddress percent-code byte by byte. host and port both go through hostPort and
 * splitHostPort, so both give nothing for an address whose scheme is empty. queryValue reparses
 * the whole query on each call.
 */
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
    // An address with no colon has no scheme, and neither does one with a leading colon: ':x'
    // gives ''.
    if (colon == std::string::npos || colon == 0) return "";
    std::string s = url.substr(0, colon);
    for (char& c : s) {
        // A '/', '?' or '#' before the colon means the colon lies in a path, query or fragment, as
        // in 'a/b:c', so there is no scheme.
        if (c == '/' || c == '?' || c == '#') return "";
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

namespace {

// The authority after "user@": host and optional ":port"; nullopt when the address has no "scheme://".
std::optional<std::string> hostPort(const std::string& url) {
    const auto marker = url.find("://");
    if (marker == std::string::npos || UrlParts::scheme(url).empty()) return std::nullopt;
    const auto start = marker + 3;
    const auto end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    return authority;
}

// Splits host and port text at the port's ":" (an IPv6 literal's own colons are inside brackets).
std::pair<std::string, std::optional<std::string>> splitHostPort(const std::string& authority) {
    std::size_t hostEnd = 0;
    // A bracketed IPv6 host ends after its ']'; an unclosed '[' makes the whole authority the
    // host.
    if (!authority.empty() && authority[0] == '[') {
        const auto close = authority.find(']');
        hostEnd = close == std::string::npos ? authority.size() : close + 1;
    } else {
        hostEnd = authority.find(':');
        if (hostEnd == std::string::npos) hostEnd = authority.size();
    }
    std::string host = authority.substr(0, hostEnd);
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only a ':' right after the host starts a port, so '[::1]x' gives host '[::1]' and no port;
    // 'h:' gives an empty port text.
    if (hostEnd < authority.size() && authority[hostEnd] == ':') return {host, authority.substr(hostEnd + 1)};
    return {host, std::nullopt};
}

}  // namespace

std::string UrlParts::host(const std::string& url) {
    const auto authority = hostPort(url);
    return authority ? splitHostPort(*authority).first : std::string();
}

std::optional<int> UrlParts::port(const std::string& url) {
    const auto authority = hostPort(url);
    if (!authority) return std::nullopt;
    const auto portText = splitHostPort(*authority).second;
    if (!portText) {
        const std::string s = scheme(url);
        if (s == "http") return 80;
        if (s == "https") return 443;
        return std::nullopt;
    }
    if (portText->empty() || portText->size() > 5) return std::nullopt;
    int value = 0;
    for (char c : *portText) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 65535) return std::nullopt;
    return value;
}

std::vector<std::pair<std::string, std::string>> UrlParts::queryItems(const std::string& url) {
    std::vector<std::pair<std::string, std::string>> items;
    const auto q = url.find('?');
    if (q == std::string::npos) return items;
    const auto hash = url.find('#', q);
    const std::string query = url.substr(q + 1, hash == std::string::npos ? std::string::npos : hash - q - 1);
    std::size_t pos = 0;
    // The '<=' lets the last pair be read. For 'a=1&b' this yields (a,1), then (b,''), and pos 6
    // ends the loop. Empty pairs from '&&' or a trailing '&' are skipped.
    while (pos <= query.size()) {
        auto amp = query.find('&', pos);
        if (amp == std::string::npos) amp = query.size();
        const std::string pair = query.substr(pos, amp - pos);
        if (!pair.empty()) {
            // Only the first '=' splits, so 'k=a=b' gives value 'a=b'. Decoding happens after
            // splitting, so an encoded '%26' or '%3D' never splits a pair.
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
        // The first match wins and later duplicates are ignored; names are compared after
        // decoding.
        if (key == name) return value;
    }
    return std::nullopt;
}

std::string UrlParts::decode(const std::string& text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The bound i + 2 < size keeps both digits inside the text, so a trailing '%4' stays as it
        // is. '%41' gives 'A', and i skips both digits.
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
    // Reading bytes as unsigned char keeps those above 127 non-negative for isalnum and the table
    // lookup; a space becomes '%20'.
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

std::string UrlParts::escapeAddress(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    static const std::string kept = "-._~:/?&=,;+$@!*'()";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // A zero byte is always escaped, as '%00'. '%' is not kept, so 'a b#' gives 'a%20b%23' and
        // '%41' gives '%2541'.
        if (plain || (c != 0 && kept.find(static_cast<char>(c)) != std::string::npos)) {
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
