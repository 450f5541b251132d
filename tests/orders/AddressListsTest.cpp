// The address lists against the test server: rows and their measured heights, the add bar by
// `only_one_delivery`, the choice list's outcomes and the manage list it falls back to.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "core/SysConfig.h"
#include "orders/ChoiceDeliveryAddrListController.h"
#include "orders/DeliveryAddrController.h"
#include "orders/DeliveryAddrListCell.h"
#include "orders/DeliveryAddrListController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Each record has the region chain 1 to 4 and names for levels 2 to 4 only. Consignee and mobile
// come from the id, so id 1 gives "收件人1" and "13800000001".
json addrJson(int id, const std::string& street, int isDefault = 0) {
    return {{"id", id},
            {"consignee", "收件人" + std::to_string(id)},
            {"mobile", "1380000000" + std::to_string(id)},
            {"region_lv1", 1},
            {"region_lv2", 2},
            {"region_lv3", 3},
            {"region_lv4", 4},
            {"is_default", isDefault},
            {"region_lv2_name", "福建"},
            {"region_lv3_name", "福州"},
            {"region_lv4_name", "鼓楼区"},
            {"address", street}};
}

// The list sits under consignee_list; the fallback test also sends a reply without this key.
json listReply(const std::vector<json>& addrs) { return {{"consignee_list", addrs}}; }

// Full-width text of n characters: 20 of them fill one line of the address label.
std::string street(int n) {
    // 45 characters wrap to three lines of the address label, 20 + 20 + 5.
    std::string s;
    for (int i = 0; i < n; ++i) s += "路";
    return s;
}

class AddressListsTest : public ScreenFixture {
protected:
    void TearDown() override {
        AlertView::dismissAllForTesting();
        // only_one_delivery is reset because the add bar test changes it per case.
        app().sysCfg().setOnly_one_delivery(0);
        ScreenFixture::TearDown();
    }
    // Waits for one request, the list's own index load. answered counts every request the server
    // has recorded, so tests that open several lists clear the requests first.
    template <typename List>
    std::shared_ptr<List> open() {
        auto list = std::make_shared<List>();
        show(std::make_shared<ViewController>());
        nav->pushViewController(list, false);
        answered(1);
        return list;
    }
    // Height of a row in the single section, read from the table's layout.
    static double rowHeight(const DeliveryAddrListBase& list, int row) {
        return list.myTableView()->rectForRowAtIndexPath(IndexPath{0, row}).height();
    }
    // Null when the row has no cell of this type, which callers check with ASSERT_TRUE.
    static std::shared_ptr<DeliveryAddrListCell> cell(const DeliveryAddrListBase& list, int row) {
        return std::dynamic_pointer_cast<DeliveryAddrListCell>(
            list.myTableView()->cellForRowAtIndexPath(IndexPath{0, row}));
    }
    // Pushes another screen over the list and comes back, which reloads the list.
    void comeBack(std::size_t requests) {
        // Pushing and popping without animation triggers the reload; requests is the total
        // expected, including the first load.
        nav->pushViewController(std::make_shared<ViewController>(), false);
        nav->popViewControllerAnimated(false);
        answered(requests);
    }
};

TEST_F(AddressListsTest, RowsShowTheDefaultTagAndAreAsHighAsTheirAddressLine) {
    server.reply("uc_address", "index",
                 listReply({addrJson(1, "滨江路1号", 1), addrJson(2, "中山路2号"), addrJson(3, street(45))}));
    auto list = open<DeliveryAddrListController>();
    EXPECT_EQ(list->navigationItem().title().value_or(""), "管理收货地址");
    const json sent = server.request(0).dict();
    EXPECT_EQ(sent.value("ctl", ""), "uc_address");
    EXPECT_EQ(sent.value("act", ""), "index");
    ASSERT_EQ(list->addrArray().size(), 3u);

    auto first = cell(*list, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->consigneeName()->text(), "收件人1");
    EXPECT_EQ(first->consigneeTel()->text(), "13800000001");
    EXPECT_EQ(first->consigneeAddr()->text(), "福建福州鼓楼区滨江路1号") << "level 1 is never shown";
    EXPECT_FALSE(first->defaultConsigneeAddr()->isHidden());
    // A default address's label starts at x 46 to leave room for the tag; others start at 10.
    EXPECT_EQ(first->consigneeAddr()->frame().x(), 46);
    auto second = cell(*list, 1);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->defaultConsigneeAddr()->isHidden());
    EXPECT_EQ(second->consigneeAddr()->frame().x(), 10);

    // The same cell filled again for another record follows that record (a reused cell).
    DeliveryAddr plain;
    // A record that is not default, put into the first cell, has to hide the tag and move the
    // label back to 10.
    plain.setAddress("x");
    first->setCellContent(plain);
    EXPECT_TRUE(first->defaultConsigneeAddr()->isHidden());
    EXPECT_EQ(first->consigneeAddr()->frame().x(), 10);

    // A one-line row is about 66 high. The 45-character street adds two lines of 13 × 1.2 = 15.6
    // each, so its row is 31.2 higher.
    const double oneLine = rowHeight(*list, 1);
    EXPECT_NEAR(oneLine, 66, 0.5);
    EXPECT_NEAR(rowHeight(*list, 2) - oneLine, 2 * 13 * 1.2, 0.01) << "three lines: two line heights more";
}

