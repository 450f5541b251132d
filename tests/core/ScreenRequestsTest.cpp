// Which of a screen's requests may end which (ScreenRequests), against the test server holding its answers
// until both requests are out: a new read ends the read in flight; nothing but cancel() ends an action; a
// second send of an action whose kind is out is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/HttpDelegate.h"
#include "core/NetworkManager.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "platform/ui/ViewController.h"
#include "support/ReplyGate.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using nlohmann::json;

constexpr auto kList = ServerCall::read("cart", "index");
constexpr auto kSearch = ServerCall::freshRead("cart", "search");
constexpr auto kCode = ServerCall::action("sms", "send_sms_code");
constexpr auto kSave = ServerCall::action("uc_fxwithdraw", "save");
constexpr auto kLike = ServerCall::action("", "share").as("collect");
constexpr auto kFollow = ServerCall::action("", "share").as("follow");

struct Named {
    const char* name;
    ServerCall call;
};
const Named kCalls[] = {{"list", kList}, {"search", kSearch}, {"code", kCode},
                        {"save", kSave}, {"like", kLike},     {"follow", kFollow}};

// Each report as "<call reported>:<tag of the reply>" ("none" for no reply).
class RequestsScreen : public ViewController, public HttpDelegate {
public:
    ScreenRequests requests;
    std::vector<std::string> reports;
    // Lets go of everything out while handling a report, as a screen that leaves on a reply does.
    bool cancelOnReport = false;

    void viewDidLoad() override { requests.setDelegate(weakSelf<HttpDelegate>()); }
    void requestDone(const json* reply, const NetworkError*) override {
        std::string reporting = "?";
        for (const auto& named : kCalls)
            if (requests.isReporting(named.call)) reporting = named.name;
        reports.push_back(reporting + ":" + (reply ? reply->value("tag", std::string("-")) : std::string("none")));
        if (cancelOnReport) requests.cancel();
    }
};

class ScreenRequestsTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Every answer names what was asked: the act, and the act_2 where there is one.
        auto tag = [](const json& request, const RecordedRequest&) {
            std::string tag = request.value("act", "");
            if (request.contains("act_2")) tag += "/" + request.value("act_2", "");
            return json{{"tag", tag}};
        };
        for (const auto& [ctl, act] : std::vector<std::pair<const char*, const char*>>{{"cart", "index"},
                                                                                       {"cart", "search"},
                                                                                       {"sms", "send_sms_code"},
                                                                                       {"uc_fxwithdraw", "save"},
                                                                                       {"", "share"}})
            server.on(ctl, act, gate.hold(tag));
        screen = std::make_shared<RequestsScreen>();
        show(screen);
    }
    void TearDown() override {
        gate.open();
        screen.reset();
        ScreenFixture::TearDown();
    }
    // Lets the held answers go and waits until nothing is out.
    void release() {
        gate.open();
        ASSERT_TRUE(runUntil([&] { return !screen->requests.isRequestInFlight(); }));
    }
    bool reached(std::size_t n) {
        return runUntil([&] { return server.requestCount() >= n; });
    }
    static std::vector<std::string> sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    ReplyGate gate;
    std::shared_ptr<RequestsScreen> screen;
};

