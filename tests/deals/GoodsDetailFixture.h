/*
 * Builds the server's detail reply for goods 57 out of small JSON helpers and opens the goods
 * detail screen against a test server. The store, comment and accessory helpers produce the nested
 * lists, and detailReply places some of them in a fixed reply that a case then changes. The
 * fixture's open registers a reply for "deal", shows a new controller and waits for that one
 * request. After that, reload, table, cellAt and the other readers all work on the same screen, so
 * open must come first.
 */
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "deals/GoodsDetailController.h"
#include "deals/GoodsDetailSections.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "support/ScreenFixture.h"

namespace norvi::goodsdetail {

using json = nlohmann::json;
using S = GoodsDetailSections;

// Pictures and photos point at a closed port.
inline std::string detailPicture(const std::string& name) { return "http://127.0.0.1:9/" + name + ".png"; }

// Each store gets an id from 100 upward, a name and an address, but no phone or coordinates;
// detailStores(2) gives ids 100 and 101.
inline json detailStores(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(
            {{"id", 100 + i}, {"name", "门店" + std::to_string(i)}, {"address", "大街" + std::to_string(i)}});
    return list;
}

// A comment with n photos; full-size photo i is detailPicture(name + i).
inline json detailComment(const std::string& text, int photos, const std::string& name = "o") {
    // Thumbnails are always named t plus the index, whatever the name, so detailComment("好吃", 2,
    // "first") has thumbnails t0 and t1 and full-size photos first0 and first1.
    json big = json::array(), small = json::array();
    for (int i = 0; i < photos; ++i) {
        const std::string number = std::to_string(i);
        small.push_back(detailPicture(std::string("t").append(number)));
        big.push_back(detailPicture(std::string(name).append(number)));
    }
    return {{"id", 1}, {"user_name", "amy"}, {"content", text}, {"images", small}, {"oimages", big}};
}

// n accessories with ids from 60.
inline json detailAccessories(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back({{"id", 60 + i}, {"name", "配件" + std::to_string(i)}});
    // The list is wrapped under "goodsList", the same shape the reply uses for relate_data.
    return {{"goodsList", list}};
}

// The detail reply of goods 57 as the server sends it, with whatever the case changes.
inline json detailReply(const json& changes = json::object()) {
    // The related goods include goods 57 itself next to 58 and 59, and only 58 has a price.
    json reply = {{"ctl", "deal"},
                  {"act", "index"},
                  {"id", 57},
                  {"name", "火锅双人餐"},
                  {"sub_name", "老北京火锅双人套餐"},
                  {"icon", detailPicture("icon")},
                  {"share_url", "http://shop.example.test/deal/57"},
                  {"current_price", 99},
                  {"origin_price", "128.5"},
                  {"is_collect", 0},
                  {"is_fx", 0},
                  {"is_my_fx", 0},
                  {"supplier_location_list", detailStores(2)},
                  {"dp_list", json::array({detailComment("好吃", 2, "first"), detailComment("一般", 0)})},
                  {"relate_data",
                   {{"goodsList", json::array({{{"id", 57}, {"name", "本品"}},
                                               {{"id", 58}, {"name", "酸梅汤"}, {"current_price", 5}},
                                               {{"id", 59}, {"name", "甜品"}}})}}}};
    // update replaces each named top-level key whole: a change to "dp_list" swaps out both
    // comments, and nested objects are not merged.
    reply.update(changes);
    return reply;
}

// The goods detail of goods 57 in a navigation stack, talking to a test server.
class GoodsDetailFixture : public ScreenFixture {
protected:
    void TearDown() override {
        // Alerts are dismissed and the screen released before time is advanced, so the self-hiding
        // notes can finish. The image loader then has to drain; its loads aim at the closed port
        // and are expected to end.
        AlertView::dismissAllForTesting();
        screen.reset();
        advance(3);  // the self-hiding notes
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; }));
        ScreenFixture::TearDown();
    }

    // Opens the screen of goods 57 answered with the reply.
    std::shared_ptr<GoodsDetailController> open(const json& reply, std::int32_t type = 0) {
        // The reply is registered before show, because showing the screen sends the request.
        // Counting from before, only a request made by this opening satisfies the wait.
        server.reply("deal", "", reply);
        screen = std::make_shared<GoodsDetailController>();
        screen->setGoodId(std::string("57"));
        screen->setType(type);
        const std::size_t before = server.requestCount();
        show(screen);
        answered(before + 1);
        return screen;
    }
    // Pulls down and waits for the new reply.
    void reload(const json& reply) {
        server.reply("deal", "", reply);
        const std::size_t before = server.requestCount();
        // loadNetData is called directly in place of the pull gesture, and the wait is again for
        // exactly one new request.
        screen->loadNetData();
        answered(before + 1);
    }
    void signIn() {
        // The user id is "7" and the session "s1", so a screen opened after this sees a signed-in
        // user.
        app().setUserInfo("7", "amy", "pw", "", "", "");
        app().setSessionId("s1");
    }
    TableView& table() { return *screen->myTableView(); }
    // The row's cell as a person sees it: the table scrolled to show it.
    std::shared_ptr<TableViewCell> cellAt(int section, int row = 0) {
        // The scroll is done without animation, so the table is already at its final position when
        // the cell is fetched.
        table().scrollToRowAtIndexPath(IndexPath(section, row), TableView::ScrollPosition::Middle, false);
        return table().cellForRowAtIndexPath(IndexPath(section, row));
    }
    int rows(int section) { return table().numberOfRowsInSection(section); }
    std::string toast() {
        auto hud = ProgressHUD::HUDForView(screen->view());
        // Returns empty when the screen's view has no HUD or its HUD is not showing.
        return hud && hud->isShowing() ? hud->labelText() : "";
    }
    std::string alert() {
        auto alerts = AlertView::visibleAlerts();
        // Only the most recent visible alert counts; it returns empty when there is none or that
        // alert has no message.
        return alerts.empty() ? "" : alerts.back()->message().value_or("");
    }
    std::string collectIcon() {
        auto image = screen->collectBtn()->imageForState(ControlState::Normal);
        // Returns empty when the collect button has no normal-state image.
        return image ? image->name() : "";
    }

    // Set by open and released in TearDown; every helper that touches screen needs open to have
    // run first.
    std::shared_ptr<GoodsDetailController> screen;
};

}  // namespace norvi::goodsdetail