TEST_F(AddressListsTest, EachListReplyMeasuresTheRowsAgain) {
    // The row that held a long address now holds a short one, and the other way round.
    json replies[] = {listReply({addrJson(1, street(45)), addrJson(2, "短")}),
                      listReply({addrJson(2, "短"), addrJson(1, street(45))})};
    int served = 0;
    // served picks the reply: the first load gets the long street in row 0, and the reload after
    // comeBack gets the swapped order.
    server.on("uc_address", "index", [&](const json&, const RecordedRequest&) { return replies[served++ % 2]; });
    auto list = open<DeliveryAddrListController>();
    const double tall = rowHeight(*list, 0);
    const double low = rowHeight(*list, 1);
    ASSERT_GT(tall, low);
    comeBack(2);
    // Exact equality: after the reload, each row's height must be measured again, not kept from
    // the row that was there before.
    EXPECT_EQ(rowHeight(*list, 0), low);
    EXPECT_EQ(rowHeight(*list, 1), tall);
}

TEST_F(AddressListsTest, AddBarFollowsOnlyOneDeliveryAndTheRows) {
    const double appHeight = Screen::main().applicationFrame().height();
    struct Case {
        int onlyOne;
        int addresses;
        bool bar;
    } cases[] = {{1, 1, false}, {1, 0, true}, {0, 1, true}, {0, 2, true}, {2, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "only_one_delivery " << c.onlyOne << ", " << c.addresses << " addresses");
        app().sysCfg().setOnly_one_delivery(c.onlyOne);
        std::vector<json> addrs;
        for (int i = 1; i <= c.addresses; ++i) addrs.push_back(addrJson(i, "路"));
        server.reply("uc_address", "index", listReply(addrs));
        // Clearing makes open's answered(1) wait for this case's load and not a count left from
        // the case before.
        server.clearRequests();
        auto list = open<DeliveryAddrListController>();
        EXPECT_EQ(list->addNewAddrView()->superviewPointer() == list->view().get(), c.bar);
        // The table loses 44 without the bar and 94 with it, so the bar takes the 50 below the
        // table, starting at appHeight - 94.
        EXPECT_EQ(list->myTableView()->frame().height(), appHeight - (c.bar ? 94 : 44));
        if (c.bar) {
            EXPECT_EQ(list->addNewAddrView()->frame().y(), appHeight - 94);
        }
    }
}

TEST_F(AddressListsTest, ManageListOpensTheEditorEmptyOrOnTheTappedAddress) {
    server.reply("uc_address", "index", listReply({addrJson(5, "滨江路1号", 1), addrJson(6, "中山路2号")}));
    auto list = open<DeliveryAddrListController>();

    // The add button opens an editor with no address, in create mode.
    list->addNewAddrBtn()->tap();
    auto created = std::dynamic_pointer_cast<DeliveryAddrController>(nav->topViewController());
    ASSERT_TRUE(created);
    EXPECT_FALSE(created->deliveryAddr());
    EXPECT_EQ(created->navigationItem().title().value_or(""), "创建收货地址");
    nav->popViewControllerAnimated(false);
    // Coming back from the editor reloads the list, which is the second request.
    answered(2);

    // Row 1 holds the record with id 6, and the editor receives that record.
    list->myTableView()->tapRow(IndexPath{0, 1});
    auto edited = std::dynamic_pointer_cast<DeliveryAddrController>(nav->topViewController());
    ASSERT_TRUE(edited);
    ASSERT_TRUE(edited->deliveryAddr());
    EXPECT_EQ(edited->deliveryAddr()->addr_id(), 6);
    EXPECT_EQ(edited->navigationItem().title().value_or(""), "修改收货地址");
    nav->popViewControllerAnimated(false);
    settle();
}

TEST_F(AddressListsTest, NoReplyAlertsAndEndsThePullDown) {
    // An HTML 500 for the index load stands for a failed transfer.
    server.hostile("uc_address", "index", HostileReply::Kind::Html500);
    auto list = open<DeliveryAddrListController>();
    EXPECT_EQ(alertText(), "服务器访问失败");
    EXPECT_TRUE(list->addrArray().empty());
    EXPECT_FALSE(list->refreshHeader()->isRefreshing());
    // The bar is only added when a reply is read, so after a failed first load it is absent.
    EXPECT_EQ(list->addNewAddrView()->superviewPointer(), nullptr) << "the bar comes with the first reply";
}