// A first request is sent and held at the server; a second is sent while it is out; then both answers go.
TEST_F(ScreenRequestsTest, WhatASecondRequestDoesToTheFirstStillOut) {
    const struct {
        const char* name;
        ServerCall first, second;
        bool secondSent;
        std::vector<std::string> reports;
    } cases[] = {
        {"a read ends the read in flight", kList, kSearch, true, {"search:search"}},
        {"the same read again ends it too", kList, kList, true, {"list:index"}},
        {"a read never ends an action", kSave, kList, true, {"list:index", "save:save"}},
        {"an action never ends a read", kList, kSave, true, {"list:index", "save:save"}},
        {"a code request never ends the withdrawal", kSave, kCode, true, {"code:send_sms_code", "save:save"}},
        {"nor the withdrawal the code request", kCode, kSave, true, {"code:send_sms_code", "save:save"}},
        {"a follow never ends a like", kLike, kFollow, true, {"follow:share/follow", "like:share/collect"}},
        {"a second withdrawal is refused", kSave, kSave, false, {"save:save"}},
        {"a second like is refused", kLike, kLike, false, {"like:share/collect"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gate.close();
        server.clearRequests();
        screen->reports.clear();
        const json firstArgs{{"n", "1"}, {"act_2", std::string(c.first.variant)}};
        const json secondArgs{{"n", "2"}, {"act_2", std::string(c.second.variant)}};
        ASSERT_TRUE(screen->requests.send(c.first, c.first.variant.empty() ? json{{"n", "1"}} : firstArgs));
        ASSERT_TRUE(reached(1));
        EXPECT_EQ(screen->requests.send(c.second, c.second.variant.empty() ? json{{"n", "2"}} : secondArgs),
                  c.secondSent);
        if (c.secondSent) {
            ASSERT_TRUE(reached(2));
        }
        EXPECT_TRUE(screen->requests.isRequestInFlight());
        release();
        EXPECT_EQ(sorted(screen->reports), c.reports);
        EXPECT_EQ(server.requestCount(), c.secondSent ? 2u : 1u);
        if (!c.secondSent) {
            EXPECT_EQ(server.lastRequest().dict().value("n", ""), "1") << "the first went, not the second";
        }
    }
}

// Which kinds are out, while and after; an answered action's kind goes again; outside a report nothing is
// reporting.
TEST_F(ScreenRequestsTest, AnActionsKindIsOutUntilItsAnswerThenGoesAgain) {
    gate.close();
    ASSERT_TRUE(screen->requests.send(kSave));
    ASSERT_TRUE(screen->requests.send(kList));
    EXPECT_TRUE(screen->requests.isActionInFlight(kSave));
    EXPECT_FALSE(screen->requests.isActionInFlight(kCode));
    EXPECT_FALSE(screen->requests.isActionInFlight(kLike));
    EXPECT_TRUE(screen->requests.isActionInFlight());
    EXPECT_TRUE(screen->requests.reads().isRequestInFlight());
    EXPECT_EQ(screen->requests.objectFor(kSave), nullptr) << "no upload of a kind that is out";
    EXPECT_FALSE(screen->requests.isReporting(kSave));
    release();
    EXPECT_EQ(sorted(screen->reports), (std::vector<std::string>{"list:index", "save:save"}));
    EXPECT_FALSE(screen->requests.isActionInFlight());

    screen->reports.clear();
    ASSERT_TRUE(screen->requests.send(kSave));
    ASSERT_TRUE(runUntil([&] { return screen->reports.size() == 1; }));
    EXPECT_EQ(screen->reports, (std::vector<std::string>{"save:save"}));

    // An upload started on the kind's object is named as the kind.
    screen->reports.clear();
    NetworkManager* object = screen->requests.objectFor(kLike);
    ASSERT_NE(object, nullptr);
    json dict = kLike.request({{"act_2", "collect"}});
    object->startAsynchronous(dict, true, false);
    ASSERT_TRUE(runUntil([&] { return screen->reports.size() == 1; }));
    EXPECT_EQ(screen->reports, (std::vector<std::string>{"like:share/collect"}));
}

// Only cancel() (or the requests going with their screen) ends an action: nothing reports afterwards, and the
// kind goes again at once.
TEST_F(ScreenRequestsTest, CancelEndsEverythingOutAndNothingReports) {
    gate.close();
    ASSERT_TRUE(screen->requests.send(kSave));
    ASSERT_TRUE(screen->requests.send(kCode));
    ASSERT_TRUE(screen->requests.send(kList));
    ASSERT_TRUE(reached(3));
    screen->requests.cancel();
    EXPECT_FALSE(screen->requests.isRequestInFlight());
    EXPECT_TRUE(screen->requests.send(kSave, {{"n", "again"}}));
    ASSERT_TRUE(reached(4));
    release();
    EXPECT_EQ(screen->reports, (std::vector<std::string>{"save:save"}));

    // Cancelled while a report is handled: the rest never reports, and the next send goes.
    gate.close();
    screen->reports.clear();
    server.on("cart", "index", [](const json&, const RecordedRequest&) { return json{{"tag", "index"}}; });
    ASSERT_TRUE(screen->requests.send(kSave));
    ASSERT_TRUE(reached(5));
    screen->cancelOnReport = true;
    ASSERT_TRUE(screen->requests.send(kList));
    ASSERT_TRUE(runUntil([&] { return !screen->reports.empty(); }));
    screen->cancelOnReport = false;
    EXPECT_FALSE(screen->requests.isRequestInFlight());
    gate.open();
    settle();
    EXPECT_EQ(screen->reports, (std::vector<std::string>{"list:index"}));
    ASSERT_TRUE(screen->requests.send(kSave));
    ASSERT_TRUE(runUntil([&] { return screen->reports.size() == 2; }));
    EXPECT_EQ(screen->reports.back(), "save:save");

    // The screen's requests going with it: what was out never reports to anyone.
    gate.close();
    auto gone = std::make_unique<ScreenRequests>();
    gone->setDelegate(screen->weakSelf<HttpDelegate>());
    ASSERT_TRUE(gone->send(kSave));
    ASSERT_TRUE(reached(8));
    gone.reset();
    screen->reports.clear();
    gate.open();
    settle();
    EXPECT_TRUE(screen->reports.empty());
}

}  // namespace
}  // namespace norvi
