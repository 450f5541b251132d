// The affiliate screens' row actions, withdrawal and new background against the test server: the progress
// overlay stands while an action waits, whatever list page arrives first; and when an action fails, refused with
// the server's "info" or answered by nothing, the screen says why, its overlay comes down, nothing is reloaded
// and what it shows stays as the server holds it. The new background's road adds that the chosen photo stands
// while its upload waits and that a failure puts the stored background back.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "affiliate/AffiliateCentreFixture.h"
#include "affiliate/DistributionShopController.h"
#include "affiliate/DistributionWithdrawalsController.h"
#include "affiliate/MarketDistributionCell.h"
#include "affiliate/MarketDistributionController.h"
#include "affiliate/MyDistributionCell.h"
#include "affiliate/MyDistributionController.h"
#include "affiliate/ShopBackground.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "support/PictureServer.h"
#include "support/TestPhotos.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// A minimal goods row; the ud_is_effect flag sets which action the row offers (31 has 1, 32 has
// 0).
json goodsItem(int id, int effect) {
    return {{"id", id}, {"name", "goods " + std::to_string(id)}, {"ud_is_effect", effect}, {"end_status", 1}};
}

class AffiliateActionsTest : public AffiliateCentreFixture {
protected:
    // Each screen's first load is answered here: a 4×2 red PNG as the stored background, two goods
    // in my_fx, one in deal_fx, an empty mall and 128.5 for withdrawal.
    void SetUp() override {
        AffiliateCentreFixture::SetUp();
        // The picker's sources are reset before and after each test so that no chosen photo
        // carries over.
        ImagePickerController::resetSourcesForTesting();
        pictures.serve("/bg.png", solidPng(4, 2, 200, 0, 0));
        server.reply("uc_fx", "my_fx",
                     {{"user_login_status", 1},
                      {"user_data", {{"user_name", "amy"}, {"fx_mall_bg", pictures.url("/bg.png")}}},
                      {"item", {goodsItem(31, 1), goodsItem(32, 0)}},
                      {"page", {{"page", 1}, {"page_total", 1}}}});
        server.reply(
            "uc_fx", "deal_fx",
            {{"user_login_status", 1}, {"item", {goodsItem(41, 0)}}, {"page", {{"page", 1}, {"page_total", 1}}}});
        server.reply("uc_fx", "mall",
                     {{"user_login_status", 1},
                      {"user_data", {{"user_name", "amy"}, {"fx_mall_bg", pictures.url("/bg.png")}}},
                      {"deal_list", json::array()},
                      {"page", {{"page", 1}, {"page_total", 1}}}});
        server.reply("uc_fxwithdraw", "index", {{"user_login_status", 1}, {"fxmoney", "128.5"}});
    }
    void TearDown() override {
        ImagePickerController::resetSourcesForTesting();
        // Alerts are closed before the fixture tears down the screens they belong to.
        AlertView::dismissAllForTesting();
        AffiliateCentreFixture::TearDown();
    }

