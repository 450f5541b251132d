// The self-service store list against the test server: its request and keyword rules, distances, paging and
// the empty picture, locating, and a scanned payment code opening the order dialog, whose order goes out as
// an action.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "merchants/AutoOrderDialog.h"
#include "merchants/MerchantDetailsController.h"
#include "merchants/MerchantList2Cell.h"
#include "merchants/MerchantList2Controller.h"
#include "orders/OrderDetailController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationService.h"
#include "platform/services/ScannerCamera.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "support/ScreenFixture.h"
#include "widgets/MyZBarController.h"
#include "widgets/QRCodeGenerator.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// A page of stores with the given ids, each inside its "store_info".
json selfServicePage(const std::vector<int>& ids, int pageTotal) {
    // Every store sits inside its own "store_info" and is 1500 m away, which shows as "1.5km".
    json items = json::array();
    for (int id : ids)
        items.push_back({{"store_info", {{"id", id}, {"name", "店" + std::to_string(id)}, {"distance", 1500}}}});
    // "page_total" travels with every page, the empty ones included.
    return {{"item", items}, {"page", {{"page_total", pageTotal}}}};
}

class MerchantList2Test : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The shared scanner is reset at both ends so that pictures from one test never reach
        // another.
        ScannerCamera::shared().resetForTesting();
        // The city id goes out as the string "3".
        app().setCurCityID(3);
        // Page 1 (also used when the request has no page) gives stores 1 to 3, page 2 gives stores
        // 4 and 5, and page 3 is empty. All three pages report 3 pages in total.
        server.on("", "merchantlist", [](const json& request, const RecordedRequest&) {
            const std::string page = request.value("page", std::string("1"));
            if (page == "3") return selfServicePage({}, 3);
            return page == "2" ? selfServicePage({4, 5}, 3) : selfServicePage({1, 2, 3}, 3);
        });
    }
    void TearDown() override {
        AlertView::dismissAllForTesting();
        advance(5);  // toasts and overlays fade
        list.reset();
        ScreenFixture::TearDown();
        ScannerCamera::shared().resetForTesting();
    }
    void open() {
        // Requests are cleared so that `answered(1)` means the list's first request.
        server.clearRequests();
        list = std::make_shared<MerchantList2Controller>();
        // The list is pushed over a plain root screen, so other screens can be pushed over it and
        // popped back to it.
        show(std::make_shared<ViewController>());
        nav->pushViewController(list, false);
        answered(1);
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& m : list->merchantArray().rows()) out.push_back(m.merchant_id());
        return out;
    }
    // Taps the bar button and holds the code in front of the scanner's camera.
    void scan(const std::string& code) {
        // The scan button is the custom view of the right bar item.
        auto item = list->navigationItem().rightBarButtonItem();
        auto button = item ? std::dynamic_pointer_cast<Button>(item->customView()) : nullptr;
        ASSERT_TRUE(button);
        button->sendActions(ControlEvent::TouchUpInside);
        auto scanner = std::dynamic_pointer_cast<MyZBarController>(nav->topViewController());
        ASSERT_TRUE(scanner);
        // The scanner opened from this list is marked as such.
        EXPECT_TRUE(scanner->isMerchantList2());
        auto picture = QRCodeGenerator::qrImageForString(code, 270);
        ASSERT_TRUE(picture);
        // The picture must decode to exactly one code.
        ASSERT_EQ(ScannerCamera::shared().deliverPictureInCrop(*picture).size(), 1u);
        RunLoop::main().drainPosted();
        // Scanning ends with the scanner gone and the list back on top.
        ASSERT_TRUE(runUntil([&] { return nav->topViewController() == list; }));
    }

    std::shared_ptr<MerchantList2Controller> list;
};

