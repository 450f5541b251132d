/*
 * Reads the server of an http or https address the way web engines do: parse trims the text,
 * checks the scheme, cuts the authority out before the first "/", "\", "?" or "#", drops
 * credentials and splits off the port. webAddressHost sends a bracketed host to webAddressIpv6;
 * any other host is percent-decoded, checked and lower-cased, and one whose last label is a number
 * must pass webAddressIpv4. Any refusal on the way makes parse return no address.
 */
#include "home/WebAddress.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace norvi {

namespace {

bool webAddressIsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool webAddressIsDigit(char c) { return c >= '0' && c <= '9'; }
char webAddressLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Returns 0 to 15 for a hex digit in either case, else -1; webAddressIpv4Number also uses it for
// decimal and octal digits and refuses any value at or above the radix.
int webAddressHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = webAddressLower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Characters that may not appear in a domain once it is decoded.
bool webAddressForbiddenInDomain(unsigned char c) {
    if (c <= 0x20 || c == 0x7F) return true;
    switch (c) {
        case '#':
        case '%':
        case '/':
        case ':':
        case '<':
        case '>':
        case '?':
        case '@':
        case '[':
        case '\\':
        case ']':
        case '^':
        case '|':
            return true;
        default:
            return false;
    }
}

// Decodes only "%" plus two hex digits, in one pass: "%zz" stays as it is and "%2541" becomes
// "%41", and webAddressHost then refuses the leftover "%".
std::string webAddressPercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && webAddressHexValue(text[i + 1]) >= 0 &&
            webAddressHexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(webAddressHexValue(text[i + 1]) * 16 + webAddressHexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// One part of a numeric host: decimal, octal after a leading "0", hexadecimal after "0x". Values past
// 2^32 are kept saturated (they are refused later in any case).
std::optional<std::uint64_t> webAddressIpv4Number(std::string_view part) {
    if (part.empty()) return std::nullopt;
    int radix = 10;
    // For example "0x7f" reads 127 in hex, "017" reads 15 in octal, a lone "0" stays decimal 0,
    // and "0x" alone leaves no digits and reads 0.
    if (part.size() >= 2 && part[0] == '0' && (part[1] == 'x' || part[1] == 'X')) {
        radix = 16;
        part.remove_prefix(2);
    } else if (part.size() >= 2 && part[0] == '0') {
        radix = 8;
        part.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (char c : part) {
        const int digit = webAddressHexValue(c);
        if (digit < 0 || digit >= radix) return std::nullopt;
        value = value * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(digit);
        // Saturating at 2^32 keeps the value from wrapping however many digits follow, and 2^32 is
        // above every limit webAddressIpv4 checks.
        if (value > 0xFFFFFFFFull) value = 0x100000000ull;
    }
    return value;
}

// Splits at every dot and keeps empty labels, so "a..b." gives "a", "", "b", "" and an empty text
// gives one empty label; the result is never empty.
std::vector<std::string_view> webAddressLabels(std::string_view domain) {
    std::vector<std::string_view> labels;
    std::size_t start = 0;
    while (true) {
        const auto dot = domain.find('.', start);
        if (dot == std::string_view::npos) {
            labels.push_back(domain.substr(start));
            return labels;
        }
        labels.push_back(domain.substr(start, dot - start));
        start = dot + 1;
    }
}

// Whether the last label (a trailing empty one aside) is a number: engines then read the host as IPv4.
bool webAddressEndsInNumber(std::string_view domain) {
    auto labels = webAddressLabels(domain);
    if (labels.back().empty()) {
        if (labels.size() == 1) return false;
        labels.pop_back();
    }
    const std::string_view last = labels.back();
    if (last.empty()) return false;
    bool allDigits = true;
    for (char c : last) allDigits = allDigits && webAddressIsDigit(c);
    if (allDigits) return true;
    // A label with letters still counts when it parses as hex or octal, e.g. "0x7f"; "com" does
    // not, so ordinary names stay domains.
    return webAddressIpv4Number(last).has_value();
}

std::optional<std::string> webAddressIpv4(std::string_view domain) {
    auto labels = webAddressLabels(domain);
    if (labels.back().empty() && labels.size() > 1) labels.pop_back();
    if (labels.size() > 4) return std::nullopt;
    std::vector<std::uint64_t> numbers;
    for (auto label : labels) {
        auto number = webAddressIpv4Number(label);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255) return std::nullopt;
    }
    const std::size_t n = numbers.size();
    std::uint64_t limit = 1;
    for (std::size_t i = 0; i < 5 - n; ++i) limit *= 256;
    if (numbers.back() >= limit) return std::nullopt;
    std::uint64_t address = numbers.back();
    for (std::size_t i = 0; i + 1 < n; ++i) address += numbers[i] << (8 * (3 - i));
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>((address >> 24) & 0xFF),
                  static_cast<unsigned>((address >> 16) & 0xFF), static_cast<unsigned>((address >> 8) & 0xFF),
                  static_cast<unsigned>(address & 0xFF));
    return std::string(text);
}

// The text between the brackets of an IPv6 literal, in its shortest form (RFC 5952), or nothing.
std::optional<std::string> webAddressIpv6(std::string_view input) {
    // Pieces are the eight 16-bit groups; compress records the piece index where "::" stood, and
    // the pieces read after it are moved to the end once the whole text is read.
    std::array<std::uint16_t, 8> pieces{};
    int pieceIndex = 0;
    int compress = -1;
    std::size_t p = 0;
    const auto at = [&](std::size_t i) -> char { return i < input.size() ? input[i] : '\0'; };
    const auto atEnd = [&]() { return p >= input.size(); };
    if (at(p) == ':') {
        if (at(p + 1) != ':') return std::nullopt;
        p += 2;
        compress = ++pieceIndex;
    }
    while (!atEnd()) {
        if (pieceIndex == 8) return std::nullopt;
        if (at(p) == ':') {
            if (compress >= 0) return std::nullopt;
            ++p;
            compress = ++pieceIndex;
            continue;
        }
        unsigned value = 0;
        int length = 0;
        while (length < 4 && !atEnd() && webAddressHexValue(at(p)) >= 0) {
            value = value * 16 + static_cast<unsigned>(webAddressHexValue(at(p)));
            ++p;
            ++length;
        }
        if (at(p) == '.' && !atEnd()) {
            // An IPv4 address in the last 32 bits.
            if (length == 0) return std::nullopt;
            // Steps back over the digits just read to reparse them as decimal bytes; the embedded
            // address needs two free pieces, hence pieceIndex at most 6.
            p -= static_cast<std::size_t>(length);
            if (pieceIndex > 6) return std::nullopt;
            int numbersSeen = 0;
            while (!atEnd()) {
                if (numbersSeen > 0) {
                    if (at(p) == '.' && numbersSeen < 4)
                        ++p;
                    else
                        return std::nullopt;
                }
                if (atEnd() || !webAddressIsDigit(at(p))) return std::nullopt;
                int piece = -1;
                while (!atEnd() && webAddressIsDigit(at(p))) {
                    const int number = at(p) - '0';
                    if (piece == -1)
                        piece = number;
                    else if (piece == 0)
                        return std::nullopt;
                    else
                        piece = piece * 10 + number;
                    if (piece > 255) return std::nullopt;
                    ++p;
                }
                pieces[static_cast<std::size_t>(pieceIndex)] =
                    static_cast<std::uint16_t>(pieces[static_cast<std::size_t>(pieceIndex)] * 0x100 + piece);
                ++numbersSeen;
                if (numbersSeen == 2 || numbersSeen == 4) ++pieceIndex;
            }
            if (numbersSeen != 4) return std::nullopt;
            break;
        }
        if (!atEnd() && at(p) == ':') {
            ++p;
            // A single colon at the end is refused, e.g. "1:".
            if (atEnd()) return std::nullopt;
        } else if (!atEnd()) {
            return std::nullopt;
        }
        pieces[static_cast<std::size_t>(pieceIndex)] = static_cast<std::uint16_t>(value);
        ++pieceIndex;
    }
    if (compress >= 0) {
        // Moves the pieces read after "::" to the end: "1::2" reads pieces 1, 0, 2 with compress
        // 2, and one swap leaves 1, 0, 0, 0, 0, 0, 0, 2.
        int swaps = pieceIndex - compress;
        pieceIndex = 7;
        while (pieceIndex != 0 && swaps > 0) {
            std::swap(pieces[static_cast<std::size_t>(pieceIndex)],
                      pieces[static_cast<std::size_t>(compress + swaps - 1)]);
            --pieceIndex;
            --swaps;
        }
    } else if (pieceIndex != 8) {
        return std::nullopt;
    }

    // The first longest run of two or more zero pieces is written "::".
    int bestStart = -1, bestLength = 1;
    for (int i = 0; i < 8;) {
        if (pieces[static_cast<std::size_t>(i)] != 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < 8 && pieces[static_cast<std::size_t>(j)] == 0) ++j;
        if (j - i > bestLength) {
            bestStart = i;
            bestLength = j - i;
        }
        i = j;
    }
    std::string out;
    for (int i = 0; i < 8; ++i) {
        if (i == bestStart) {
            // At the start "::" is written whole; later the ":" after the previous piece is
            // already there, so one more makes "::", and a run reaching piece 7 leaves the text
            // ending in "::".
            out += i == 0 ? "::" : ":";
            i += bestLength - 1;
            continue;
        }
        char piece[8];
        std::snprintf(piece, sizeof piece, "%x", static_cast<unsigned>(pieces[static_cast<std::size_t>(i)]));
        out += piece;
        if (i != 7) out += ':';
    }
    return out;
}

std::optional<std::string> webAddressHost(std::string_view input) {
    if (input.empty()) return std::nullopt;
    if (input.front() == '[') {
        if (input.size() < 2 || input.back() != ']') return std::nullopt;
        auto v6 = webAddressIpv6(input.substr(1, input.size() - 2));
        if (!v6) return std::nullopt;
        return "[" + *v6 + "]";
    }
    std::string domain = webAddressPercentDecode(input);
    for (char& c : domain) {
        const auto byte = static_cast<unsigned char>(c);
        // The checks run on the decoded text, so "%2F" is refused as "/", and any byte from 0x80
        // up, decoded or not, refuses the host.
        if (byte >= 0x80 || webAddressForbiddenInDomain(byte)) return std::nullopt;
        c = webAddressLower(c);
    }
    if (domain.empty()) return std::nullopt;
    if (webAddressEndsInNumber(domain)) return webAddressIpv4(domain);
    return domain;
}

}  // namespace