    // Waits until the server has seen `count` requests of the act and every reply has been handled.
    void seen(const std::string& act, std::size_t count) {
        // runUntil gives false on timeout; the EXPECT names the act, and settle() then lets the
        // replies be handled before any checks.
        EXPECT_TRUE(runUntil([&] { return sent(act).size() >= count; })) << act;
        settle();
    }
    std::shared_ptr<ViewController> openTab(int index, const char* act) {
        // Opening the centre always loads tab 0's my_fx first; any other tab adds its own act once
        // it is selected. The screen returned is the root of that tab's stack.
        const std::size_t loads = sent("my_fx").size();
        openCentre();
        seen("my_fx", loads + 1);
        if (index != 0) {
            const std::size_t before = sent(act).size();
            deck->setSelectedIndex(index);
            seen(act, before + 1);
        }
        return tab(index)->viewControllers().front();
    }
    std::shared_ptr<ViewController> openShopPage() {
        const std::size_t before = sent("mall").size();
        // The shop page is shown on its own, outside the centre, and is ready once its mall load
        // has been answered.
        auto shop = std::make_shared<DistributionShopController>();
        show(shop);
        seen("mall", before + 1);
        return shop;
    }
    static bool overlayUp(ViewController& screen) {
        // A HUD can stay attached after it is hidden, so the overlay counts as up only while it is
        // showing.
        auto hud = ProgressHUD::HUDForView(screen.view());
        return hud && hud->isShowing();
    }
    // Confirms the question that the tap raised.
    static void confirm() {
        ASSERT_TRUE(AlertView::topAlert());
        // Button 1 is the confirming button; tapping it sends the row action.
        AlertView::topAlert()->tapButton(1);
    }
    template <typename Cell>
    static std::shared_ptr<Cell> cellOf(ViewController& screen, IndexPath path) {
        // Gives nullptr when the view is not a table or the row has no cell of that type.
        auto table = std::dynamic_pointer_cast<TableView>(screen.view());
        return table ? std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath(path)) : nullptr;
    }
    // Picks a photo for the header through the sheet and the library, and lets the delay pass.
    void pickBackground(ShopBackground& background, ImageView& header, ViewController& screen) {
        // Waits for the stored background to load and keeps it, so that a failed upload can be
        // compared against it later.
        ASSERT_TRUE(runUntil([&] { return header.image() != nullptr; })) << "the stored background came";
        stored = header.image();
        background.choose();
        ASSERT_TRUE(background.sheet());
        // Sheet button 1 opens the picker, which the screen presents, and the picked photo is
        // plainPhoto.
        background.sheet()->tapButton(1);
        auto picker = std::dynamic_pointer_cast<ImagePickerController>(screen.presentedViewController());
        ASSERT_TRUE(picker);
        picker->pick({ImagePickerController::kMediaTypeImage, nullptr, photo});
        // The list's page 1 again on coming back from the picker: its stored background does not cover the
        // photo that waits for its upload.
        settle();
        EXPECT_EQ(header.image(), photo);
        EXPECT_TRUE(overlayUp(screen));
        // Moves the clock past the upload delay so that the upload request is actually sent.
        advance(ShopBackground::kUploadDelay);
    }

    // Serves the stored background's PNG at a local URL that the screen loads into its header.
    PictureServer pictures;
    std::shared_ptr<Image> photo = testphotos::plainPhoto(400, 300);
    // The header's image from before the pick, restored after a failed upload.
    std::shared_ptr<Image> stored;
};

// Each of the six actions runs twice, first refused with a per-act "info" and then answered with a
// non-dictionary; each time the screen must show the reason, drop its overlay and keep its
// contents.
TEST_F(AffiliateActionsTest, RefusedOrUnansweredActionsSayWhyAndChangeNothing) {
    struct Case {
        const char* ctl;
        const char* act;
        std::function<std::shared_ptr<ViewController>()> open;
        std::function<void(ViewController&)> start;
        // What the screen still shows after the failure.
        std::function<void(ViewController&)> unchanged;
    };
    // Row count of the my-goods list, which must still be 2 after a failed edit or removal.
    const auto rows = [](ViewController& s) { return static_cast<MyDistributionController&>(s).goods().rowCount(); };
    const Case cases[] = {
        {"uc_fx", "do_is_effect", [&] { return openTab(0, "my_fx"); },
         [&](ViewController& s) {
             cellOf<MyDistributionCell>(s, IndexPath{2, 0})->leftBtn()->tap();
             confirm();
         },
         [&](ViewController& s) { EXPECT_EQ(rows(s), 2u); }},
        {"uc_fx", "del_user_deal", [&] { return openTab(0, "my_fx"); },
         [&](ViewController& s) {
             cellOf<MyDistributionCell>(s, IndexPath{2, 1})->rightBtn()->tap();
             confirm();
         },
         [&](ViewController& s) { EXPECT_EQ(rows(s), 2u); }},
        {"uc_fx", "add_user_fx_deal", [&] { return openTab(1, "deal_fx"); },
         [&](ViewController& s) {
             cellOf<MarketDistributionCell>(s, IndexPath{1, 0})->leftBtn()->tap();
             confirm();
         },
         [&](ViewController& s) { EXPECT_EQ(static_cast<MarketDistributionController&>(s).goods().rowCount(), 1u); }},
        {"uc_fxwithdraw", "save", [&] { return openTab(2, "index"); },
         [&](ViewController& s) {
             auto& form = static_cast<DistributionWithdrawalsController&>(s);
             form.withdrawalTF()->setText("20.5");
             form.verTF()->setText("8888");
             form.submitBtn()->tap();
         },
         [&](ViewController& s) {
             auto& form = static_cast<DistributionWithdrawalsController&>(s);
             EXPECT_EQ(form.withdrawalTF()->text(), "20.5") << "the form keeps what was typed";
             EXPECT_EQ(form.verTF()->text(), "8888");
         }},
        {"uc_fx", "upload_bg", [&] { return openTab(0, "my_fx"); },
         [&](ViewController& s) {
             auto& screen = static_cast<MyDistributionController&>(s);
             pickBackground(*screen.background(), *screen.topImgView(), s);
         },
         [&](ViewController& s) {
             const auto& header = static_cast<MyDistributionController&>(s).topImgView();
             ASSERT_TRUE(header->image());
             EXPECT_EQ(header->image()->size(), stored->size()) << "the stored background is back";
         }},
        {"uc_fx", "upload_bg", [&] { return openShopPage(); },
         [&](ViewController& s) {
             auto& screen = static_cast<DistributionShopController&>(s);
             pickBackground(*screen.background(), *screen.topImgView(), s);
         },
         [&](ViewController& s) {
             const auto& header = static_cast<DistributionShopController&>(s).topImgView();
             ASSERT_TRUE(header->image());
             EXPECT_EQ(header->image()->size(), stored->size()) << "the stored background is back";
         }},
    };
    for (const bool replies : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.act) + (replies ? ": refused" : ": no reply"));
            // The note is unique to each act, so a note left over from an earlier case cannot pass
            // this one.
            const std::string info = std::string("不行 ") + c.act;
            if (replies)
                server.reply(c.ctl, c.act, {{"user_login_status", 1}, {"status", 0}, {"info", info}});
            else
                // Anything that is no dictionary counts as no reply at all.
                server.on(c.ctl, c.act, [](const json&, const RecordedRequest&) { return json::array(); });
            auto screen = c.open();
            ASSERT_TRUE(screen);
            // Taken after the screen has loaded, so the one request expected after the failure is
            // the action itself.
            const std::size_t reads = server.requestCount();
            const std::size_t before = sent(c.act).size();
            c.start(*screen);
            seen(c.act, before + 1);
            if (replies) {
                EXPECT_EQ(note(), info);
            } else {
                EXPECT_EQ(alertText(), "服务器访问失败");
            }
            EXPECT_FALSE(overlayUp(*screen)) << "the overlay comes down";
            // The upload's road also reloads list page 1 on its return from the picker, so it is
            // left out of the request count.
            if (std::string(c.act) != "upload_bg") {
                EXPECT_EQ(server.requestCount(), reads + 1) << "nothing reloads after a failure";
            }
            c.unchanged(*screen);
            dismissAlerts();
            // Clearing the recorded requests keeps the next case's counts starting from zero.
            server.clearRequests();
        }
    }
}

