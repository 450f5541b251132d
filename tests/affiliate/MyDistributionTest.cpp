// The affiliate centre's first tab against the test server: its rows and buttons, the two confirmations and
// the actions they send, the reply roads per sign-in status, the shop panel and page, the share sheet, and
// the new background with its shrinking and upload.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "account/BackgroundReduction.h"
#include "affiliate/AffiliateCentreFixture.h"
#include "affiliate/MyDistributionCell.h"
#include "affiliate/MyDistributionController.h"
#include "affiliate/ShopBackground.h"
#include "core/GlobalVariables.h"
#include "core/SysConfig.h"
#include "core/UMShare.h"
#include "home/MyWebController.h"
#include "platform/foundation/Paths.h"
#include "platform/graphics/Image.h"
#include "platform/services/ShareService.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/TestPhotos.h"
#include "support/UiQuery.h"
#include "support/UploadParts.h"
#include "widgets/FDAlertView.h"

namespace norvi {
namespace {

using json = nlohmann::json;

json goodsItem(int id, int effect, int type, int endStatus) {
    return {{"id", id},
            {"name", "goods " + std::to_string(id)},
            {"sub_name", "sub " + std::to_string(id)},
            {"icon", ""},
            {"ud_is_effect", effect},
            {"ud_type", type},
            {"end_status", endStatus},
            {"fx_salary_money", 9.8},
            {"sale_count", 3},
            {"sale_total", 29.4},
            {"share_url", "http://s/" + std::to_string(id)}};
}

// A whole single-page my_fx reply. user_data supplies the name "amy", the 12.5 commission shown as
// "12.50" and the shop link that shareShop sends. Passing nullptr as items leaves "item" null
// rather than an empty array.
json myFx(json items, int loginStatus = 1) {
    return {
        {"user_login_status", loginStatus},
        {"user_data",
         {{"user_name", "amy"}, {"fx_money", 12.5}, {"share_mall_url", "http://shop/7"}, {"share_mall_qrcode", ""}}},
        {"item", std::move(items)},
        {"page", {{"page", 1}, {"page_total", 1}}}};
}

class MyDistributionTest : public AffiliateCentreFixture {
protected:
    // The picker's available sources and the share service are process-wide, so they are reset on
    // both sides of each test; a test that turns the camera off cannot carry that into the next.
    void SetUp() override {
        AffiliateCentreFixture::SetUp();
        ImagePickerController::resetSourcesForTesting();
        ShareService::shared().resetForTesting();
    }
    void TearDown() override {
        ImagePickerController::resetSourcesForTesting();
        ShareService::shared().resetForTesting();
        AlertView::dismissAllForTesting();
        AffiliateCentreFixture::TearDown();
    }
    // The centre open on its first tab, which has loaded this reply.
    std::shared_ptr<MyDistributionController> openWith(const json& reply) {
        // The reply is registered before the centre opens, so the first tab's opening my_fx, the
        // request answered(1) waits for, gets it.
        server.reply("uc_fx", "my_fx", reply);
        openCentre();
        answered(1);
        return root<MyDistributionController>(0);
    }
    // Goods rows live in section 2 of the table. Section 0 is the header, whose row 0 opens the
    // background sheet in the tests below.
    std::shared_ptr<MyDistributionCell> row(const std::shared_ptr<MyDistributionController>& screen, int i) {
        return std::dynamic_pointer_cast<MyDistributionCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath{2, i}));
    }
};

// The cases run in order on one cell. Effect 1 with type 1 is system-assigned and its left button
// is disabled. Effect 1 with type 0 offers 取消分销, and effect 0 offers 重新上架 and 删除. The fourth case,
// effect 5, is none of these: it keeps the third case's titles and enabled left button, while the
// badge follows its end_status of 1 and goes.
TEST(MyDistributionCellTest, ButtonsFollowTheItemsState) {
    struct Case {
        const char* name;
        int effect, type, endStatus;
        const char* left;
        bool leftEnabled;
        const char* right;
        bool badge;
    } cases[] = {
        {"on sale, put there by the system", 1, 1, 1, "系统分配", false, "分享", false},
        {"on sale, taken by the member", 1, 0, 1, "取消分销", true, "分享", false},
        {"taken off sale, goods ended", 0, 0, 0, "重新上架", true, "删除", true},
        {"any other state keeps the last buttons", 5, 0, 1, "重新上架", true, "删除", false},
    };
    MyDistributionCell cell(TableViewCell::Style::Default, "id");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MyDistribution item;
        item.setJson(goodsItem(1, c.effect, c.type, c.endStatus));
        cell.setCellContent(item, "4");
        EXPECT_EQ(cell.leftBtn()->titleForState(ControlState::Normal).value_or(""), c.left);
        EXPECT_EQ(cell.leftBtn()->isEnabled(), c.leftEnabled);
        EXPECT_EQ(cell.rightBtn()->titleForState(ControlState::Normal).value_or(""), c.right);
        EXPECT_EQ(cell.overdueLabel()->superviewPointer() != nullptr, c.badge);
        EXPECT_EQ(cell.rowStr(), "4");
        EXPECT_EQ(cell.commissionLabel()->text(), "佣金:9.80元");
        EXPECT_EQ(cell.currentPriceLabel()->text(), "销量:3 | 29.40元");
        // The sales text starts where the commission text ends, so its x moves with the commission
        // label's width.
        EXPECT_EQ(cell.currentPriceLabel()->frame().x(), cell.commissionLabel()->frame().maxX());
    }
}

