// The address editor against the test server: both modes, the save checks in order, the keys of save and
// delete, their replies, a sign-in lost while saving, and an editor that is gone before its reply.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "RegionTree.h"
#include "account/LoginController.h"
#include "core/GlobalVariables.h"
#include "core/SysConfig.h"
#include "orders/DeliveryAddr.h"
#include "orders/DeliveryAddrController.h"
#include "orders/DeliveryAddrUpdatedDelegate.h"
#include "orders/RegionColumns.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "support/ScreenFixture.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class SavedAddrs : public DeliveryAddrUpdatedDelegate {
public:
    // Always answering true here means each save the editor reports reaches DeliveryAddrUpdated,
    // which appends the id to ids in call order.
    bool answersDeliveryAddrUpdated() const override { return true; }
    void DeliveryAddrUpdated(const std::string& addrId) override { ids.push_back(addrId); }
    // One instance lives for a whole test and is handed to every editor that test opens, so ids
    // builds up across cases: three accepted saves in one test give three entries.
    std::vector<std::string> ids;
};

// Builds a stored address whose region chain 1, 11, 111, 1111 runs down the fixture's tree; the
// editor's region label is expected to join the level 2 to 4 names, "福建" + "福州" + "鼓楼区".
std::shared_ptr<DeliveryAddr> storedAddr() {
    auto addr = std::make_shared<DeliveryAddr>();
    // Numbers go in as JSON numbers, while the save tests expect them back as strings such as "12"
    // and "1111".
    addr->setJson({{"id", 12},
                   {"consignee", "张三"},
                   {"mobile", "13800000000"},
                   {"zip", "350001"},
                   {"region_lv1", 1},
                   {"region_lv2", 11},
                   {"region_lv3", 111},
                   {"region_lv4", 1111},
                   {"address", "滨江路1号"},
                   {"region_lv2_name", "福建"},
                   {"region_lv3_name", "福州"},
                   {"region_lv4_name", "鼓楼区"}});
    return addr;
}

class AddressEditorTest : public ScreenFixture {
protected:
    // Each test starts signed in with has_region set to 1, so the region check applies unless a
    // case turns it off.
    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
        app().sysCfg().setHas_region(1);
        // Keys are parent ids and each list gives the children in order: under 1 come 福建 (11) and
        // then 浙江 (12). 12 has one child, 121, and no level below it, so choosing 浙江 sends
        // region_lv4 "0".
        tree = std::make_shared<RegionTree>(RegionTree({{0, {{1, "中国"}}},
                                                        {1, {{11, "福建"}, {12, "浙江"}}},
                                                        {11, {{111, "福州"}}},
                                                        {111, {{1111, "鼓楼"}}},
                                                        {12, {{121, "杭州"}}}}));
    }
    // has_region goes back to 0 so that the value set in SetUp, or one set by a case, does not
    // carry into the next test.
    void TearDown() override {
        AlertView::dismissAllForTesting();
        app().sysCfg().setHas_region(0);
        ScreenFixture::TearDown();
    }
    // Each call builds a new editor, passes a null address for create mode, and pushes it without
    // animation over a fresh root screen. Tests can then tell whether a save closed it by
    // comparing it with topViewController.
    std::shared_ptr<DeliveryAddrController> open(std::shared_ptr<DeliveryAddr> addr = nullptr) {
        auto editor = std::make_shared<DeliveryAddrController>();
        editor->setDeliveryAddr(std::move(addr));
        editor->setRegionSource(tree);
        editor->setDelegate(saved);
        show(std::make_shared<ViewController>());
        nav->pushViewController(editor, false);
        return editor;
    }
    // The street view gets focus before typing and loses it afterwards because the view only swaps
    // its empty wording at these points; typing without them would skip that step.
    static void typeDetail(DeliveryAddrController& editor, const std::string& text) {
        editor.deliveryDetailTV()->becomeFirstResponder();
        editor.deliveryDetailTV()->type(text);
        editor.deliveryDetailTV()->resignFirstResponder();
    }
    // Fills only consignee, mobile and street; zip stays empty and the region is left to the
    // caller, which is why a created address sends zip "".
    static void fill(DeliveryAddrController& editor) {
        editor.consigneeField()->setText("李四");
        editor.mobileField()->setText("13900000000");
        typeDetail(editor, "中山路2号");
    }
    // requests is the total number the server has seen, not the number for this call, so loops
    // pass a count that keeps rising across cases.
    void save(DeliveryAddrController& editor, std::size_t requests) {
        editor.submitBtn()->tap();
        answered(requests);
    }

    std::shared_ptr<RegionTree> tree;
    // One delegate for the whole test, given to every editor opened through open().
    std::shared_ptr<SavedAddrs> saved = std::make_shared<SavedAddrs>();
};

