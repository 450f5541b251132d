#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/GlobalVariables.h"
#include "home/PageBridge.h"
#include "platform/ui/WebView.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

using Kind = PageLink::Kind;

TEST(PageBridgeTest, AddressRule) {
    struct Case {
        const char* address;
        Kind kind;
        const char* type;
        const char* id;
    } cases[] = {
        {"http://shop.test/wap/App.app_detail..26:35", Kind::Detail, "26", "35"},
        // The first piece must be at least 15 characters: 14 is only the marker itself.
        {"App.app_detail..26:35", Kind::None, "", ""},
        {"xApp.app_detail..26:35", Kind::Detail, "26", "35"},
        // Characters, not bytes: "é" is one character (two bytes).
        {"éApp.app_detail..26:35", Kind::Detail, "26", "35"},
        // No ".." at all: an ordinary page.
        {"http://shop.test/wap/App.app_detail", Kind::None, "", ""},
        // Further ":" parts and ".." pieces are ignored.
        {"http://shop.test/App.app_detail..21:5:9..7:8", Kind::Detail, "21", "5"},
        {"http://shop.test/App.app_detail..abc:", Kind::Detail, "abc", ""},
        // Case-sensitive.
        {"http://shop.test/app.app_detail..26:35", Kind::None, "", ""},
        {"http://shop.test/index.php?ctl=user&act=login", Kind::SignIn, "", ""},
        {"http://shop.test/index.php?ctl=user&act=login..x", Kind::SignIn, "", ""},
        // The sign-in marker counts only before the first "..".
        {"http://shop.test/a..user&act=login", Kind::None, "", ""},
        {"user&act=login", Kind::None, "", ""},
        {"?user&act=login", Kind::SignIn, "", ""},
        {"", Kind::None, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const PageLink link = PageBridge::read(c.address);
        EXPECT_EQ(link.kind, c.kind);
        EXPECT_EQ(link.typeText, c.type);
        EXPECT_EQ(link.idText, c.id);
        EXPECT_EQ(PageBridge::isMarkerAddress(c.address), c.kind != Kind::None);
    }
    // A detail link without an id names no screen, but it is no page either.
    EXPECT_EQ(PageBridge::read("http://shop.test/App.app_detail..26").kind, Kind::None);
    EXPECT_TRUE(PageBridge::isMarkerAddress("http://shop.test/App.app_detail..26"));
    EXPECT_TRUE(PageBridge::isMarkerAddress("http://shop.test/App.app_detail.."));
}

TEST(PageBridgeTest, NumberReading) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {{"26", 26}, {" 7", 7}, {"-3", -3},
                 {"+4", 4},  {"05", 5}, {"12abc", 12},
                 {"abc", 0}, {"", 0},   {"99999999999", INT_MAX}};
    for (const auto& c : cases) EXPECT_EQ(PageBridge::intValue(c.text), c.value) << c.text;
}

WebRequest asked(const std::string& url, WebDocument asker, bool mainFrame = true) {
    return WebRequest{url, WebNavigationType::LinkClicked, mainFrame, std::move(asker)};
}

WebDocument page(const std::string& url) { return WebDocument{WebDocument::Kind::Address, url, ""}; }

