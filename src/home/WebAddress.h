#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvi {

// The server an http or https address leads to, read the way web engines read it, so that a rule judging
// an address sees the same host the page's engine will talk to:
// - leading and trailing control characters and spaces are dropped, tabs and line breaks anywhere removed;
// - the scheme is case-insensitive and must be "http" or "https" (anything else is not read);
// - any run of "/" and "\" may follow "scheme:", and "\" ends the host part as "/" does;
// - a "user:password@" part is skipped (up to the last "@" before the path);
// - the host is percent-decoded and lower-cased; a host made of numbers is an IPv4 address in any of the
//   forms engines accept ("127.1", "0x7f.0.0.1", "2130706433") and is written as dotted decimal; an IPv6
//   literal is written in its shortest form, in brackets;
// - the port is the explicit one, else 80 for http and 443 for https.
// An address that an engine would refuse (empty host, bad port, forbidden character in the host) is not
// read. Neither is a host that is not plain ASCII once decoded: international names would need the IDNA
// mapping tables, and a rule that trusts known hosts loses nothing by refusing them.
class WebAddress {
public:
    static std::optional<WebAddress> parse(std::string_view address);

    const std::string& scheme() const { return scheme_; }  // "http" or "https"
    const std::string& host() const { return host_; }      // never empty
    int port() const { return port_; }

    // Same host and port (the scheme does not matter: the server at that host and port is the same).
    bool sameServer(const WebAddress& other) const { return host_ == other.host_ && port_ == other.port_; }

private:
    std::string scheme_;
    std::string host_;
    int port_ = 0;
};

}  // namespace norvi