TEST_F(MyDistributionTest, HeaderAndRowsComeFromTheReplyAndPagingFollowsThePageCount) {
    // Page "1" answers goods 1 and every other page answers goods 2, each claiming 2 pages, so the
    // list has exactly one more page to load.
    server.on("uc_fx", "my_fx", [](const json& request, const RecordedRequest&) {
        const std::string page = request.value("page", "?");
        json reply = myFx(json::array({goodsItem(page == "1" ? 1 : 2, 1, 0, 1)}));
        reply["page"] = {{"page", std::stoi(page)}, {"page_total", 2}};
        return reply;
    });
    openCentre();
    answered(1);
    auto screen = root<MyDistributionController>(0);
    EXPECT_EQ(screen->nameBtn()->titleForState(ControlState::Normal).value_or(""), "amy");
    EXPECT_EQ(screen->commissionLabel()->text(), "当前佣金12.50元");
    EXPECT_EQ(screen->goods().rowCount(), 1u);

    screen->goods().footer()->beginRefreshing();
    answered(2);
    EXPECT_EQ(sent("my_fx").back()["page"], "2");
    EXPECT_EQ(screen->goods().rowCount(), 2u);
    // The last page: a pull-up asks nothing more.
    screen->goods().footer()->beginRefreshing();
    settle();
    EXPECT_EQ(sent("my_fx").size(), 2u);

    // Back from a goods detail: page 1 again, which replaces the rows.
    screen->tableView()->tapRow(IndexPath{2, 0});
    // The pop is what brings the reload; answered(3) waits for that page-1 read.
    tab(0)->popViewControllerAnimated(false);
    answered(3);
    EXPECT_EQ(sent("my_fx").back()["page"], "1");
    EXPECT_EQ(screen->goods().rowCount(), 1u);
}

// Row 0 (goods 31) is on sale and member-taken, and row 1 (goods 32) is taken off sale. Both left
// buttons therefore ask the same question and send do_is_effect, while row 1's right button
// deletes. do_is_effect is set to succeed and del_user_deal to refuse, which decides whether a
// my_fx reload follows.
TEST_F(MyDistributionTest, BothConfirmationsSendTheirActionForTheRowsItemAndASuccessReloads) {
    auto screen = openWith(myFx(json::array({goodsItem(31, 1, 0, 1), goodsItem(32, 0, 0, 1)})));
    server.reply("uc_fx", "do_is_effect", {{"user_login_status", 1}, {"status", 1}, {"info", "已下架"}});
    server.reply("uc_fx", "del_user_deal", {{"user_login_status", 1}, {"status", 0}, {"info", "不能删除"}});
    struct Case {
        int row;
        bool left;
        const char* question;
        const char* act;
        const char* note;
        bool reloads;
    } cases[] = {
        {0, true, "确认您的操作？", "do_is_effect", "已下架", true},
        {1, true, "确认您的操作？", "do_is_effect", "已下架", true},
        {1, false, "确定删除分销？", "del_user_deal", "不能删除", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question + std::string(" row ") + std::to_string(c.row));
        auto cell = row(screen, c.row);
        // "取消" sends nothing.
        (c.left ? cell->leftBtn() : cell->rightBtn())->tap();
        ASSERT_TRUE(AlertView::topAlert());
        EXPECT_EQ(AlertView::topAlert()->title().value_or(""), c.question);
        AlertView::topAlert()->tapButton(0);
        // The count is taken after the cancel tap, so any request the cancel caused would show as
        // a change once settle has run.
        const std::size_t before = server.requestCount();
        settle();
        EXPECT_EQ(server.requestCount(), before);

        (c.left ? cell->leftBtn() : cell->rightBtn())->tap();
        AlertView::topAlert()->tapButton(1);
        // A success is two requests, the action and then the page-1 reload; a refusal is one. The
        // my_fx reply does not change, so the next case's row indexes still point at goods 31 and
        // 32.
        answered(before + (c.reloads ? 2 : 1));
        const auto actions = sent(c.act);
        ASSERT_FALSE(actions.empty());
        EXPECT_EQ(actions.back()["deal_id"], c.row == 0 ? "31" : "32");
        EXPECT_EQ(note(), c.note);
        // The last request tells the two roads apart: the reload on success, the action itself on
        // refusal.
        EXPECT_EQ(server.lastRequest().act, c.reloads ? "my_fx" : c.act);
    }
}