TEST_F(AddressEditorTest, OpensEmptyToCreateOrFilledToEdit) {
    auto created = open();
    EXPECT_EQ(created->navigationItem().title().value_or(""), "创建收货地址");
    // A create editor has no right bar button; the delete tests tap that button only on edit
    // editors.
    EXPECT_FALSE(created->navigationItem().rightBarButtonItem());
    EXPECT_EQ(created->deliveryLabel()->text(), "省、市、区");
    EXPECT_EQ(created->deliveryDetailTV()->text(), "详细地址");
    EXPECT_TRUE(created->regionPicker()->isHidden());
    EXPECT_EQ(created->myTableView()->numberOfSections(), 6);

    // A second editor is pushed over the first; both come from the same fixture state.
    auto edited = open(storedAddr());
    EXPECT_EQ(edited->navigationItem().title().value_or(""), "修改收货地址");
    ASSERT_TRUE(edited->navigationItem().rightBarButtonItem());
    EXPECT_EQ(edited->consigneeField()->text(), "张三");
    EXPECT_EQ(edited->mobileField()->text(), "13800000000");
    EXPECT_EQ(edited->postCodeField()->text(), "350001");
    EXPECT_EQ(edited->deliveryLabel()->text(), "福建福州鼓楼区");
    EXPECT_EQ(edited->deliveryDetailTV()->text(), "滨江路1号");
}

TEST_F(AddressEditorTest, TheStreetAddressShowsItsWordingWhileEmpty) {
    auto editor = open();
    auto tv = editor->deliveryDetailTV();
    tv->becomeFirstResponder();
    EXPECT_EQ(tv->text(), "");
    tv->resignFirstResponder();
    EXPECT_EQ(tv->text(), "详细地址") << "ending empty brings the wording back";
    typeDetail(*editor, "路");
    EXPECT_EQ(tv->text(), "路");
    tv->becomeFirstResponder();
    EXPECT_EQ(tv->text(), "路") << "a typed text stays when editing begins again";
    tv->resignFirstResponder();
}

// Each case fills exactly the inputs that come before the check it targets, so the alert names the
// first empty one. The fourth case types the wording "详细地址" itself and still counts as empty. The
// last has every input but no region, which fails only because has_region is 1.
TEST_F(AddressEditorTest, SaveChecksStopAtTheFirstMissingInput) {
    struct Case {
        const char* consignee;
        const char* mobile;
        const char* detail;  // nullptr: never edited
        bool chooseRegion;
        const char* message;
    } cases[] = {
        {"", "", nullptr, false, "收货人不能为空"},         {"李四", "", nullptr, true, "手机号码不能为空"},
        {"李四", "139", nullptr, true, "详细地址不能为空"}, {"李四", "139", "详细地址", true, "详细地址不能为空"},
        {"李四", "139", "路", false, "所在地区不能为空"},
    };
    // Each case opens a new editor and clears the alert before the next. requestCount must still
    // be 0 after every case, so no check lets a request out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto editor = open();
        editor->consigneeField()->setText(c.consignee);
        editor->mobileField()->setText(c.mobile);
        if (c.detail) typeDetail(*editor, c.detail);
        // spin(0, 0) picks an entry in the picker so that the region check passes.
        if (c.chooseRegion) editor->regionPicker()->spin(0, 0);
        editor->submitBtn()->tap();
        EXPECT_EQ(alertText(), c.message);
        AlertView::dismissAllForTesting();
        advance(1);
        EXPECT_EQ(server.requestCount(), 0u);
    }
}