TEST(PageBridgeTest, TrustedAskers) {
    TempEnvironment env;
    env.writeSettings({{"host", "www"}, {"domain", "shop.test:8080"}, {"api", "mapi/index.php"}});
    env.restart();
    ASSERT_EQ(GlobalVariables::sharedInstance().system_url(), "http://www.shop.test:8080/mapi/index.php");

    const std::string marker = "http://shop.test:8080/App.app_detail..26:35";
    struct Case {
        const char* what;
        WebRequest request;
        bool trusted;
    } cases[] = {
        {"operator page", asked(marker, page("http://shop.test:8080/wap/index.html")), true},
        {"host case", asked(marker, page("http://SHOP.test:8080/x")), true},
        {"server address", asked(marker, page("http://www.shop.test:8080/mapi/x")), true},
        {"client's own HTML", asked(marker, WebDocument{WebDocument::Kind::HtmlText, "", "<p/>"}), true},
        {"other port", asked(marker, page("http://shop.test/wap/index.html")), false},
        {"third-party page", asked(marker, page("http://evil.test/?u=shop.test:8080")), false},
        {"user part", asked(marker, page("http://shop.test:8080@evil.test/")), false},
        {"look-alike host", asked(marker, page("http://shop.test.evil.test:8080/")), false},
        {"no host", asked(marker, page("file:///shop.test:8080/x")), false},
        {"frame of the operator page", asked(marker, page("http://shop.test:8080/x"), false), false},
        {"frame of own HTML", asked(marker, WebDocument{WebDocument::Kind::HtmlText, "", ""}, false), false},
        // The first load: the address itself decides.
        {"first load on the operator", asked("http://shop.test:8080/?ctl=user&act=login", WebDocument{}), true},
        {"first load elsewhere", asked("http://evil.test/?ctl=user&act=login", WebDocument{}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PageBridge::isTrustedAsker(c.request), c.trusted);
        const BridgeDecision decision = PageBridge::decide(c.request);
        EXPECT_FALSE(decision.load);
        EXPECT_EQ(decision.link.kind != Kind::None, c.trusted);
    }

    // Ordinary addresses load whoever asks; malformed marker links never load.
    EXPECT_TRUE(PageBridge::decide(asked("http://evil.test/page", page("http://evil.test/"))).load);
    auto noId = PageBridge::decide(asked("http://shop.test:8080/App.app_detail..26", page("http://shop.test:8080/")));
    EXPECT_FALSE(noId.load);
    EXPECT_EQ(noId.link.kind, Kind::None);
}

// Addresses are judged by the server a web engine would talk to, and only http and https pages count.
TEST(PageBridgeTest, OperatorAddressReadAsWebEnginesDo) {
    const char* const shop = "shop.test:8080";
    const char* const numeric = "127.0.0.1:8080";
    struct Case {
        const char* domain;
        const char* address;
        bool operatorAddress;
    } cases[] = {
        {shop, "http://shop.test:8080/", true},
        {shop, "https://shop.test:8080/", true},
        {shop, "HTTP://SHOP.TEST:8080/", true},
        {shop, "http://www.shop.test:8080/", true},
        // "\" ends the host as "/" does: the host is the text before it.
        {shop, "http://evil.example\\@shop.test:8080/", false},
        {shop, "http://shop.test:8080\\@evil.test/", true},
        {shop, "http:\\\\shop.test:8080\\x", true},
        {shop, "http:shop.test:8080/", true},
        {shop, "http://evil.test#@shop.test:8080/", false},
        {shop, "http://evil.test?@shop.test:8080/", false},
        {shop, "http://user:pw@shop.test:8080/", true},
        // Only the two web schemes.
        {shop, "javascript://shop.test:8080/%0Aalert(1)", false},
        {shop, "ftp://shop.test:8080/", false},
        {shop, "ws://shop.test:8080/", false},
        {shop, "data:text/html,shop.test:8080", false},
        // Tabs and line breaks vanish; spaces around do not matter.
        {shop, " http://sh\top.te\nst:8080/ ", true},
        {shop, "http://shop.test\n.evil.test:8080/", false},
        {shop, "http://evil.test\n@shop.test:8080/", true},
        // Percent-encoded host bytes, ports with leading zeros, default ports.
        {shop, "http://shop%2Etest:8080/", true},
        {shop, "http://shop.test%2F@evil.test:8080/", false},
        {shop, "http://shop.test:08080/", true},
        {shop, "http://shop.test/", false},
        {shop, "https://shop.test/", false},
        {shop, "http://shop.test:8080:8080/", false},
        {shop, "http://shop.test.:8080/", false},
        // Numeric hosts in every form an engine accepts.
        {numeric, "http://127.0.0.1:8080/", true},
        {numeric, "http://127.1:8080/", true},
        {numeric, "http://0x7f.0.0.1:8080/", true},
        {numeric, "http://2130706433:8080/", true},
        {numeric, "http://evil.example\\@127.0.0.1:8080/", false},
        {numeric, "http://127.0.0.1.evil.test:8080/", false},
        {numeric, "http://127.0.0.2:8080/", false},
    };
    TempEnvironment env;
    std::string domain;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        if (domain != c.domain) {
            domain = c.domain;
            env.writeSettings({{"host", "www"}, {"domain", domain}, {"api", "mapi/index.php"}});
            env.restart();
        }
        EXPECT_EQ(PageBridge::isOperatorAddress(c.address), c.operatorAddress);
        const auto marker = "http://" + domain + "/App.app_detail..26:35";
        EXPECT_EQ(PageBridge::decide(asked(marker, page(c.address))).link.kind == Kind::Detail, c.operatorAddress);
        // On a first load the requested address itself is judged.
        const auto signIn = std::string(c.address) + "?ctl=user&act=login";
        EXPECT_EQ(PageBridge::decide(asked(signIn, WebDocument{})).link.kind == Kind::SignIn, c.operatorAddress);
    }
}

// Without a domain the server address is "http:///mapi/index.php": an engine would read the host "mapi",
// but no page there is the operator's.
TEST(PageBridgeTest, ServerAddressWithoutHostTrustsNoAddress) {
    TempEnvironment env;
    env.writeSettings({{"host", ""}, {"domain", ""}, {"api", "mapi/index.php"}});
    env.restart();
    EXPECT_FALSE(PageBridge::isOperatorAddress("http://mapi/index.php"));
    EXPECT_FALSE(PageBridge::isOperatorAddress("http:///mapi/index.php"));
}

TEST(PageBridgeTest, NoDomainTrustsNoAddress) {
    TempEnvironment env;
    env.writeSettings({{"host", ""}, {"domain", ""}, {"api", ""}});
    env.restart();
    EXPECT_FALSE(PageBridge::isOperatorAddress("http:///x"));
    EXPECT_FALSE(PageBridge::isOperatorAddress("http://a.test/"));
}

}  // namespace
}  // namespace norvi
