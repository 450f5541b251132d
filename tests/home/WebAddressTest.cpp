#include <gtest/gtest.h>

#include <string>

#include "home/WebAddress.h"

namespace norvi {
namespace {

TEST(WebAddressTest, ReadsHostAndPortAsWebEnginesDo) {
    struct Case {
        const char* address;
        const char* host;  // nullptr: not read
        int port;
    } cases[] = {
        {"http://EXAMPLE.test/x", "example.test", 80},
        {"HTTPS://a.test", "a.test", 443},
        {"http://a.test:", "a.test", 80},
        {"http://a.test:0081/", "a.test", 81},
        {"http://a.test:65535", "a.test", 65535},
        // Backslashes are slashes, any number of them after the scheme, none needed.
        {"http:\\\\a.test\\b@c.test/", "a.test", 80},
        {"http:a.test/", "a.test", 80},
        {"http:////a.test/", "a.test", 80},
        // The user part runs to the last "@" before the path.
        {"http://u:p@a.test:81/", "a.test", 81},
        {"http://a@b@c.test/", "c.test", 80},
        {"http://b.test?@a.test/", "b.test", 80},
        {"http://b.test#@a.test/", "b.test", 80},
        // Tabs and line breaks anywhere, control characters and spaces around.
        {" \t\x01http://a.t\nest:8\r0/ \x1f", "a.test", 80},
        // Percent-encoded host bytes.
        {"http://a%2Etest/", "a.test", 80},
        {"http://%41.test/", "a.test", 80},
        // Numeric hosts are IPv4 addresses in every form engines accept.
        {"http://127.1/", "127.0.0.1", 80},
        {"http://0x7F.0.0.1/", "127.0.0.1", 80},
        {"http://0177.0.0.1/", "127.0.0.1", 80},
        {"http://2130706433/", "127.0.0.1", 80},
        {"http://127.0.0.1./", "127.0.0.1", 80},
        {"http://4294967295/", "255.255.255.255", 80},
        {"http://0x/", "0.0.0.0", 80},
        {"http://1.2.3.09a/", "1.2.3.09a", 80},
        // IPv6 literals in their shortest form.
        {"http://[0:0:0:0:0:0:0:1]:8080/", "[::1]", 8080},
        {"http://[::FFFF:127.0.0.1]/", "[::ffff:7f00:1]", 80},
        {"http://[1:0:0:2:0:0:0:3]/", "[1:0:0:2::3]", 80},
        {"http://[1:2:3:4:5:6:7:8]/", "[1:2:3:4:5:6:7:8]", 80},
        // Not read: other schemes, no host, bad ports, forbidden or non-ASCII host characters.
        {"javascript:alert(1)//a.test", nullptr, 0},
        {"ftp://a.test/", nullptr, 0},
        {"file:///a.test/", nullptr, 0},
        {"//a.test/", nullptr, 0},
        {"1http://a.test/", nullptr, 0},
        {"", nullptr, 0},
        {"http:///", nullptr, 0},
        {"http://u@/", nullptr, 0},
        {"http://:80/", nullptr, 0},
        {"http://a.test:65536/", nullptr, 0},
        {"http://a.test:8o/", nullptr, 0},
        {"http://a.test:80:80/", nullptr, 0},
        {"http://a b/", nullptr, 0},
        {"http://a%20b/", nullptr, 0},
        {"http://a.test%2Fevil.test/", nullptr, 0},
        {"http://%E2%98%83.test/", nullptr, 0},
        {"http://\xE2\x98\x83.test/", nullptr, 0},
        {"http://a<b/", nullptr, 0},
        {"http://1.2.3.4.5/", nullptr, 0},
        {"http://256.0.0.1/", nullptr, 0},
        {"http://4294967296/", nullptr, 0},
        {"http://09.1/", nullptr, 0},
        {"http://[::1/", nullptr, 0},
        {"http://[::1::2]/", nullptr, 0},
        {"http://[1:2:3:4:5:6:7:8:9]/", nullptr, 0},
        {"http://[::1.2.3]/", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto address = WebAddress::parse(c.address);
        ASSERT_EQ(address.has_value(), c.host != nullptr);
        if (!address) continue;
        EXPECT_EQ(address->host(), c.host);
        EXPECT_EQ(address->port(), c.port);
    }
}

}  // namespace
}  // namespace norvi