// The action's reply is held back while a pull-down brings a fresh list page; the overlay must
// survive that page and come down only with the action's reply.
TEST_F(AffiliateActionsTest, TheOverlayStaysWhileARowActionWaitsThoughAListPageArrives) {
    struct Case {
        const char* act;
        int tab;
        const char* list;
        std::function<void(ViewController&)> start;
    } cases[] = {
        {"do_is_effect", 0, "my_fx",
         [](ViewController& s) {
             cellOf<MyDistributionCell>(s, IndexPath{2, 0})->leftBtn()->tap();
             confirm();
         }},
        {"add_user_fx_deal", 1, "deal_fx",
         [](ViewController& s) {
             cellOf<MarketDistributionCell>(s, IndexPath{1, 0})->leftBtn()->tap();
             confirm();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.act);
        // Atomic because the server's handler reads it in a loop while the test thread sets it.
        std::atomic<bool> release{false};
        server.on("uc_fx", c.act, [&](const json&, const RecordedRequest&) {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return json{{"user_login_status", 1}, {"status", 0}, {"info", "稍后再试"}};
        });
        auto screen = openTab(c.tab, c.list);
        c.start(*screen);
        // Results are stored and checked only after release is set, so that no failed check leaves
        // the held handler waiting.
        const bool sentAction = runUntil([&] { return sent(c.act).size() == 1; });
        // A pull-down's page arrives while the action is held.
        const std::size_t pages = sent(c.list).size();
        const auto pullDown = std::dynamic_pointer_cast<TableView>(screen->view())->refreshControl();
        pullDown->beginRefreshing();
        // The page counts as arrived only once the list request was seen and the refresh control
        // has stopped.
        const bool pageCame = runUntil([&] { return sent(c.list).size() == pages + 1 && !pullDown->isRefreshing(); });
        // Read while the action is still held, before release lets its reply through.
        const bool upAfterPage = overlayUp(*screen);
        release = true;
        EXPECT_TRUE(sentAction);
        EXPECT_TRUE(pageCame);
        EXPECT_TRUE(upAfterPage) << "a list page does not end the action's overlay";
        settle();
        EXPECT_EQ(note(), "稍后再试");
        EXPECT_FALSE(overlayUp(*screen)) << "the action's reply ends it";
        // Clearing the requests keeps the next case's sent(act) count starting from zero, so its
        // wait for exactly 1 holds.
        server.clearRequests();
    }
}

}  // namespace
}  // namespace norvi