TEST_F(AddressListsTest, ChoosingAnAddressSetsItAsDefaultAndReturnsOnlyWhenAccepted) {
    // The index reply holds for every case; each case replaces only the set_default reply.
    server.reply("uc_address", "index", listReply({addrJson(1, "路", 1), addrJson(9, "街")}));
    struct Case {
        json reply;
        bool closes;
        // Accepted sign-in with set_status 0 stays with no alert. A lost sign-in stays and shows
        // login_info. Only both at 1 closes the list.
        std::string alert;
    } cases[] = {
        {{{"user_login_status", 1}, {"set_status", 0}}, false, ""},
        {{{"user_login_status", 0}, {"set_status", 1}, {"login_info", "请先登录"}}, false, "请先登录"},
        {{{"user_login_status", 1}, {"set_status", 1}}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        server.clearRequests();
        server.reply("uc_address", "set_default", c.reply);
        auto list = open<ChoiceDeliveryAddrListController>();
        EXPECT_EQ(list->navigationItem().title().value_or(""), "选择收货地址");
        list->myTableView()->tapRow(IndexPath{0, 1});
        EXPECT_TRUE(ProgressHUD::HUDForView(list->view()));
        // Two requests: the index load, then set_default for the tapped row.
        answered(2);
        const json sent = server.lastRequest().dict();
        EXPECT_EQ(sent.value("act", ""), "set_default");
        // The tapped row holds id 9, which goes out as the string "9".
        EXPECT_EQ(sent.value("id", ""), "9");
        EXPECT_FALSE(ProgressHUD::HUDForView(list->view()) && ProgressHUD::HUDForView(list->view())->isShowing());
        EXPECT_EQ(nav->topViewController() != list, c.closes);
        EXPECT_EQ(alertText(), c.alert);
        AlertView::dismissAllForTesting();
        advance(1);
    }
}

TEST_F(AddressListsTest, ASetDefaultThatFailsIsNeverAnsweredByAnEarlierSuccess) {
    server.reply("uc_address", "index", listReply({addrJson(1, "路")}));
    server.reply("uc_address", "set_default", {{"user_login_status", 1}, {"set_status", 1}});
    auto list = open<ChoiceDeliveryAddrListController>();
    // The first list's set_default succeeds and closes it, so the same request has already had a
    // success.
    list->myTableView()->tapRow(IndexPath{0, 0});
    answered(2);
    advance(1);
    ASSERT_NE(nav->topViewController(), list);

    server.clearRequests();
    auto again = open<ChoiceDeliveryAddrListController>();
    // The transfer fails: the stored success of the same request must not stand in for the answer.
    server.stop();
    // The server is stopped, so this identical set_default cannot get through. The test waits for
    // the overlay to go, then expects the list to stay with the failure alert.
    again->myTableView()->tapRow(IndexPath{0, 0});
    ASSERT_TRUE(runUntil([&] { return !ProgressHUD::HUDForView(again->view()); }));
    settle();
    EXPECT_EQ(nav->topViewController(), again);
    EXPECT_EQ(alertText(), "服务器访问失败");
}

TEST_F(AddressListsTest, AChoiceListWithoutAddressesOpensTheManageListAfterALittleWhile) {
    // An empty list and a reply with no list at all are both treated as having no addresses.
    const json replies[] = {listReply({}), json{{"status", 1}}};  // empty list, and no list at all
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.dump());
        server.clearRequests();
        server.reply("uc_address", "index", reply);
        auto list = open<ChoiceDeliveryAddrListController>();
        // Checked 0.1 before and 0.1 after kEmptyListDelay: the manage list must not open early
        // and must have opened just after the delay.
        advance(ChoiceDeliveryAddrListController::kEmptyListDelay - 0.1);
        EXPECT_EQ(nav->topViewController(), list);
        advance(0.2);
        EXPECT_TRUE(std::dynamic_pointer_cast<DeliveryAddrListController>(nav->topViewController()));
        settle();
    }
}

TEST_F(AddressListsTest, ManageButtonOpensTheManageList) {
    server.reply("uc_address", "index", listReply({addrJson(1, "路")}));
    auto list = open<ChoiceDeliveryAddrListController>();
    list->navigationItem().rightBarButtonItem()->tap();
    EXPECT_TRUE(std::dynamic_pointer_cast<DeliveryAddrListController>(nav->topViewController()));
    settle();
    advance(1);
    // Root, choice list and manage list make three; a list with addresses adds no fallback of its
    // own after the wait.
    EXPECT_EQ(nav->viewControllers().size(), 3u) << "a list with addresses opens nothing by itself";
}

TEST_F(AddressListsTest, AChoiceListThatIsGoneOpensNothing) {
    // An empty list makes the screen schedule the manage list, as managesSoon confirms.
    server.reply("uc_address", "index", listReply({}));
    auto list = open<ChoiceDeliveryAddrListController>();
    ASSERT_TRUE(list->managesSoon());
    std::weak_ptr<ChoiceDeliveryAddrListController> weak = list;
    // The test's reference and then the navigation stack's are dropped before the delay runs out.
    list.reset();
    nav->popViewControllerAnimated(false);
    advance(1);
    EXPECT_TRUE(weak.expired());
    // Only the root remains, so the scheduled step neither kept the list alive nor pushed
    // anything.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
}  // namespace norvi