// Status 1 loads the rows. Status 2 loads none but keeps the user signed in. Status 0, or a
// missing status, loads none and signs the user out. Each case signs in afresh and reopens the
// centre with its own reply.
TEST_F(MyDistributionTest, ReplyRoadsFollowTheSignInStatus) {
    struct Case {
        const char* name;
        json status;
        bool filled;
        bool signedIn;
    } cases[] = {
        {"1: handled", 1, true, true},
        {"2: asked to sign in again, user kept", 2, false, true},
        {"0: signed out", 0, false, false},
        {"missing: signed out", nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signIn();
        json reply = myFx(json::array({goodsItem(1, 1, 0, 1)}));
        if (c.status.is_null())
            reply.erase("user_login_status");
        else
            reply["user_login_status"] = c.status;
        auto screen = openWith(reply);
        EXPECT_EQ(screen->goods().rowCount(), c.filled ? 1u : 0u);
        EXPECT_EQ(app().is_login(), c.signedIn);
        // Clearing the record lets the next case's openWith wait on its own first request again.
        server.clearRequests();
    }
}

TEST_F(MyDistributionTest, AReplyWithoutItsListEmptiesTheRowsAndKeepsTheTable) {
    auto screen = openWith(myFx(json::array({goodsItem(1, 1, 0, 1)})));
    server.reply("uc_fx", "my_fx", myFx(nullptr));
    screen->goods().header()->beginRefreshing();
    answered(2);
    // A null list empties the goods, but the table stays visible with its header row in section 0,
    // and the user data still fills the name button.
    EXPECT_EQ(screen->goods().rowCount(), 0u);
    EXPECT_FALSE(screen->tableView()->isHidden());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1) << "the header rows stay";
    EXPECT_EQ(screen->nameBtn()->titleForState(ControlState::Normal).value_or(""), "amy");
    // The pull-down still asks again.
    screen->goods().header()->beginRefreshing();
    answered(3);
}

// The session id changes after the panel opens but before its button is tapped. The page's URL
// carries "s2", so the session is read at tap time. The URL is built on the test server's domain
// with ctl uc_fx and act mall, and the panel closes once the page is pushed.
TEST_F(MyDistributionTest, ThePanelOpensTheShopPageWithTheSessionOfTheTap) {
    auto screen = openWith(myFx(json::array()));
    // The first tap, on the screen's own button, opens the panel; the second is the panel's button
    // of the same title.
    tapButton(screen->view(), "我的小店");
    ASSERT_TRUE(screen->shopPanel());
    app().setSessionId("s2");
    tapButton(screen->shopPanel(), "我的小店");
    auto web = std::dynamic_pointer_cast<MyWebController>(tab(0)->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlStr().value_or(""),
              "http://" + server.domain() + "/wap/index.php?ctl=uc_fx&act=mall&sess_id=s2&page_type=app&r=ZpK=");
    EXPECT_EQ(web->titleStr().value_or(""), "小店");
    EXPECT_FALSE(screen->shopPanel());
}

