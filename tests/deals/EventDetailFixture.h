#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "deals/Event.h"
#include "deals/EventDetailController.h"
#include "deals/EventDetailSections.h"
#include "deals/EventField.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "support/ScreenFixture.h"

namespace norvi::eventdetail {

using json = nlohmann::json;
using ES = EventDetailSections;

// Pictures and photos point at a closed port.
inline std::string eventPicture(const std::string& name) { return "http://127.0.0.1:9/" + name + ".png"; }

// A comment with n photos; full-size photo i is eventPicture(name + i).
inline json eventComment(const std::string& text, int photos, const std::string& name = "o") {
    json big = json::array(), small = json::array();
    for (int i = 0; i < photos; ++i) {
        small.push_back(eventPicture("t" + std::to_string(i)));
        big.push_back(eventPicture(name + std::to_string(i)));
    }
    return {{"id", 1}, {"user_name", "amy"}, {"content", text}, {"images", small}, {"oimages", big}};
}

// The form of event 41: a name (text, 11), a choice of two (12) and a note of another type (13).
inline json eventForm() {
    return json::array(
        {{{"id", 11}, {"event_id", 41}, {"field_show_name", "姓名"}, {"field_type", 0}},
         {{"id", 12}, {"event_id", 41}, {"field_show_name", "性别"}, {"field_type", 1}, {"value_scope", {"男", "女"}}},
         {{"id", 13}, {"event_id", 41}, {"field_show_name", "备注"}, {"field_type", 2}}});
}

// The detail reply of event 41 as the server sends it; `info` changes "event_info", `changes` the reply.
inline json eventReply(const json& info = json::object(), const json& changes = json::object()) {
    json event = {{"id", 41},
                  {"name", "周末烘焙课"},
                  {"icon", eventPicture("icon")},
                  {"event_begin_time_format", "12-26 10:00"},
                  {"event_end_time_format", "12-26 13:00"},
                  {"submit_end_time_format", "12-20"},
                  {"submit_count", 18},
                  {"total_count", 30},
                  {"score_limit", 10},
                  {"point_limit", 50},
                  {"address", "王府井"},
                  {"avg_point", 4.5},
                  {"content", "<p>课程</p>"},
                  {"event_fields", eventForm()},
                  {"submitted_data", json::array()}};
    event.update(info);
    json reply = {{"ctl", "event"},
                  {"act", "index"},
                  {"status", 1},
                  {"event_info", event},
                  {"dp_list", json::array({eventComment("好", 2, "first"), eventComment("一般", 0)})}};
    reply.update(changes);
    return reply;
}

// The event detail of event 41 in a navigation stack, talking to a test server.
class EventDetailFixture : public ScreenFixture {
protected:
    void TearDown() override {
        AlertView::dismissAllForTesting();
        ActionSheet::dismissAllForTesting();
        screen.reset();
        advance(3);  // the overlay's fade
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; }));
        ScreenFixture::TearDown();
    }

    // Opens the screen of event 41 answered with the reply.
    std::shared_ptr<EventDetailController> open(const json& reply) {
        server.reply("event", "index", reply);
        screen = std::make_shared<EventDetailController>();
        screen->setEvent_id(41);
        const std::size_t before = server.requestCount();
        show(screen);
        answered(before + 1);
        return screen;
    }
    // Pulls down and waits for the new reply.
    void reload(const json& reply) {
        server.reply("event", "index", reply);
        const std::size_t before = server.requestCount();
        screen->loadNetData();
        answered(before + 1);
    }
    // Taps the sign-up button and, when it sends, waits for the answer.
    bool signUp(const json& answer = {{"user_login_status", 1}, {"status", 1}, {"info", "报名成功"}}) {
        server.reply("event", "do_submit", answer);
        const std::size_t before = server.requestCount();
        screen->signUpBtn()->sendActions(ControlEvent::TouchUpInside);
        settle();
        return server.requestCount() > before;
    }

    TableView& table() { return *screen->myTableView(); }
    int rows(int section) { return table().numberOfRowsInSection(section); }
    std::shared_ptr<TableViewCell> cellAt(int section, int row = 0) {
        table().scrollToRowAtIndexPath(IndexPath(section, row), TableView::ScrollPosition::Middle, false);
        return table().cellForRowAtIndexPath(IndexPath(section, row));
    }
    EventField& field(std::size_t i) { return *(*screen->event()->field_list())[i]; }
    std::string alert() {
        auto alerts = AlertView::visibleAlerts();
        return alerts.empty() ? "" : alerts.back()->message().value_or("");
    }
    std::string signUpTitle() { return screen->signUpBtn()->titleForState(ControlState::Normal).value_or(""); }
    std::string choiceTitle(std::size_t i) { return field(i).btn()->titleForState(ControlState::Normal).value_or(""); }
    // The option sheet: button n tapped.
    void pick(std::size_t choice, int button) {
        field(choice).btn()->sendActions(ControlEvent::TouchUpInside);
        ASSERT_TRUE(screen->scopeSheet());
        ASSERT_TRUE(screen->scopeSheet()->tapButton(button));
    }

    std::shared_ptr<EventDetailController> screen;
};

}  // namespace norvi::eventdetail