std::optional<WebAddress> WebAddress::parse(std::string_view address) {
    // Control characters and spaces around the address go; tabs and line breaks inside it too.
    while (!address.empty() && static_cast<unsigned char>(address.front()) <= 0x20) address.remove_prefix(1);
    while (!address.empty() && static_cast<unsigned char>(address.back()) <= 0x20) address.remove_suffix(1);
    std::string text;
    text.reserve(address.size());
    for (char c : address) {
        if (c != '\t' && c != '\n' && c != '\r') text.push_back(c);
    }

    const auto colon = text.find(':');
    // The scheme runs to the first ":", must start with a letter and may hold letters, digits,
    // "+", "-" and "."; it is lower-cased, so "HTTPS:" reads as https.
    if (colon == std::string::npos || colon == 0 || !webAddressIsAlpha(text[0])) return std::nullopt;
    WebAddress result;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        if (!webAddressIsAlpha(c) && !webAddressIsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
        result.scheme_.push_back(webAddressLower(c));
    }
    int defaultPort = 0;
    if (result.scheme_ == "http")
        defaultPort = 80;
    else if (result.scheme_ == "https")
        defaultPort = 443;
    else
        return std::nullopt;

    // Any mix of slashes and backslashes after the colon is skipped, so none, one or several are
    // accepted before the host.
    std::size_t p = colon + 1;
    while (p < text.size() && (text[p] == '/' || text[p] == '\\')) ++p;
    const auto end = text.find_first_of("/\\?#", p);
    std::string_view authority =
        std::string_view(text).substr(p, end == std::string::npos ? std::string::npos : end - p);
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

    // The host ends at the first ":" outside brackets.
    std::size_t hostEnd = authority.size();
    bool inBrackets = false;
    // A ":" inside an IPv6 literal belongs to the host, so "[::1]:8080" splits at the colon after
    // "]".
    for (std::size_t i = 0; i < authority.size(); ++i) {
        if (authority[i] == '[')
            inBrackets = true;
        else if (authority[i] == ']')
            inBrackets = false;
        else if (authority[i] == ':' && !inBrackets) {
            hostEnd = i;
            break;
        }
    }
    auto host = webAddressHost(authority.substr(0, hostEnd));
    if (!host) return std::nullopt;
    result.host_ = std::move(*host);

    result.port_ = defaultPort;
    if (hostEnd < authority.size()) {
        const std::string_view portText = authority.substr(hostEnd + 1);
        long port = 0;
        for (char c : portText) {
            if (!webAddressIsDigit(c)) return std::nullopt;
            port = port * 10 + (c - '0');
            if (port > 65535) return std::nullopt;
        }
        if (!portText.empty()) result.port_ = static_cast<int>(port);
    }
    return result;
}

}  // namespace norvi