TEST_F(AddressEditorTest, SaveSendsTheInputsAndTheChosenRegion) {
    // One reply serves all three cases, so each accepted save reports id 40 to the delegate.
    server.reply("uc_address", "save", {{"user_login_status", 1}, {"add_status", 1}, {"id", 40}});
    struct Case {
        const char* name;
        bool edit;
        int hasRegion;
        bool chooseRegion;
        json keys;
    } cases[] = {
        {"create without a region where none is needed",
         false,
         0,
         false,
         {{"consignee", "李四"},
          {"mobile", "13900000000"},
          {"zip", ""},
          {"address", "中山路2号"},
          {"region_lv1", "0"},
          {"region_lv2", "0"},
          {"region_lv3", "0"},
          {"region_lv4", "0"}}},
        {"create with the second province",
         false,
         1,
         true,
         {{"consignee", "李四"},
          {"mobile", "13900000000"},
          {"zip", ""},
          {"address", "中山路2号"},
          {"region_lv1", "1"},
          {"region_lv2", "12"},
          {"region_lv3", "121"},
          {"region_lv4", "0"}}},
        // The address's own level-1 region goes back with the others when the picker is left alone.
        {"edit without touching the picker",
         true,
         1,
         false,
         {{"id", "12"},
          {"consignee", "张三"},
          {"mobile", "13800000000"},
          {"zip", "350001"},
          {"address", "滨江路1号"},
          {"region_lv1", "1"},
          {"region_lv2", "11"},
          {"region_lv3", "111"},
          {"region_lv4", "1111"}}},
    };
    // Counts requests across cases because the server's count is never cleared in this test.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // has_region is set per case. With 0 and no choice, every region level goes out as "0" and
        // the save is still accepted.
        app().sysCfg().setHas_region(c.hasRegion);
        auto editor = open(c.edit ? storedAddr() : nullptr);
        if (!c.edit) fill(*editor);
        if (c.chooseRegion) editor->regionPicker()->spin(1, 0);
        save(*editor, ++sent);
        json request = server.lastRequest().dict();
        EXPECT_EQ(request.value("ctl", ""), "uc_address");
        EXPECT_EQ(request.value("act", ""), "save");
        // Only edit mode sends an id; a created address gets its id from the reply.
        EXPECT_EQ(request.contains("id"), c.edit);
        // Compares each expected key with the request's value as the same JSON type, so numbers
        // sent where strings are expected fail here.
        for (const auto& [key, value] : c.keys.items()) EXPECT_EQ(request.value(key, json()), value) << key;
        EXPECT_NE(nav->topViewController(), editor) << "an accepted save closes the editor";
        // Lets the closing and any notice run out before the next case opens its editor.
        advance(3);
    }
    EXPECT_EQ(saved->ids, (std::vector<std::string>{"40", "40", "40"}));
}

