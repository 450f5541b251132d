// The sample server's events: every event of the home page and the event lists opens its own detail with a
// form and comments, and a sign-up is remembered by the detail that follows it.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "deals/Event.h"
#include "deals/EventField.h"
#include "deals/SampleRoutesFixture.h"
#include "home/HomeEvent.h"
#include "social/GoodsComment.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class SampleEventsTest : public SampleRoutesFixture {
protected:
    json detail(const json& dataId) { return ask("event", "index", {{"data_id", dataId}}); }
};

TEST_F(SampleEventsTest, EveryListedEventOpensItsOwnDetail) {
    const json home = ask("index", "index", json::object());
    auto events = readList<HomeEvent>(home, "event_list");
    for (int page : {1, 2})
        for (auto& e : readList<HomeEvent>(ask("events", "", {{"page", page}}), "item")) events.push_back(e);
    ASSERT_GE(events.size(), 3u);
    for (const HomeEvent& listed : events) {
        SCOPED_TRACE(listed.eventId());
        const json reply = detail(listed.eventId());
        EXPECT_EQ(reply.value("act", ""), "index");
        Event event;
        event.setJson(reply);
        EXPECT_EQ(std::to_string(event.event_id()), listed.eventId());
        EXPECT_EQ(event.name(), listed.eventName());
        ASSERT_TRUE(event.field_list());
        ASSERT_TRUE(event.commentArray());
        EXPECT_EQ(event.icon().value_or("").rfind("http://127.0.0.1:9/", 0), 0u) << "pictures come from the server";
    }
    // The rich event: text and choice fields, a comment with photos.
    Event rich;
    rich.setJson(detail(41));
    int texts = 0, choices = 0;
    for (const auto& f : *rich.field_list()) (f->isChoice() ? choices : texts) += 1;
    EXPECT_GE(texts, 1);
    EXPECT_GE(choices, 1);
    EXPECT_FALSE(rich.commentArray()->front()->oimages().empty());
    // Anything else names no event; a name that is no plain number never reaches the file system.
    for (const json& id : {json("999"), json("../event_index/41"), json(nullptr), json(-41)})
        EXPECT_FALSE(detail(id).contains("event_info")) << id.dump();
}

TEST_F(SampleEventsTest, ASignUpIsShownByTheNextDetail) {
    EXPECT_EQ(detail("41")["event_info"]["submitted_data"], json::array());
    const json answer =
        ask("event", "do_submit", {{"event_id", "41"}, {"field_id", {{"411", "411"}}}, {"result", {{"411", "小林"}}}});
    EXPECT_EQ(answer.value("status", 0), 1);
    EXPECT_EQ(answer.value("user_login_status", 0), 1);
    EXPECT_EQ(answer.value("act", ""), "do_submit");
    const json after = detail("41");
    EXPECT_EQ(after["event_info"]["submitted_data"].value("is_verify", -1), 0);
    Event event;
    event.setJson(after);
    EXPECT_EQ(event.field_list()->front()->resultStr(), "小林");
    EXPECT_EQ(ask("event", "do_submit", {{"event_id", "999"}}).value("status", 1), 0);
}

}  // namespace
}  // namespace norvi
