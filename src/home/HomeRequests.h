#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/foundation/Timer.h"

namespace norvi {

// What the home page does with the replies of its requests. Each apply call gets a reply that its route
// accepted; the requests that follow it are not the page's business.
class HomeRequestsDelegate {
public:
    virtual ~HomeRequestsDelegate() = default;
    // An index request is about to go out.
    virtual void indexWillLoad() = 0;
    virtual void applyIndex(const nlohmann::json& reply) = 0;
    // The upgrade check's reply: the download address and, when there is an upgrade, its prompt.
    virtual void applyVersion(const nlohmann::json& reply) = 0;
    virtual void applyInit(const nlohmann::json& reply) = 0;
    // After every reply, and after a request that brought none (the alert has been shown then).
    virtual void requestEnded() = 0;
};

// The home page's requests: `index` fills the page, then `version` (the upgrade check, once per launch)
// and `init` follow, each 0.1 s after the previous reply on the main loop. The first load of a run goes
// index, version, init; a later refresh goes index, init. A missing reply shows "服务器连接失败".
class HomeRequests : public HttpDelegate, public std::enable_shared_from_this<HomeRequests> {
public:
    HomeRequests();
    ~HomeRequests() override;
    HomeRequests(const HomeRequests&) = delete;
    HomeRequests& operator=(const HomeRequests&) = delete;

    // The page that takes the replies; replies that come while there is none are dropped.
    void setPage(std::weak_ptr<HomeRequestsDelegate> page);

    // The next index reply is followed by the upgrade check (the page asks for it once, when it loads).
    void scheduleUpgradeCheck();
    // A pull-down or a change of city: a new index request, owing an init after its reply.
    void refresh();
    void loadIndex();
    void loadVersion();
    void loadInit();

    // Hands an accepted reply to the page and sends what follows it; tells the page the request ended.
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // True from a refresh until the reply after which its init is sent.
    bool isRefresh() const { return isRefresh_; }

private:
    void send(const ServerCall& call, const nlohmann::json& args);
    void indexReplied(const nlohmann::json& reply);
    void versionReplied(const nlohmann::json& reply);
    void initReplied(const nlohmann::json& reply);

    std::weak_ptr<HomeRequestsDelegate> page_;
    ScreenRequests requests_;
    bool isRefresh_ = false;
    // The waiting follow-up is the upgrade check.
    bool versionPending_ = false;
    DelayedCall nextRequest_;
};

}  // namespace norvi
