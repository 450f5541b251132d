#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace norvi {

// The pieces of an address that the vendor stand-ins read when another app hands control back.
// scheme: the text before the first ":" (lower-cased), "" when there is none or it holds a "/", "?" or "#".
// host: the text after "scheme://" up to the next "/", "?", "#" or ":" (after any "user@"), lower-cased;
//   an IPv6 literal keeps its brackets ("[::1]"); "" when the address has no "scheme://".
// port: the explicit port after the host, else 80 for http and 443 for https; nothing otherwise (also for
//   a port that is not a number from 0 to 65535).
// queryItems: the "name=value" pairs after the first "?" (up to "#"), split at "&", both sides
// percent-decoded with "+" read as a space; a pair without "=" has an empty value.
struct UrlParts {
    static std::string scheme(const std::string& url);
    static std::string host(const std::string& url);
    static std::optional<int> port(const std::string& url);
    static std::vector<std::pair<std::string, std::string>> queryItems(const std::string& url);
    // The value of the first item with that name.
    static std::optional<std::string> queryValue(const std::string& url, const std::string& name);
    // Percent-decoding; a "%" not followed by two hex digits stays as it is.
    static std::string decode(const std::string& text, bool plusIsSpace);
    // Percent-encoding of everything but unreserved characters (A-Z a-z 0-9 - . _ ~).
    static std::string encode(const std::string& text);
    // The older escaping of a whole address, byte by byte in UTF-8: unreserved characters and the address's
    // own punctuation (: / ? & = , ; + $ @ ! * ' ( )) stay; everything else, "%", "#", "|", blanks, control
    // characters and every non-ASCII byte among them, becomes %XX. Escaping twice escapes the "%" again.
    static std::string escapeAddress(const std::string& text);
};

}  // namespace norvi