// The settings hold one WeChat id and one QQ id, and these are used while no configuration has
// been read. Once a configuration is read, its keys win even when one is absent: the third case
// names no qq_app_key and gives an empty QQ id. The platform list grows with the api_qq, api_wx
// and api_sina switches, in the order shown, and ends with sms and email.
TEST_F(MyDistributionTest, ShareKeysComeFromTheConfigurationOnceReadElseFromTheSettings) {
    app().config()["weixin_appId"] = "wx-setting";
    app().config()["qq_appId"] = "qq-setting";
    struct Case {
        const char* name;
        json init;
        const char* wx;
        const char* qq;
        std::vector<std::string> platforms;
    } cases[] = {
        {"no configuration read", nullptr, "wx-setting", "qq-setting", {"sms", "email"}},
        {"read, every switch off",
         json{{"wx_app_key", "wx-cfg"}, {"qq_app_key", "qq-cfg"}},
         "wx-cfg",
         "qq-cfg",
         {"sms", "email"}},
        {"read, every switch on",
         json{{"api_qq", 1}, {"api_wx", 1}, {"api_sina", 1}, {"wx_app_key", "wx-cfg"}},
         "wx-cfg",
         "",
         {"qq", "qzone", "wxsession", "wxtimeline", "wxfavorite", "sina", "sms", "email"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app().setSysCfg(nullptr);
        if (!c.init.is_null()) app().sysCfg().setJson(c.init);
        auto screen = openWith(myFx(json::array({goodsItem(5, 1, 0, 1)})));
        // Row 0 is on sale and member-taken, so its right button is 分享. The sheet opens
        // asynchronously, hence runUntil.
        row(screen, 0)->rightBtn()->tap();
        ASSERT_TRUE(runUntil([] { return ShareService::shared().isSheetOpen(); }));
        const auto& sheet = ShareService::shared().sheets().back();
        EXPECT_EQ(sheet.text, "sub 5");
        EXPECT_EQ(sheet.platforms, c.platforms);
        EXPECT_TRUE(sheet.image);
        EXPECT_EQ(ShareService::shared().weChat()->appId, c.wx);
        EXPECT_EQ(ShareService::shared().weChat()->url, "http://s/5");
        EXPECT_EQ(ShareService::shared().qq()->appId, c.qq);
        // Cancelling closes the sheet so the next case opens its own, and clearing requests lets
        // openWith wait from zero again.
        ShareService::shared().finishShare(ShareService::Outcome::Cancel);
        server.clearRequests();
    }
    // The shop itself: its link and "<name>的小店".
    auto screen = openWith(myFx(json::array()));
    screen->shareShop();
    ASSERT_TRUE(runUntil([] { return ShareService::shared().isSheetOpen(); }));
    EXPECT_EQ(ShareService::shared().sheets().back().text, "amy的小店");
    EXPECT_EQ(ShareService::shared().weChat()->url, "http://shop/7");
    ShareService::shared().finishShare(ShareService::Outcome::Cancel);
    // The configuration is shared app state, so it is cleared for later tests.
    app().setSysCfg(nullptr);
}

// Reads the whole of image_head.jpg from the documents directory as raw bytes; the screen writes
// the shrunk background there before upload.
std::string uploadFileBytes() {
    std::ifstream in(Paths::document("image_head.jpg"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BackgroundReductionTest, ShrinksStepByStepFrom360By150) {
    const auto noisy = testphotos::noisyPhoto(1, 1200, 900);
    const auto small = BackgroundReduction::reduce(*testphotos::plainPhoto());
    // A plain photo stops at the first size, 360 x 150, under the default limit.
    EXPECT_EQ(small.width, 360);
    EXPECT_EQ(small.height, 150);
    // A limit nothing meets walks every step and stops at 110 x 29.03.
    const auto smallest = BackgroundReduction::reduce(*noisy, 10);
    EXPECT_EQ(smallest.width, 110);
    EXPECT_NEAR(smallest.height, 29.03, 0.01);
    const double heights[] = {150, 125.81, 101.61, 77.42, 53.23, 29.03};
    // A limit that the encoding at step i meets ends the walk there, drawn again from the photo.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        double w = 360, h = 150;
        // This reproduces the walk. Width falls by 50, then height loses 50 × height ÷ the new
        // width. From 360 × 150 that gives 310 × 125.81, then 260 × 101.61, down to 110 × 29.03
        // after five steps.
        for (int k = 0; k < i; ++k) {
            w -= 50;
            h -= 50 * h / w;
        }
        EXPECT_NEAR(h, heights[i], 0.01);
        // The limit is the exact byte size of step i's JPEG, so the walk must stop at step i,
        // which also needs every earlier step to encode larger.
        const auto r = BackgroundReduction::reduce(*noisy, BackgroundReduction::jpegAt(*noisy, w, h).size());
        EXPECT_EQ(r.width, w);
        EXPECT_EQ(r.height, h);
        EXPECT_EQ(r.jpeg, BackgroundReduction::jpegAt(*noisy, w, h));
    }
}

// Two rounds with the same photo show that the shrink starts afresh each time. The upload is
// refused with a sign-in status of 0, yet the user stays signed in. A last round with an accepted
// reply checks that its info is not shown.
TEST_F(MyDistributionTest, ANewBackgroundIsShownShrunkWrittenAsItsJpegAndUploaded) {
    auto screen = openWith(myFx(json::array()));
    server.reply("uc_fx", "upload_bg", {{"status", 0}, {"info", "图片太大"}, {"user_login_status", 0}});
    const auto photo = testphotos::noisyPhoto(1, 1200, 900);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Row 0 of section 0 opens the background sheet. Button 1 is the second source; the next
        // test shows that button 0 is the camera.
        screen->tableView()->tapRow(IndexPath{0, 0});
        ASSERT_TRUE(screen->background()->sheet());
        screen->background()->sheet()->tapButton(1);
        auto picker = std::dynamic_pointer_cast<ImagePickerController>(deck->presentedViewController());
        ASSERT_TRUE(picker);
        EXPECT_TRUE(deck->isTabBarHidden()) << "the bar hides while the picker is up";
        // Picking hands over the photo. The top image shows it unshrunk, while the stored width
        // and data are the reduced ones.
        picker->pick({ImagePickerController::kMediaTypeImage, nullptr, photo});
        EXPECT_FALSE(deck->isTabBarHidden());
        EXPECT_EQ(screen->topImgView()->image(), photo);
        // Every photo starts again at 360 x 150.
        const auto expected = BackgroundReduction::reduce(*photo);
        EXPECT_EQ(screen->background()->headImgW(), expected.width);
        EXPECT_EQ(screen->background()->headImgData(), expected.jpeg);
        const std::string jpeg(expected.jpeg.begin(), expected.jpeg.end());
        EXPECT_EQ(uploadFileBytes(), jpeg) << "the file holds the final JPEG";
        EXPECT_TRUE(screen->background()->isOverlayShown());

        // The upload starts only after kUploadDelay; advance moves the test clock by that much.
        advance(ShopBackground::kUploadDelay);
        // The list's own page-1 read on coming back from the picker may reach the server on either side of it.
        RecordedRequest upload;
        // The poll keeps the last upload_bg found and stops once exactly round + 1 have been sent,
        // however the reload interleaves.
        ASSERT_TRUE(runUntil([&] {
            int uploads = 0;
            for (const auto& r : server.requests())
                if (r.act == "upload_bg") {
                    upload = r;
                    ++uploads;
                }
            return uploads == round + 1;
        }));
        // Its reply ends the overlay.
        EXPECT_TRUE(runUntil([&] { return !screen->background()->isOverlayShown(); }));
        ASSERT_EQ(upload.files.size(), 1u);
        EXPECT_EQ(upload.files[0].name, "file");
        EXPECT_EQ(upload.files[0].content, jpeg);
        EXPECT_TRUE(declaresItsBytes(upload.files[0]));
        // A refusal is told; its sign-in status is not read.
        EXPECT_EQ(note(), "图片太大");
        EXPECT_TRUE(app().is_login());
        EXPECT_FALSE(screen->background()->isOverlayShown());
    }
    // An accepted upload says nothing.
    server.reply("uc_fx", "upload_bg", {{"status", 1}, {"info", "好"}});
    screen->tableView()->tapRow(IndexPath{0, 0});
    screen->background()->sheet()->tapButton(1);
    std::dynamic_pointer_cast<ImagePickerController>(deck->presentedViewController())
        ->pick({ImagePickerController::kMediaTypeImage, nullptr, photo});
    // The count is taken after the pick, so answered waits only for the upload itself.
    const std::size_t before = server.requestCount();
    advance(ShopBackground::kUploadDelay);
    answered(before + 1);
    EXPECT_NE(note(), "好");
}

TEST_F(MyDistributionTest, AMissingSourceOpensNothingAndACancelBringsTheBarBack) {
    auto screen = openWith(myFx(json::array()));
    ImagePickerController::setSourceTypeAvailable(ImagePickerController::SourceType::Camera, false);
    screen->tableView()->tapRow(IndexPath{0, 0});
    screen->background()->sheet()->tapButton(0);
    EXPECT_FALSE(deck->presentedViewController());
    EXPECT_FALSE(deck->isTabBarHidden());

    screen->tableView()->tapRow(IndexPath{0, 0});
    screen->background()->sheet()->tapButton(1);
    auto picker = std::dynamic_pointer_cast<ImagePickerController>(deck->presentedViewController());
    ASSERT_TRUE(picker);
    picker->cancel();
    EXPECT_FALSE(deck->isTabBarHidden());
    EXPECT_FALSE(screen->background()->isUploadPending());
}

}  // namespace
}  // namespace norvi
