#pragma once

#include <cstdint>
#include <string>

namespace norvi {

class Advs;
class WebView;
struct WebRequest;

// A navigation that asks the client for something instead of a page.
struct PageLink {
    enum class Kind {
        None,    // an ordinary address
        Detail,  // "...App.app_detail..TYPE:ID": open the screen of a link type and id
        SignIn,  // "...user&act=login": open the sign-in screen
    };
    Kind kind = Kind::None;
    std::string typeText;  // Detail only: the text before the first ":" of the second piece
    std::string idText;    // Detail only: the text between the first and the second ":"

    bool operator==(const PageLink&) const = default;
};

// What a browser does with a load its web view asks about.
struct BridgeDecision {
    bool load = true;  // let the web view load the address
    PageLink link;     // what to open instead (kind None: nothing)
};

// The page bridge that every browser of the client shares: which addresses are links to native screens,
// and which pages may use them.
//
// Address rule: the address is cut at the first ".."; the piece before it must be at least 15 characters
// (UTF-16 units) long, and its last 14 characters name the link: "App.app_detail" (when a second piece
// follows, read as "TYPE:ID"; further ".." pieces and ":" parts are ignored) or "user&act=login".
//
// Trust rule: a page could otherwise open any native screen or the sign-in screen of the client. The links
// are followed only when the document that asks is trusted: a main-frame request whose asking document is
// an address on the operator's server (host and port of the configured "domain", or of the server address),
// or an HTML text the client itself loaded. For a web view's first load (nothing shown yet) the requested
// address itself is judged. Untrusted link requests are cancelled and nothing opens. The destination does
// not matter: a third-party page that navigates to a marker address on the operator's domain gains nothing.
class PageBridge {
public:
    static constexpr const char* kDetailMarker = "App.app_detail";
    static constexpr const char* kSignInMarker = "user&act=login";

    // The address rule alone. A detail marker without a second piece, or whose second piece holds no ":",
    // names no screen: it reads as Kind::None but is still not a page (see decide).
    static PageLink read(const std::string& address);
    // Whether the address carries a marker at all (also the malformed detail links read() refuses).
    static bool isMarkerAddress(const std::string& address);

    // Whether the document asking for the request may use the links.
    static bool isTrustedAsker(const WebRequest& request);
    // Whether the address is on the operator's server: an http or https address whose host and port, read
    // as the page's web engine reads them (see WebAddress), are those of "http://" + config "domain" or of
    // the server address `system_url`. Other schemes ("javascript:", "ftp:", "file:") are never the operator's.
    static bool isOperatorAddress(const std::string& address);

    // Address rule and trust rule together: ordinary addresses load; marker addresses never load, and give
    // their link only when the asker is trusted.
    static BridgeDecision decide(const WebRequest& request);

    // The phone's number reading of a type or id text (leading white space, optional sign, digits; else 0).
    static std::int32_t intValue(const std::string& text);
    // The link record a page link stands for: its type, and its id as both item id and category id.
    static Advs linkRecord(const std::string& typeText, const std::string& idText);

    // Evaluates the shipped page script "fun.js" in the page (its answer is ignored); nothing when the file
    // is missing, unreadable or not UTF-8.
    static void runPageScript(WebView& webView);
};

}  // namespace norvi
