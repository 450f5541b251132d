/*
 * Drives HomeRequests against a TestServer whose canned replies echo their ctl and carry a
 * one-letter tag, while RecordingHomePage turns each delegate callback into a log string so a
 * whole sequence is compared at once. SetUp points the app at the server and sets the page before
 * any test runs. Tests then move fake time with advance() and call answered() to wait until the
 * server has seen a given number of requests and the client has nothing in flight before they read
 * the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "home/HomeRequests.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/AlertView.h"
#include "support/AppFixture.h"
#include "support/TestServer.h"

namespace norvi {
namespace {

using nlohmann::json;

// A page that writes down what its requests tell it, in order.
class RecordingHomePage : public HomeRequestsDelegate {
public:
    void indexWillLoad() override { log.push_back("will-load"); }
    // Each entry joins the callback with the reply's tag field, so "index i" means applyIndex
    // received the canned index reply.
    void applyIndex(const json& reply) override { log.push_back("index " + toString(reply, "tag")); }
    void applyVersion(const json& reply) override { log.push_back("version " + toString(reply, "tag")); }
    void applyInit(const json& reply) override { log.push_back("init " + toString(reply, "tag")); }
    void requestEnded() override { log.push_back("ended"); }

    std::vector<std::string> log;
};

using HomeLog = std::vector<std::string>;

class HomeRequestsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useServer(server.domain());
        server.reply("index", "*", {{"ctl", "index"}, {"tag", "i"}});
        server.reply("version", "*", {{"ctl", "version"}, {"tag", "v"}});
        server.reply("init", "*", {{"ctl", "init"}, {"tag", "n"}});
        requests->setPage(page);
    }
    void TearDown() override {
        requests.reset();
        AppFixture::TearDown();
    }
    // Waits until the server has seen n requests and every reply has been handed over.
    void answered(std::size_t n) {
        // The three waits run in this order: first the server must have seen the request, then the
        // client must finish it, and only then are the tasks posted to the main run loop run, so
        // anything the client posted is in the log before a test reads it.
        ASSERT_TRUE(runUntil([&] { return server.requestCount() >= n; }));
        ASSERT_TRUE(runUntil([] { return HttpClient::shared().inFlightCount() == 0; }));
        RunLoop::main().drainPosted();
    }
    // Lists the ctl of every request the server received, in arrival order.
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) out.push_back(r.ctl);
        return out;
    }

    TestServer server;
    std::shared_ptr<RecordingHomePage> page = std::make_shared<RecordingHomePage>();
    std::shared_ptr<HomeRequests> requests = std::make_shared<HomeRequests>();
};

TEST_F(HomeRequestsTest, ThePageHearsEachReplyOnceAndThenItsEnd) {
    requests->scheduleUpgradeCheck();
    requests->refresh();
    EXPECT_EQ(page->log, (HomeLog{"will-load"})) << "the page is told before the index request goes";
    EXPECT_TRUE(requests->isRefresh());
    answered(1);
    EXPECT_EQ(page->log, (HomeLog{"will-load", "index i", "ended"}));
    // After the index reply the version request goes a tenth of a second later, and the init goes
    // another tenth after the version reply, so each wait follows an advance.
    advance(0.1);
    answered(2);
    EXPECT_FALSE(requests->isRefresh()) << "the upgrade check's reply pays the init the refresh owed";
    advance(0.1);
    answered(3);
    advance(1);
    EXPECT_EQ(page->log, (HomeLog{"will-load", "index i", "ended", "version v", "ended", "init n", "ended"}));
    EXPECT_EQ(sent(), (std::vector<std::string>{"index", "version", "init"}));

    // A later refresh owes an init only; the upgrade check was once.
    page->log.clear();
    requests->refresh();
    answered(4);
    advance(0.1);
    answered(5);
    advance(1);
    EXPECT_EQ(page->log, (HomeLog{"will-load", "index i", "ended", "init n", "ended"}));
    EXPECT_FALSE(requests->isRefresh());
    EXPECT_EQ(server.requestCount(), 5u);
}

// A reply is routed by its echoed ctl alone (not by the request it answers, nor by its act); a reply that
// no route names applies nothing and sends nothing, but still ends the request.
TEST_F(HomeRequestsTest, RepliesAreRoutedByTheirEchoedCtl) {
    struct Case {
        const char* name;
        json reply;  // the answer to the index request of a refresh
        HomeLog log;
        std::vector<std::string> sent;  // within a second
    };
    // An index or version echo leaves the refresh's init owed, so an init request follows. An init
    // echo settles that debt itself, so only the index is sent.
    const std::vector<Case> cases = {
        {"index with any act",
         {{"ctl", "index"}, {"act", "other"}, {"tag", "a"}},
         {"will-load", "index a", "ended", "init n", "ended"},
         {"index", "init"}},
        {"an init echo", {{"ctl", "init"}, {"tag", "b"}}, {"will-load", "init b", "ended"}, {"index"}},
        {"a version echo",
         {{"ctl", "version"}, {"act", "x"}, {"tag", "c"}},
         {"will-load", "version c", "ended", "init n", "ended"},
         {"index", "init"}},
        {"no route", {{"ctl", "elsewhere"}, {"tag", "d"}}, {"will-load", "ended"}, {"index"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        page->log.clear();
        server.reply("index", "*", c.reply);
        requests->refresh();
        answered(1);
        advance(1);
        // For cases with one request this returns at once, since the index is already counted.
        answered(c.sent.size());
        EXPECT_EQ(page->log, c.log);
        EXPECT_EQ(sent(), c.sent);
    }
}

TEST_F(HomeRequestsTest, NoReplyAlertsEndsTheRequestAndSendsNothingMore) {
    server.hostile("index", "*", HostileReply::Kind::Html500);
    requests->scheduleUpgradeCheck();
    requests->refresh();
    answered(1);
    // A full second is longer than the delay before a version or init request, so a count of one
    // shows neither went.
    advance(1);
    ASSERT_TRUE(AlertView::topAlert());
    EXPECT_EQ(AlertView::topAlert()->message().value_or(""), "服务器连接失败");
    EXPECT_EQ(page->log, (HomeLog{"will-load", "ended"}));
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(requests->isRefresh()) << "the init stays owed to the next index reply";
}

}  // namespace
}  // namespace norvi
