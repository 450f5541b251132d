// The frequented places against the test server: the list, deletes sent as actions, a place without an id,
// and the memory warning.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "deals/FrequentedDiscountController.h"
#include "deals/UserFrequentedItem.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

json place(json id, const std::string& title) {
    json p = {{"uid", 3}, {"title", title}, {"addr", title + "路1号"}};
    if (!id.is_null()) p["id"] = std::move(id);
    return p;
}

class FrequentedPlacesTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The places the server keeps; a del_id other than "0" takes one away. The handler owns what it
        // reads, so it can outlive the fixture's members.
        server.on("", "userfrequentedlist", [kept = kept](const json& request, const RecordedRequest&) {
            const std::string del = request.value("del_id", std::string());
            std::lock_guard<std::mutex> lock(kept->mutex);
            json left = json::array();
            for (const auto& p : kept->places)
                if (del == "0" || std::to_string(p.value("id", 0)) != del) left.push_back(p);
            kept->places = left;
            return json{{"return", 1}, {"item", left}};
        });
    }
    void TearDown() override {
        AlertView::dismissAllForTesting();
        screen.reset();
        ScreenFixture::TearDown();
    }
    void open() {
        screen = std::make_shared<FrequentedDiscountController>();
        show(screen);
        answered(server.requestCount() + 1);
        advance(1);  // the overlay's fade
    }
    std::shared_ptr<UserFrequentedItem> row(int i) {
        return std::dynamic_pointer_cast<UserFrequentedItem>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath(0, i)));
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& p : screen->addrList()) out.push_back(p.title());
        return out;
    }

    struct Places {
        std::mutex mutex;
        json places = json::array({place(7, "家"), place(9, "公司"), place(nullptr, "无名")});
    };
    std::shared_ptr<Places> kept = std::make_shared<Places>();
    std::shared_ptr<FrequentedDiscountController> screen;
};

TEST_F(FrequentedPlacesTest, ListsThePlacesAndDeletesOneAsAnAction) {
    open();
    EXPECT_EQ(server.lastRequest().dict().value("del_id", ""), "0");
    EXPECT_EQ(titles(), (std::vector<std::string>{"家", "公司", "无名"}));
    EXPECT_FALSE(ProgressHUD::HUDForView(screen->view()));
    auto first = row(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->addr()->text(), "家路1号");
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(IndexPath(0, 1)).height(), 60);

    first->btn_delete()->sendActions(ControlEvent::TouchUpInside);
    answered(2);
    EXPECT_EQ(server.lastRequest().dict().value("del_id", ""), "7");
    EXPECT_EQ(titles(), (std::vector<std::string>{"公司", "无名"}));

    // The delete is never answered from the cache: with the server gone, the same delete (which had an
    // answer before) says it failed and leaves the list as it is.
    server.stop();
    screen->del_user_frequented_item("7");
    settle();
    EXPECT_EQ(AlertView::topAlert() ? AlertView::topAlert()->message().value_or("") : "", "服务器访问失败");
    EXPECT_EQ(titles(), (std::vector<std::string>{"公司", "无名"}));
    AlertView::dismissAllForTesting();

    // The list itself keeps its cache: opened again without the server, it shows the stored places.
    screen = std::make_shared<FrequentedDiscountController>();
    show(screen);
    settle();
    advance(1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"家", "公司", "无名"}));
    EXPECT_FALSE(AlertView::topAlert());
}

TEST_F(FrequentedPlacesTest, APlaceWithoutAnIdCannotBeDeleted) {
    open();
    auto nameless = row(2);
    ASSERT_TRUE(nameless);
    EXPECT_EQ(nameless->user_frequented_id(), "0");
    EXPECT_TRUE(nameless->btn_delete()->isHidden());
    nameless->deleteAction();
    screen->del_user_frequented_item("0");
    settle();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(row(1)->btn_delete()->isHidden());
}

TEST_F(FrequentedPlacesTest, EmptyListShowsThePictureAndAMemoryWarningEmptiesTheList) {
    open();
    EXPECT_TRUE(screen->empty_image()->isHidden());
    Application::shared().receiveMemoryWarning();
    EXPECT_TRUE(screen->addrList().empty());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);

    {
        std::lock_guard<std::mutex> lock(kept->mutex);
        kept->places = json::array();
    }
    screen->loadNetData("0");
    answered(2);
    advance(1);
    EXPECT_FALSE(screen->empty_image()->isHidden());
    EXPECT_TRUE(screen->tableView()->isHidden());
}

}  // namespace
}  // namespace norvi
