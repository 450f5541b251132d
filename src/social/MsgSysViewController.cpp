/*
 * Shows one system message. viewDidLoad shows the overlay and sends one msgview read with mid_.
 * requestDone sends any reply to applyMessage, which loads the msg object's message field into the
 * web view as HTML. The overlay is hidden when no reply comes, when msg is missing or not an
 * object, or when the page finishes or fails loading.
 */
#include "social/MsgSysViewController.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "home/WebPageRoot.h"
#include "platform/ui/NavigationItem.h"

namespace norvi {

namespace {

// One system message; act only. The screen sends nothing else, so any reply is its answer.
constexpr auto kSysMessage = ServerCall::read("", "msgview");

}  // namespace

void MsgSysViewController::loadView() { setView(WebPageRoot::make(webView_)); }

void MsgSysViewController::viewDidLoad() {
    navigationItem().setTitle(atitle_);
    webView_->setDelegate(weakSelf<WebViewDelegate>());
    // The overlay is shown before the request goes out, so it covers the whole wait.
    overlay_.show(view());
    requests_.setDelegate(weakSelf<HttpDelegate>());
    requests_.send(kSysMessage, {{"mid", mid_}});
}

void MsgSysViewController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // The route with empty ctl and act takes any reply; NoReply::alert handles a missing one. The
    // table is built once and shared by every screen.
    static const ReplyRoutes<MsgSysViewController> routes{{{"", "", &MsgSysViewController::applyMessage}},
                                                          NoReply::alert()};
    // Without a reply no page will load, so the overlay is hidden here rather than by the web view
    // callbacks.
    if (!reply) overlay_.hide();
    routes.dispatch(*this, reply);
}

void MsgSysViewController::applyMessage(const nlohmann::json& reply) {
    const auto msg = reply.find("msg");
    // A missing or non-object msg alerts and hides the overlay, because no page load will follow.
    if (msg == reply.end() || !msg->is_object()) {
        NorviMessage::alert("服务器访问失败");
        overlay_.hide();
        return;
    }
    // The overlay goes when the page has finished.
    webView_->loadHTMLString(toString(*msg, "message"));
}

void MsgSysViewController::webViewDidFinishLoad(WebView&) { overlay_.hide(); }

void MsgSysViewController::webViewDidFailLoad(WebView&, const WebError&) { overlay_.hide(); }

}  // namespace norvi
