/*
 * Checks how UMShare picks share targets and app keys from the system config's switches, and what
 * it hands to the ShareService test double. The fixture gives the server file one set of WeChat
 * and QQ keys and the system config another. Each case then sets the switches, builds a fresh
 * UMShare, calls initShare and reads back the target list and the registered keys. The second test
 * opens the share sheet on a screen, finishes a share and reads the log line.
 */
#include <gtest/gtest.h>

#include "core/GlobalVariables.h"
#include "core/UMShare.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/services/ShareService.h"
#include "platform/ui/ViewController.h"
#include "support/AppFixture.h"

namespace norvi {
namespace {

class UMShareTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The server file's keys carry "FILE" and the config's carry "SERVER", so each expectation
        // shows which source a switch chose.
        useServer("shop.example.test", {{"umeng_key", "um-key"},
                                        {"weixin_appId", "wxFILE"},
                                        {"weixin_secret", "wxFILEsecret"},
                                        {"qq_appId", "qqFILE"},
                                        {"qq_secret", "qqFILEsecret"}});
        // The share service is a shared singleton, so it is reset before and after each test to
        // keep registrations from leaking between tests.
        ShareService::shared().resetForTesting();
        auto& cfg = GlobalVariables::sharedInstance().sysCfg();
        cfg.setWx_app_key(std::string("wxSERVER"));
        cfg.setWx_app_secret(std::string("wxSERVERsecret"));
        cfg.setQq_app_key(std::string("qqSERVER"));
        cfg.setQq_app_secret(std::string("qqSERVERsecret"));
    }
    void TearDown() override {
        ShareService::shared().resetForTesting();
        AppFixture::TearDown();
    }
};

// Any switch other than 0 turns its targets on; case {2,0,0} shows that 2 counts like 1. "sms" and
// "email" always close the list, and QQ's targets come before WeChat's, which come before "sina".
TEST_F(UMShareTest, SwitchesChooseTargetsAndKeys) {
    struct Case {
        int qq, wx, sina;
        std::vector<std::string> targets;
    };
    const Case cases[] = {
        {0, 0, 0, {"sms", "email"}},
        {1, 1, 0, {"qq", "qzone", "wxsession", "wxtimeline", "wxfavorite", "sms", "email"}},
        {0, 1, 1, {"wxsession", "wxtimeline", "wxfavorite", "sina", "sms", "email"}},
        {2, 0, 0, {"qq", "qzone", "sms", "email"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.qq << c.wx << c.sina);
        auto& cfg = GlobalVariables::sharedInstance().sysCfg();
        cfg.setApi_qq(c.qq);
        cfg.setApi_wx(c.wx);
        cfg.setApi_sina(c.sina);
        auto share = std::make_shared<UMShare>();
        share->setShareUrl("http://shop.example.test/goods/5");
        share->initShare();
        EXPECT_EQ(share->snsArray(), c.targets);
        auto& service = ShareService::shared();
        // initShare registers WeChat and QQ even when their switches are 0; only the keys' source
        // changes with the switch.
        ASSERT_TRUE(service.weChat() && service.qq());
        EXPECT_EQ(service.weChat()->appId, c.wx ? "wxSERVER" : "wxFILE");
        EXPECT_EQ(service.weChat()->secret, c.wx ? "wxSERVERsecret" : "wxFILEsecret");
        EXPECT_EQ(service.weChat()->url, "http://shop.example.test/goods/5");
        EXPECT_EQ(service.qq()->appId, c.qq ? "qqSERVER" : "qqFILE");
        EXPECT_EQ(service.qq()->secret, c.qq ? "qqSERVERsecret" : "qqFILEsecret");
        EXPECT_EQ(service.qq()->url, "http://shop.example.test/goods/5");
    }
}

// The log sink is swapped in before sharing so the line written on completion can be read back.
TEST_F(UMShareTest, SheetOpensWithTheItemAndLogsTheResult) {
    std::vector<std::string> lines;
    setLogSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });
    auto share = std::make_shared<UMShare>();
    share->setShareUrl("http://shop.example.test/goods/5");
    share->setShareText("好物");
    auto picture = Image::withSize(Size(10, 10));
    share->setShareImage(picture);
    share->initShare();
    auto screen = std::make_shared<ViewController>();
    share->startShare(screen);
    auto& service = ShareService::shared();
    ASSERT_EQ(service.sheets().size(), 1u);
    const auto& sheet = service.sheets()[0];
    EXPECT_EQ(sheet.owner.lock(), screen);
    EXPECT_EQ(sheet.appKey, "um-key");
    EXPECT_EQ(sheet.text, "好物");
    EXPECT_EQ(sheet.image, picture);
    // No switch is set in this test, so the sheet offers only the two targets that need no key.
    EXPECT_EQ(sheet.platforms, (std::vector<std::string>{"sms", "email"}));
    EXPECT_TRUE(sheet.sharesAtOnce);
    // finishShare returns whether a pending sheet was finished, and a success for "sms" must log
    // the share type.
    ASSERT_TRUE(service.finishShare(ShareService::Outcome::Success, "sms"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "share type is sms");
}

}  // namespace
}  // namespace norvi