// The first reply is refused and its infos text becomes the alert. The second is accepted, closes
// the editor and notifies. The third is an HTML 500, which gives "服务器访问失败" and keeps the editor
// open.
TEST_F(AddressEditorTest, SaveRepliesCloseOnlyWhenAccepted) {
    struct Case {
        json reply;  // null: no reply
        bool closes;
        std::string alert;
    } cases[] = {
        {{{"user_login_status", 1}, {"add_status", 0}, {"infos", "地址过多"}}, false, "地址过多"},
        {{{"user_login_status", 1}, {"add_status", 1}, {"id", "41"}}, true, ""},
        {nullptr, false, "服务器访问失败"},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        // A null reply stands for a transfer failure and is served as an HTML error page instead
        // of JSON.
        if (c.reply.is_null())
            server.hostile("uc_address", "save", HostileReply::Kind::Html500);
        else
            server.reply("uc_address", "save", c.reply);
        auto editor = open(storedAddr());
        save(*editor, ++sent);
        EXPECT_EQ(nav->topViewController() != editor, c.closes);
        EXPECT_EQ(alertText(), c.alert);
        if (c.closes) {
            // The notice is looked up on the closed editor's own view, which still carries it
            // after the pop.
            auto notice = ProgressHUD::HUDForView(editor->view());
            ASSERT_TRUE(notice);
            EXPECT_EQ(notice->labelText(), "更新成功");
            // The refused case before this one notified nothing, so the single id here comes from
            // this accepted save.
            EXPECT_EQ(saved->ids, std::vector<std::string>{"41"});
        } else {
            // Either no overlay was made or the one made is no longer showing.
            EXPECT_FALSE(ProgressHUD::HUDForView(editor->view()) &&
                         ProgressHUD::HUDForView(editor->view())->isShowing());
            EXPECT_EQ(editor->consigneeField()->text(), "张三") << "the input stays";
        }
        AlertView::dismissAllForTesting();
        advance(3);
    }
}

// Taps on save or delete while a save is on its way send nothing: the server makes the address once and the
// editor learns that save's outcome.
TEST_F(AddressEditorTest, TapsWhileASaveIsOnItsWaySendNothing) {
    // release holds the save reply on the server's thread until the extra taps are done, so they
    // arrive while the save is still open.
    std::atomic<bool> release{false};
    std::atomic<int> saves{0};
    server.on("uc_address", "save", [&](const json&, const RecordedRequest&) {
        ++saves;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return json{{"user_login_status", 1}, {"add_status", 1}, {"id", "41"}};
    });
    server.reply("uc_address", "del", {{"user_login_status", 1}, {"del_status", 1}});
    auto editor = open(storedAddr());
    editor->submitBtn()->tap();
    // Waits until the first save has reached the server, so the next taps really happen while it
    // is waiting.
    const bool arrived = server.waitForRequests(1);
    editor->submitBtn()->tap();
    editor->navigationItem().rightBarButtonItem()->tap();
    release = true;
    // The arrival is asserted only after release is set, so a failed assertion does not leave the
    // handler spinning.
    ASSERT_TRUE(arrived);
    settle();
    EXPECT_EQ(saves, 1);
    // A single request in all: neither the second save nor the delete tap was sent.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(saved->ids, std::vector<std::string>{"41"});
    EXPECT_NE(nav->topViewController(), editor);
    advance(3);
}

// A refused delete shows the reply's login_info text and stays open; an accepted one closes the
// editor.
TEST_F(AddressEditorTest, DeleteClosesOnlyWhenAccepted) {
    struct Case {
        json reply;
        bool closes;
        std::string alert;
    } cases[] = {
        {{{"user_login_status", 1}, {"del_status", 0}, {"login_info", "删除失败"}}, false, "删除失败"},
        {{{"user_login_status", 1}, {"del_status", 1}}, true, ""},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        server.reply("uc_address", "del", c.reply);
        auto editor = open(storedAddr());
        editor->navigationItem().rightBarButtonItem()->tap();
        answered(++sent);
        const json request = server.lastRequest().dict();
        EXPECT_EQ(request.value("act", ""), "del");
        // The stored id 12 goes out as the string "12".
        EXPECT_EQ(request.value("id", ""), "12");
        EXPECT_EQ(nav->topViewController() != editor, c.closes);
        EXPECT_EQ(alertText(), c.alert);
        AlertView::dismissAllForTesting();
        advance(1);
    }
    EXPECT_TRUE(saved->ids.empty()) << "only a save tells the delegate";
}