TEST_F(MerchantList2Test, RequestAndKeywordRules) {
    struct Case {
        std::string field;
        std::optional<std::string> keyword;
    } cases[] = {
        {"", std::nullopt},
        {"请输入商家名称", std::nullopt},
        {"火锅", std::string("火锅")},
        {" 请输入商家名称", std::string(" 请输入商家名称")},
    };
    app().setLatitude(39.915f);
    open();
    EXPECT_EQ(list->navigationItem().title().value_or(""), "商家");
    const json first = server.lastRequest().dict();
    EXPECT_FALSE(first.contains("ctl"));
    EXPECT_EQ(first.value("act", ""), "merchantlist");
    EXPECT_EQ(first.value("is_auto_order", ""), "1");
    EXPECT_EQ(first.value("cur_city_id", ""), "3");
    // The float latitude prints with six decimals, so 39.915f goes out as "39.915001". The unset
    // longitude goes out as "0.000000".
    EXPECT_EQ(first.value("m_latitude", ""), "39.915001");
    EXPECT_EQ(first.value("m_longitude", ""), "0.000000");
    EXPECT_EQ(first.value("page", ""), "1");
    EXPECT_FALSE(first.contains("keyword"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        list->searchFiele()->setText(c.field);
        list->searchButton()->sendActions(ControlEvent::TouchUpInside);
        // The request count is read before the wait, so one more answered request is awaited.
        answered(server.requestCount() + 1);
        const json sent = server.lastRequest().dict();
        // Every search starts again from page 1.
        EXPECT_EQ(sent.value("page", ""), "1");
        EXPECT_EQ(sent.contains("keyword"), c.keyword.has_value());
        EXPECT_EQ(sent.value("keyword", ""), c.keyword.value_or(""));
    }
}

TEST_F(MerchantList2Test, DistancesAndRows) {
    struct Case {
        std::int32_t metres;
        const char* text;
    } cases[] = {{99, "<0.1km"},   {100, "0.1km"}, {1500, "1.5km"}, {10000, "10.0km"},
                 {10001, ">10km"}, {-5, "<0.1km"}, {0, "<0.1km"}};
    for (const auto& c : cases) EXPECT_EQ(MerchantList2Cell::distanceText(c.metres), c.text) << c.metres;

    open();
    auto table = list->myTableView();
    // Row 1 is the second store, id 2.
    auto cell = std::dynamic_pointer_cast<MerchantList2Cell>(table->cellForRowAtIndexPath(IndexPath(0, 1)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), "店2");
    EXPECT_EQ(cell->distanceLabel()->text(), "1.5km");
    table->tapRow(IndexPath(0, 1));
    auto detail = std::dynamic_pointer_cast<MerchantDetailsController>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->merchantId(), 2);
}

TEST_F(MerchantList2Test, PagesMoveWithHandledRepliesAndThePictureOnlyOverAnEmptyList) {
    open();
    auto table = list->myTableView();
    // Page 2 fails with an HTML error page.
    server.hostile("", "merchantlist", HostileReply::Kind::Html500);
    table->pullUp();
    answered(2);
    EXPECT_EQ(alertText(), "服务器访问失败");
    AlertView::dismissAllForTesting();
    // A failed page leaves the current page at 1, so the next pull-up asks for page 2 again.
    EXPECT_EQ(list->merchantArray().currentPage(), 1);

    server.routes().clear();
    server.on("", "merchantlist", [](const json& request, const RecordedRequest&) {
        const std::string page = request.value("page", std::string("1"));
        if (page == "3") return selfServicePage({}, 3);
        // From now on page 1 is empty while pages 2 and 3 stay as before.
        return page == "2" ? selfServicePage({4, 5}, 3) : selfServicePage({}, 3);
    });
    table->pullUp();
    answered(3);
    EXPECT_EQ(server.lastRequest().dict().value("page", ""), "2");
    table->pullUp();
    answered(4);
    // An empty last page over a list that has stores: no picture, the footer goes.
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(list->emptyImg()->isHidden());
    // An empty last page hides the load-more footer.
    EXPECT_TRUE(list->merchantArray().footer()->isHidden());

    table->pull();
    answered(5);
    // A pull reloads page 1, which is now empty. The list empties and the empty picture shows.
    EXPECT_TRUE(ids().empty());
    EXPECT_FALSE(list->emptyImg()->isHidden());
}

TEST_F(MerchantList2Test, OnlyTheLastScheduledStopEndsLocating) {
    auto& service = LocationService::shared();
    open();  // appeared (stop in 15 s), then the reply (stop in 10 s from it)
    EXPECT_TRUE(service.isUpdatingLocation());
    // The reply's stop, 10 s after it, comes before the 15 s one, and 10 more seconds show that
    // the earlier-scheduled stop starts nothing again.
    advance(9.9);
    EXPECT_TRUE(service.isUpdatingLocation());
    advance(0.1);
    EXPECT_FALSE(service.isUpdatingLocation());
    advance(10);
    EXPECT_FALSE(service.isUpdatingLocation());

    // A page request locates again and takes the positions that come; the reply's stop gives way to the
    // later one of the screen's coming back.
    list->myTableView()->pull();
    EXPECT_TRUE(service.isUpdatingLocation());
    // A position that arrives while locating is written into the app's latitude.
    LocationService::shared().simulateLocation(31.2, 121.5);
    RunLoop::main().drainPosted();
    EXPECT_FLOAT_EQ(app().latitude(), 31.2f);
    answered(2);
    // Timing: the reply at 0 plans a stop at 10, and coming back at 8 plans one at 23. Locating is
    // still on at 10.5 and at 22.9, and ends at 23.
    advance(8);
    nav->pushViewController(std::make_shared<ViewController>(), false);
    nav->popViewControllerAnimated(false);
    advance(2.5);
    EXPECT_TRUE(service.isUpdatingLocation());
    advance(12.4);
    EXPECT_TRUE(service.isUpdatingLocation());
    advance(0.1);
    EXPECT_FALSE(service.isUpdatingLocation());

    // Leaving stops at once.
    list->myTableView()->pull();
    answered(3);
    nav->pushViewController(std::make_shared<ViewController>(), false);
    EXPECT_FALSE(service.isUpdatingLocation());
    // After leaving, no stop is left pending.
    EXPECT_FALSE(list->locator()->isStopPending());
}

