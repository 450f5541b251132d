/*
 * Exercises the shared service objects for maps, location, reverse geocoding, sharing, WeChat, QQ,
 * Alipay and push, plus the UrlParts address reader. The services keep what they are asked, such
 * as keys, sheets, requests and orders, and answer when the test drives them. Location and
 * geocoding answers are posted to the main RunLoop, so nothing arrives before drainPosted. The
 * fixture puts the RunLoop on a manual clock, so a timed notice ends only through advanceBy.
 * Shared service state carries over between tests unless a reset clears it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Rect.h"
#include "platform/services/Alipay.h"
#include "platform/services/LocationService.h"
#include "platform/services/MapManager.h"
#include "platform/services/PushService.h"
#include "platform/services/QQ.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/services/ShareService.h"
#include "platform/services/UrlParts.h"
#include "platform/services/WeChat.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace norvi {
namespace {

class VendorServicesTest : public ::testing::Test {
protected:
    // Only location and geocoder state is cleared before a test. Map, share, WeChat and Alipay
    // state is cleared in TearDown, and PushService clears itself inside its own test.
    void SetUp() override {
        RunLoop::main().resetForTesting();
        // The manual clock lets advanceBy move time forward, so the share notice's timeout is
        // reached without waiting.
        RunLoop::main().useManualClock();
        LocationService::shared().resetForTesting();
        ReverseGeocoder::shared().resetForTesting();
    }
    void TearDown() override {
        LocationService::shared().resetForTesting();
        ReverseGeocoder::shared().resetForTesting();
        MapManager::shared().resetForTesting();
        ShareService::shared().resetForTesting();
        WeChat::shared().resetForTesting();
        Alipay::shared().resetForTesting();
        RunLoop::main().resetForTesting();
    }
};

TEST_F(VendorServicesTest, MapManagerRefusesEmptyAndBadKeys) {
    auto& map = MapManager::shared();
    // Marking a key bad makes start refuse it, just as it refuses an empty key.
    map.markKeyBadForTesting("revoked");
    EXPECT_FALSE(map.start("", {}));
    EXPECT_FALSE(map.start("revoked", {}));
    EXPECT_FALSE(map.isStarted());
    EXPECT_TRUE(map.start("good-key", {}));
    EXPECT_EQ(map.key(), "good-key");
    // startedKeys logs every call to start in call order, refused keys included, while key() holds
    // only the accepted one.
    EXPECT_EQ(map.startedKeys(), (std::vector<std::string>{"", "revoked", "good-key"}));
}

class Listener : public LocationObserver {
public:
    // Each callback becomes one string, so a whole sequence of location and heading updates can be
    // compared at once.
    std::vector<std::string> seen;
    void didUpdateUserLocation(const Coordinate& c) override {
        seen.push_back("loc " + formatNumber(c.latitude) + "," + formatNumber(c.longitude));
    }
    void didUpdateUserHeading(const Coordinate& c, double h) override {
        seen.push_back("heading " + formatNumber(h) + " at " + formatNumber(c.latitude));
    }
};

TEST_F(VendorServicesTest, LocationUpdatesReachObserversOnlyWhileUpdating) {
    auto& location = LocationService::shared();
    auto a = std::make_shared<Listener>();
    auto b = std::make_shared<Listener>();
    location.addObserver(a);
    location.addObserver(b);

    location.simulateLocation(1, 2);  // not started: only the phone's position moves
    RunLoop::main().drainPosted();
    EXPECT_TRUE(a->seen.empty());
    // The position is stored even while not updating, so lastLocation reads 1 although no observer
    // heard it.
    EXPECT_EQ(location.lastLocation()->latitude, 1);

    location.startUpdatingLocation();
    location.startUpdatingHeading();
    location.simulateLocation(31.3, 120.6);
    location.simulateHeading(90);
    EXPECT_TRUE(a->seen.empty());  // posted
    RunLoop::main().drainPosted();
    // Both updates arrive in the order they were simulated, and the heading carries the latitude
    // of the last location, 31.3.
    EXPECT_EQ(a->seen, (std::vector<std::string>{"loc 31.3,120.6", "heading 90 at 31.3"}));

    // b is removed before the next update, so it keeps only its two earlier entries.
    location.removeObserver(b.get());
    location.simulateLocation(5, 6);
    a.reset();  // an observer that went away is skipped
    RunLoop::main().drainPosted();
    EXPECT_EQ(b->seen.size(), 2u);
    // The count reaches 0 because b was removed and the entry for the released a is dropped as
    // well.
    EXPECT_EQ(location.observerCount(), 0u);
}

TEST_F(VendorServicesTest, ReverseGeocoderAnswersFromTableDefaultOrFailure) {
    auto& geo = ReverseGeocoder::shared();
    // The third of the five parts reads back as district and the fifth as streetNumber.
    geo.setAnswer(31.38, 120.98, "江苏省苏州市昆山市前进路1号", {"江苏省", "苏州市", "昆山市", "前进路", "1号"});
    std::vector<ReverseGeocodeResult> got;
    auto keep = [&](const ReverseGeocodeResult& r) { got.push_back(r); };

    geo.reverseGeocode(31.3800004, 120.9799996, keep);  // a point that went through 32-bit floats
    geo.reverseGeocode(10, 10, keep);                   // nowhere known
    EXPECT_TRUE(got.empty());
    RunLoop::main().drainPosted();
    ASSERT_EQ(got.size(), 2u);
    // The first lookup matches 31.38, 120.98 although its values differ in the seventh decimal
    // place, so the table compares coordinates with a tolerance.
    EXPECT_EQ(got[0].errorCode, 0);
    EXPECT_EQ(got[0].addressDetail.district, "昆山市");
    EXPECT_EQ(got[0].addressDetail.streetNumber, "1号");
    // With no table entry and no default answer, a lookup still calls back, with
    // kReverseGeocodeNotFound.
    EXPECT_EQ(got[1].errorCode, ReverseGeocoder::kReverseGeocodeNotFound);

    // The default answer would serve the 10,10 lookup, but that request is cancelled by its id
    // before the loop runs.
    geo.setDefaultAnswer("somewhere", {"", "苏州市", "", "", ""});
    auto id = geo.reverseGeocode(10, 10, keep);
    geo.cancel(id);
    // setFailure(8) makes the next lookup report error code 8, even for a point the table knows.
    geo.setFailure(8);
    geo.reverseGeocode(31.38, 120.98, keep);
    RunLoop::main().drainPosted();
    ASSERT_EQ(got.size(), 3u);  // the cancelled one never answers
    EXPECT_EQ(got[2].errorCode, 8);
    // requests() counts all four calls, the cancelled one included, while only three answers
    // reached keep.
    EXPECT_EQ(geo.requests().size(), 4u);
}

class ShareLog : public ShareSheetDelegate {
public:
    std::vector<ShareResponse> responses;
    // Returning true here is copied into the sheet's record as sharesAtOnce.
    bool shareSheetSharesAtOnce() override { return true; }
    void shareDidFinish(const ShareResponse& r) override { responses.push_back(r); }
};

TEST_F(VendorServicesTest, ShareServiceRecordsAndFinishesSheets) {
    auto& share = ShareService::shared();
    share.setWeChat("wxAbC123", "secret", "http://host.test/x");
    share.setQQ("1104", "qqkey", "http://host.test/x");
    auto delegate = std::make_shared<ShareLog>();
    // The sheet is recorded with no screen and no image. Its link comes from the registrations,
    // here the same address given to both WeChat and QQ.
    share.presentShareSheet(nullptr, "umkey", "text", nullptr, {"qq", "sms"}, delegate);
    ASSERT_EQ(share.sheets().size(), 1u);
    EXPECT_TRUE(share.sheets()[0].sharesAtOnce);
    EXPECT_EQ(share.sheets()[0].platforms, (std::vector<std::string>{"qq", "sms"}));
    EXPECT_EQ(share.sheets()[0].link, "http://host.test/x");

    // A success for "qq" reaches the delegate with response code 200 and "qq" as the first data
    // entry's key.
    EXPECT_TRUE(share.finishShare(ShareService::Outcome::Success, "qq"));
    EXPECT_FALSE(share.finishShare(ShareService::Outcome::Cancel));  // nothing open any more
    ASSERT_EQ(delegate->responses.size(), 1u);
    EXPECT_EQ(delegate->responses[0].responseCode, 200);
    EXPECT_EQ(delegate->responses[0].data.at(0).first, "qq");

    // The scheme is matched to the WeChat app id without regard to case, so "wxabc123" is accepted
    // for "wxAbC123".
    EXPECT_TRUE(share.handleOpenURL("wxabc123://platformId=wechat"));
    // A QQ return uses "tencent" followed by the QQ app id, so 1104 is accepted and 999 is not.
    EXPECT_TRUE(share.handleOpenURL("tencent1104://qzapp/mqzone/0"));
    EXPECT_FALSE(share.handleOpenURL("tencent999://x"));
    EXPECT_FALSE(share.handleOpenURL("not an address"));
}

// The sheet's own notice after a share: on the window over the sheet's screen for a moment, for a share that
// went out or failed; a cancelled share, or one whose screen has gone, shows none. The link going out is the
// one the registrations carried when the sheet opened.
TEST_F(VendorServicesTest, ShareSheetLeavesItsNoticeOnTheWindowAfterASentOrFailedShare) {
    const struct {
        ShareService::Outcome outcome;
        bool screenGone;
        const char* notice;  // "" for none
    } cases[] = {
        {ShareService::Outcome::Success, false, "分享成功"},
        {ShareService::Outcome::Failure, false, "分享失败"},
        {ShareService::Outcome::Cancel, false, ""},
        {ShareService::Outcome::Success, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.notice) + (c.screenGone ? " gone" : ""));
        auto& share = ShareService::shared();
        // Resetting inside the loop gives each case only its own sheet and registrations.
        share.resetForTesting();
        // Only QQ is registered, so the sheet's link is the QQ registration's address.
        share.setQQ("1104", "qqkey", "http://host.test/qq-only");
        auto window = std::make_shared<Window>(Rect(0, 0, 320, 568));
        auto screen = std::make_shared<ViewController>();
        window->addSubview(screen->view());
        auto delegate = std::make_shared<ShareLog>();
        share.presentShareSheet(screen, "umkey", "text", nullptr, {"qq", "sms"}, delegate);
        EXPECT_EQ(share.sheets().back().link, "http://host.test/qq-only");
        // Removing the view and dropping the controller leaves the sheet no live screen, so no
        // notice shows even for a success.
        if (c.screenGone) {
            screen->view()->removeFromSuperview();
            screen.reset();
        }
        ASSERT_TRUE(share.finishShare(c.outcome, "qq"));
        ASSERT_EQ(delegate->responses.size(), 1u);
        auto hud = ProgressHUD::HUDForView(window);
        if (!*c.notice) {
            EXPECT_FALSE(hud && hud->isShowing());
            continue;
        }
        ASSERT_TRUE(hud);
        EXPECT_TRUE(hud->isShowing());
        EXPECT_EQ(hud->labelText(), c.notice);
        // The notice is attached to the window itself, not to the screen's view.
        EXPECT_EQ(hud->superviewPointer(), window.get());
        // One second past kFinishNoticeSeconds on the manual clock, the HUD is removed, so
        // HUDForView finds none.
        RunLoop::main().advanceBy(ShareService::kFinishNoticeSeconds + 1);
        EXPECT_FALSE(ProgressHUD::HUDForView(window));
    }
}

class WeChatLog : public WeChatDelegate {
public:
    std::vector<WeChatResponse> responses;
    void onResponse(const WeChatResponse& r) override { responses.push_back(r); }
};

TEST_F(VendorServicesTest, WeChatQqAndAlipayReturnAddresses) {
    auto& weChat = WeChat::shared();
    weChat.registerApp("wx5f1e", "shop");
    auto delegate = std::make_shared<WeChatLog>();
    // An address whose scheme is not the registered app id is refused.
    EXPECT_FALSE(weChat.handleOpenURL("wxother://pay/?ret=0", delegate));
    EXPECT_FALSE(weChat.respond({}));  // no delegate kept for an address that is not ours
    // The scheme matches "wx5f1e", and the empty returnKey does not stop the address being
    // accepted.
    EXPECT_TRUE(weChat.handleOpenURL("wx5f1e://pay/?returnKey=&ret=0", delegate));
    // respond hands the response to the delegate kept from the accepted address; kUserCancel
    // arrives as errCode -2.
    EXPECT_TRUE(weChat.respond({WeChatResponse::Kind::Payment, WeChatResponse::kUserCancel, ""}));
    ASSERT_EQ(delegate->responses.size(), 1u);
    EXPECT_EQ(delegate->responses[0].errCode, -2);

    EXPECT_TRUE(QQ::shared().handleOpenURL("tencent1104://qzapp"));
    // The QQ scheme is compared without regard to case, and a WeChat address is not taken as a QQ
    // return.
    EXPECT_TRUE(QQ::shared().handleOpenURL("Tencent1104://qzapp"));
    EXPECT_FALSE(QQ::shared().handleOpenURL("wx5f1e://pay"));

    // The Alipay return reader.
    const std::string result = R"(partner="2088"&out_trade_no="NO 123&4"&success="true")";
    // The result holds quotes, a space and an ampersand, so it must pass through encoding into the
    // query and decoding back unchanged.
    const std::string url = Alipay::returnURL("norviapp", {9000, result, "支付成功"});
    auto read = Alipay::processOrderWithPaymentResult(url);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->resultStatus, 9000);
    EXPECT_EQ(read->result, result);
    EXPECT_EQ(read->memo, "支付成功");
    const struct {
        const char* url;
        std::optional<int> status;
        const char* memo;
    } cases[] = {
        {"norviapp://safepay/?resultStatus=6001&memo=%E7%94%A8%E6%88%B7+cancel", 6001, "用户 cancel"},
        {"norviapp://safepay/?resultStatus=-1", -1, ""},
        {"norviapp://safepay/?memo=x", std::nullopt, ""},             // no status
        {"norviapp://safepay/?resultStatus=90x0", std::nullopt, ""},  // not a number
        {"norviapp://safepay/?resultStatus=99999999999999999999", std::nullopt, ""},
        {"norviapp://other/?resultStatus=9000", std::nullopt, ""},  // not a return address
        {"", std::nullopt, ""},
    };
    // A result is read only when the host is safepay and the status is present, wholly numeric and
    // fits an int. In the memo, %-escapes decode as UTF-8 and + as a space, and a missing memo
    // reads as empty.
    for (const auto& c : cases) {
        auto r = Alipay::processOrderWithPaymentResult(c.url);
        EXPECT_EQ(r.has_value(), c.status.has_value()) << c.url;
        if (r && c.status) {
            EXPECT_EQ(r->resultStatus, *c.status) << c.url;
            EXPECT_EQ(r->memo, c.memo) << c.url;
        }
    }

    std::optional<int> paid;
    // The order is recorded with its scheme, and the callback waits until finishOrder.
    Alipay::shared().processOrder("order", "norviapp", [&](const AlipayResult& r) { paid = r.resultStatus; });
    EXPECT_EQ(Alipay::shared().orders().at(0).scheme, "norviapp");
    EXPECT_TRUE(Alipay::shared().finishOrder({9000, "", ""}));
    // The first finishOrder uses up the pending order, so a second one has nothing to finish.
    EXPECT_FALSE(Alipay::shared().finishOrder({9000, "", ""}));
    EXPECT_EQ(paid, 9000);
}

TEST_F(VendorServicesTest, PushServiceRecordsRegistrations) {
    auto& push = PushService::shared();
    // The fixture does not reset PushService, so the test clears it before and after itself.
    push.resetForTesting();
    push.startWithAppkey("pushkey", nlohmann::json::object({{"k", "v"}}));
    push.setLogEnabled(true);
    NotificationAction accept{"action1_identifier", "Accept", NotificationAction::ActivationMode::Foreground, false,
                              false};
    push.registerUserNotificationSettings(kNotificationTypeBadge | kNotificationTypeSound | kNotificationTypeAlert,
                                          {{"category1", {accept}}});
    push.didReceiveRemoteNotification(nlohmann::json::object({{"aps", {{"alert", "hi"}}}}));
    EXPECT_EQ(push.appKey(), "pushkey");
    // The launch options read back as compact JSON text.
    EXPECT_EQ(push.launchOptionsText(), R"({"k":"v"})");
    // The badge, sound and alert flags ORed together read back as 7. Remote notification types
    // stay 0 because only user notification settings were registered.
    EXPECT_EQ(push.userNotificationTypes(), 7u);
    EXPECT_EQ(push.remoteNotificationTypes(), 0u);
    EXPECT_EQ(push.categories().at(0).actions.at(0).title, "Accept");
    EXPECT_EQ(push.receivedNotifications().size(), 1u);
    push.resetForTesting();
}

}  // namespace
}  // namespace norvi

namespace norvi {
namespace {

// A plain TEST outside the fixture, since it uses only UrlParts calls and no shared service.
TEST(UrlParts, SchemeHostPortAndQuery) {
    const struct {
        const char* url;
        const char* scheme;
        const char* host;
        std::optional<int> port;
    } cases[] = {
        {"http://Shop.Example:8080/a?b=c", "http", "shop.example", 8080},
        {"https://user@shop.example/x", "https", "shop.example", 443},
        {"http://127.0.0.1/", "http", "127.0.0.1", 80},
        {"http://[::1]:9000/p", "http", "[::1]", 9000},
        {"http://shop.example:99999/", "http", "shop.example", std::nullopt},
        {"http://shop.example:8x/", "http", "shop.example", std::nullopt},
        {"wx123://pay/?ret=0", "wx123", "pay", std::nullopt},
        {"about:blank", "about", "", std::nullopt},
        {"/relative/path?x=1", "", "", std::nullopt},
        {"", "", "", std::nullopt},
    };
    // Hosts are lowercased and lose their user info, while IPv6 brackets are kept. http and https
    // without a port give 80 and 443. An out-of-range or non-numeric port, a custom scheme without
    // a port, or an address without a host gives no port.
    for (const auto& c : cases) {
        EXPECT_EQ(UrlParts::scheme(c.url), c.scheme) << c.url;
        EXPECT_EQ(UrlParts::host(c.url), c.host) << c.url;
        EXPECT_EQ(UrlParts::port(c.url), c.port) << c.url;
    }
    // Here the fragment and the empty pair are dropped, and a key without = gets an empty value. +
    // becomes a space, and the invalid escape %zz is left as written.
    EXPECT_EQ(UrlParts::queryItems("x://h/?a=1&b&&c=%41%zz+d#frag"),
              (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", ""}, {"c", "A%zz d"}}));
    // The UTF-8 bytes decode, and the trailing % with no hex digits after it is kept as written.
    EXPECT_EQ(UrlParts::decode("%E4%B8%AD%", false), "中%");
    // encode and decode round-trip text holding spaces, &, =, quotes and non-ASCII characters.
    EXPECT_EQ(UrlParts::decode(UrlParts::encode("a b&c=\"中\""), false), "a b&c=\"中\"");
}

}  // namespace
}  // namespace norvi