// Any status but 1 pushes the sign-in screen over the editor, the stored user kept: the sign-in screen stays
// up, and going back returns to the input.
TEST_F(AddressEditorTest, ALostSignInKeepsTheUserAndBringsTheUserBackToTheInput) {
    // Sign-in statuses 0 and 2 are both treated as lost, one for save and one for delete, while
    // the action status itself says success.
    struct Case {
        const char* act;
        json reply;
    } cases[] = {
        {"save", {{"user_login_status", 0}, {"add_status", 1}}},
        {"del", {{"user_login_status", 2}, {"del_status", 1}}},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.act);
        // Signs in again each case, so is_login reflects only this case's reply.
        signIn();
        server.reply("uc_address", c.act, c.reply);
        auto editor = open(storedAddr());
        // A changed consignee shows that the editor keeps its unsaved input under the sign-in
        // screen.
        editor->consigneeField()->setText("王五");
        if (std::string(c.act) == "save")
            editor->submitBtn()->tap();
        else
            editor->navigationItem().rightBarButtonItem()->tap();
        answered(++sent);
        advance(1);
        // The sign-in screen stays over the editor, the stored user kept.
        auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
        ASSERT_TRUE(login);
        EXPECT_TRUE(login->isShowBack());
        EXPECT_TRUE(app().is_login());
        EXPECT_TRUE(saved->ids.empty());
        // Popping the sign-in screen must uncover the same editor, not a new one.
        nav->popViewControllerAnimated(false);
        EXPECT_EQ(nav->topViewController(), editor);
        EXPECT_EQ(editor->consigneeField()->text(), "王五");
        advance(1);
    }
}

TEST_F(AddressEditorTest, SavingSignedOutOpensTheSignInScreenAndSendsNothing) {
    // Blank user info counts as signed out, so the submit opens sign-in before any request is
    // built.
    app().setUserInfo("", "", "", "", "", "");
    auto editor = open();
    fill(*editor);
    editor->submitBtn()->tap();
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginController>(nav->topViewController()));
    advance(1);
    EXPECT_EQ(server.requestCount(), 0u);
}

// Tapping section 3, row 0 shows the picker along with a "完成" button, and "完成" hides both again.
TEST_F(AddressEditorTest, TheRegionRowTogglesThePickerOrOpensItOnAFreshTree) {
    auto editor = open();
    const IndexPath regionRow{3, 0};
    editor->myTableView()->tapRow(regionRow);
    EXPECT_FALSE(editor->regionPicker()->isHidden());
    EXPECT_TRUE(findButton(editor->view(), "完成"));
    tapButton(editor->view(), "完成");
    EXPECT_TRUE(editor->regionPicker()->isHidden());
    EXPECT_FALSE(findButton(editor->view(), "完成"));

    // A one-level tree with refreshOnPrepare set makes the next tap build its columns from the
    // refreshed tree, which the test expects to be 4.
    tree->replace({{0, {{5, "甲"}, {6, "乙"}}}});
    tree->refreshOnPrepare = true;
    editor->myTableView()->tapRow(regionRow);
    EXPECT_FALSE(editor->regionPicker()->isHidden());
    EXPECT_EQ(editor->regions().icomponents(), 4) << "the columns are read from the fetched tree";
}

TEST_F(AddressEditorTest, AnEditorThatIsGoneLeavesNothingBehind) {
    // The reply is ready, but the editor is released and popped before the clock moves, so the
    // reply can only arrive after the screen is gone.
    server.reply("uc_address", "save", {{"user_login_status", 1}, {"add_status", 1}, {"id", 3}});
    auto editor = open(storedAddr());
    editor->submitBtn()->tap();
    std::weak_ptr<DeliveryAddrController> weak = editor;
    // Drops the test's own reference; the pop then drops the navigation stack's, leaving the
    // pending request as the only thing that could keep the editor alive.
    editor.reset();
    nav->popViewControllerAnimated(false);
    advance(1);
    settle();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(saved->ids.empty()) << "the request ended with its screen";
}

}  // namespace
}  // namespace norvi