TEST_F(MerchantList2Test, AScannedPaymentCodeOpensTheDialogAndTheOrderGoesOutAsAnAction) {
    for (bool emptyList : {true, false}) {
        SCOPED_TRACE(emptyList ? "over an empty list" : "over the stores");
        const json stores = emptyList ? selfServicePage({}, 0) : selfServicePage({1, 2, 3}, 1);
        // Both the store list and the scanned code's reply are fixed for this pass of the loop.
        server.on("", "merchantlist", [stores](const json&, const RecordedRequest&) { return stores; });
        server.reply("", "wap_qrcode",
                     {{"status", 1}, {"op_type", 0}, {"id", 12}, {"name", "小店"}, {"mobile_brief", "满100减10"}});
        open();
        // The dialog opens without a signed-in user.
        app().setUserInfo("", "", "", "", "", "");  // signed out: the dialog opens all the same
        scan("http://shop.test/pay?id=12");
        auto dialog = list->autoOrderDialog();
        ASSERT_TRUE(dialog->isOpen());
        EXPECT_EQ(dialog->autoOrderTitleLabel()->text(), "小店");
        EXPECT_EQ(dialog->autoOrderDescribeLabel()->text(), "满100减10");
        // The numeric id 12 from the code's reply becomes the order's location id "12".
        EXPECT_EQ(list->autoOrderLocationId(), "12");
        // Scrolling is off while the dialog is open.
        EXPECT_FALSE(list->myTableView()->isScrollEnabled());
        EXPECT_EQ(ids().size(), emptyList ? 0u : 3u);

        server.reply("", "auto_order", {{"return", 1}, {"order_id", 88}});
        dialog->autoOrderMoney()->setText("25.5");
        const std::size_t before = server.requestCount();
        dialog->autoOrderConfirm()->sendActions(ControlEvent::TouchUpInside);
        answered(before + 1);
        // The order's own request, whatever the opened order screen asks after it.
        const json order = server.request(before).dict();
        EXPECT_FALSE(order.contains("ctl"));
        EXPECT_EQ(order.value("act", ""), "auto_order");
        EXPECT_EQ(order.value("location_id", ""), "12");
        EXPECT_EQ(order.value("money", ""), "25.5");
        // The numeric `order_id` is kept as the string "88".
        EXPECT_EQ(list->placedOrderId(), "88");
        ASSERT_TRUE(runUntil([&] {
            return std::dynamic_pointer_cast<OrderDetailController>(nav->topViewController()) != nullptr;
        })) << "the new order opens";
        EXPECT_EQ(std::dynamic_pointer_cast<OrderDetailController>(nav->topViewController())->orderId(), "88");
        nav->popViewControllerAnimated(false);
        EXPECT_TRUE(dialog->isOpen()) << "the dialog waits underneath the order";
        EXPECT_EQ(ids().size(), emptyList ? 0u : 3u) << "an order reply leaves the stores in place";
    }

    // A refused order says why; an order without a reply is never answered by the earlier success.
    server.reply("", "auto_order", {{"return", 0}, {"info", "商家暂停接单"}});
    // Orders are placed again straight from the dialog, which is still open.
    list->autoOrderDialog()->placeOrderAction();
    answered(server.requestCount() + 1);
    EXPECT_EQ(alertText(), "商家暂停接单");
    AlertView::dismissAllForTesting();
    server.reply("", "auto_order", {{"return", 1}, {"order_id", 99}});
    list->autoOrderDialog()->placeOrderAction();
    answered(server.requestCount() + 1);
    EXPECT_EQ(list->placedOrderId(), "99");
    // With the server stopped, the last order gets no reply at all. The failure alert shows, the
    // id stays at the earlier "99", and the dialog remains open.
    server.stop();
    list->autoOrderDialog()->placeOrderAction();
    settle();
    EXPECT_EQ(alertText(), "服务器访问失败");
    EXPECT_EQ(list->placedOrderId(), "99");
    EXPECT_TRUE(list->autoOrderDialog()->isOpen());
}

}  // namespace
}  // namespace norvi
