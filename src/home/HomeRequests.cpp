#include "home/HomeRequests.h"

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"

namespace norvi {

namespace {

// The page's reads; each may be answered from the reply cache when the transfer fails.
constexpr auto kHomeIndex = ServerCall::read("index");
constexpr auto kHomeVersion = ServerCall::read("version", "index");
constexpr auto kHomeInit = ServerCall::read("init");

// The pause between a reply and the request that follows it.
constexpr double kHomeFollowUpDelay = 0.1;

}  // namespace

HomeRequests::HomeRequests() = default;
HomeRequests::~HomeRequests() = default;

void HomeRequests::setPage(std::weak_ptr<HomeRequestsDelegate> page) { page_ = std::move(page); }

void HomeRequests::scheduleUpgradeCheck() { GlobalVariables::sharedInstance().setIs_tip_update(true); }

void HomeRequests::refresh() {
    // A follow-up request still waiting for its turn gives way to the new index request; an upgrade check
    // that loses its turn so is sent after the next index reply instead, so it is never lost.
    if (nextRequest_.isPending() && versionPending_) scheduleUpgradeCheck();
    nextRequest_.cancel();
    versionPending_ = false;
    loadIndex();
    isRefresh_ = true;
}

void HomeRequests::loadIndex() {
    if (auto page = page_.lock()) page->indexWillLoad();
    send(kHomeIndex, nlohmann::json::object());
}

void HomeRequests::loadVersion() { send(kHomeVersion, {{"dev_type", "ios"}}); }

void HomeRequests::loadInit() { send(kHomeInit, {{"device_type", "ios"}}); }

void HomeRequests::send(const ServerCall& call, const nlohmann::json& args) {
    requests_.setDelegate(weak_from_this());
    requests_.send(call, args);
}

void HomeRequests::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // A reply is taken by its echoed ctl alone, whatever its act. A cached copy that comes with a transport
    // error is applied like a fresh reply.
    static const ReplyRoutes<HomeRequests> routes{{{kHomeIndex.ctl, "", &HomeRequests::indexReplied},
                                                   {kHomeVersion.ctl, "", &HomeRequests::versionReplied},
                                                   {kHomeInit.ctl, "", &HomeRequests::initReplied}},
                                                  NoReply::alert("服务器连接失败")};
    auto page = page_.lock();
    if (!page) return;
    routes.dispatch(*this, nullptr, reply);
    page->requestEnded();
}

void HomeRequests::indexReplied(const nlohmann::json& reply) {
    if (auto page = page_.lock()) page->applyIndex(reply);
    GlobalVariables& app = GlobalVariables::sharedInstance();
    if (app.is_tip_update()) {
        app.setIs_tip_update(false);
        versionPending_ = true;
        nextRequest_.start(kHomeFollowUpDelay, [this] {
            versionPending_ = false;
            loadVersion();
        });
    } else if (isRefresh_) {
        isRefresh_ = false;
        nextRequest_.start(kHomeFollowUpDelay, [this] { loadInit(); });
    }
}

void HomeRequests::versionReplied(const nlohmann::json& reply) {
    if (auto page = page_.lock()) page->applyVersion(reply);
    isRefresh_ = false;
    nextRequest_.start(kHomeFollowUpDelay, [this] { loadInit(); });
}

void HomeRequests::initReplied(const nlohmann::json& reply) {
    if (auto page = page_.lock()) page->applyInit(reply);
}

}  // namespace norvi
