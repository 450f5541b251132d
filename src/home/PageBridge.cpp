#include "home/PageBridge.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "core/Advs.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "home/PageScript.h"
#include "home/WebAddress.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/WebView.h"

namespace norvi {

namespace {

constexpr std::size_t kMarkerLength = 14;       // both markers are 14 characters long
constexpr std::size_t kShortestLinkPiece = 15;  // a first piece shorter than this is never a link

// Pieces of the text between the separators, left to right, the empty ones included.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// The marker the first piece ends with (its last 14 characters), or "" when the piece is too short.
std::string tailOfFirstPiece(const std::string& firstPiece) {
    const std::size_t length = utf16Length(firstPiece);
    if (length < kShortestLinkPiece) return "";
    return utf16Substr(firstPiece, length - kMarkerLength, kMarkerLength);
}

// The operator's own server, from an address the settings build. Such an address must name its host right
// after "//": with an empty domain the settings give "http:///api", which an engine would read as the host
// "api", and no page on that host is the operator's.
std::optional<WebAddress> operatorServerOf(const std::string& address) {
    const auto slashes = address.find("://");
    if (slashes == std::string::npos || slashes + 3 >= address.size()) return std::nullopt;
    const char first = address[slashes + 3];
    if (first == '/' || first == '\\') return std::nullopt;
    return WebAddress::parse(address);
}

}  // namespace

PageLink PageBridge::read(const std::string& address) {
    const auto pieces = split(address, "..");
    const std::string tail = tailOfFirstPiece(pieces.front());
    PageLink link;
    if (tail == kDetailMarker) {
        if (pieces.size() < 2) return link;
        const auto parts = split(pieces[1], ":");
        if (parts.size() < 2) return link;
        link.kind = PageLink::Kind::Detail;
        link.typeText = parts[0];
        link.idText = parts[1];
    } else if (tail == kSignInMarker) {
        link.kind = PageLink::Kind::SignIn;
    }
    return link;
}

bool PageBridge::isMarkerAddress(const std::string& address) {
    const auto pieces = split(address, "..");
    const std::string tail = tailOfFirstPiece(pieces.front());
    // An address ending with the detail marker but holding no ".." is an ordinary page.
    return (tail == kDetailMarker && pieces.size() >= 2) || tail == kSignInMarker;
}

bool PageBridge::isOperatorAddress(const std::string& address) {
    const auto asked = WebAddress::parse(address);
    if (!asked) return false;
    auto& state = GlobalVariables::sharedInstance();
    if (auto domain = state.configText("domain"); domain && !domain->empty()) {
        if (auto server = operatorServerOf("http://" + *domain); server && asked->sameServer(*server)) return true;
    }
    const auto server = operatorServerOf(state.system_url());
    return server && asked->sameServer(*server);
}

bool PageBridge::isTrustedAsker(const WebRequest& request) {
    if (!request.isMainFrame) return false;
    switch (request.askingDocument.kind) {
        case WebDocument::Kind::HtmlText:
            return true;
        case WebDocument::Kind::Address:
            return isOperatorAddress(request.askingDocument.url);
        case WebDocument::Kind::None:
            return isOperatorAddress(request.url);
    }
    return false;
}

BridgeDecision PageBridge::decide(const WebRequest& request) {
    BridgeDecision decision;
    if (!isMarkerAddress(request.url)) return decision;
    decision.load = false;
    if (isTrustedAsker(request)) decision.link = read(request.url);
    return decision;
}

std::int32_t PageBridge::intValue(const std::string& text) { return textIntValue(text); }

Advs PageBridge::linkRecord(const std::string& typeText, const std::string& idText) {
    Advs link;
    link.setType(intValue(typeText));
    link.setData_id(intValue(idText));
    link.setCate_id(intValue(idText));
    return link;
}

void PageBridge::runPageScript(WebView& webView) { PageScript::run(webView, "fun.js"); }

}  // namespace norvi
