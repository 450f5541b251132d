/*
 * Drives the plain search form and the deal-search form through a navigation stack against a test
 * server. The tests check the scope buttons and their grid, which list screen a search pushes, and
 * the keyword and category ids that list receives. openSearch roots a form in a fresh stack, while
 * openDealSearch pushes the deal form over a plain root. Either way a search leaves the stack two
 * screens deep. The helpers read both forms through the same form type: button titles in order,
 * the selected title, and a search that sets the text field and taps the button titled 搜索.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "deals/GoodsListController.h"
#include "home/SearchController.h"
#include "home/SearchTuanController.h"
#include "merchants/MerchantListController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "support/AppFixture.h"
#include "support/TestServer.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

using nlohmann::json;

class SearchTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Points the app's requests at this fixture's server, so replies registered with
        // server.reply reach the forms.
        useServer(server.domain());
    }

    // searchType chooses the scope that is selected when the form opens; with 1 the first test
    // finds 商家 selected.
    std::shared_ptr<SearchController> openSearch(std::int32_t searchType) {
        auto form = std::make_shared<SearchController>();
        form->setSearchType(searchType);
        nav = showInNavigation(form);
        return form;
    }
    // The plain root under the deal form gives back() a root to return to and makes a search's
    // list the second screen.
    std::shared_ptr<SearchTuanController> openDealSearch() {
        auto form = std::make_shared<SearchTuanController>();
        nav = showInNavigation(std::make_shared<ViewController>());
        nav->pushViewController(form, false);
        return form;
    }
    // A button without a normal-state title contributes an empty string, so the vector still has
    // one entry per button.
    static std::vector<std::string> titles(const SearchFormScreen& form) {
        std::vector<std::string> out;
        for (const auto& b : form.btnInArray()) out.push_back(b->titleForState(ControlState::Normal).value_or(""));
        return out;
    }
    // Concatenates the titles of every selected button: one selection yields its title, and none
    // yields an empty string.
    static std::string selectedTitle(const SearchFormScreen& form) {
        std::string out;
        for (const auto& b : form.btnInArray())
            if (b->isSelected()) out += b->titleForState(ControlState::Normal).value_or("");
        return out;
    }
    static void search(SearchFormScreen& form, const std::string& text) {
        form.searchTF()->setText(text);
        // ASSERT inside a void helper only returns from the helper, so a missing 搜索 button fails
        // the test while the caller keeps running.
        ASSERT_TRUE(tapButton(form.view(), "搜索"));
    }
    std::string lastAlert() const {
        auto alert = AlertView::topAlert();
        // Empty when no alert is up, so a case that expects no alert compares against "".
        return alert ? alert->message().value_or("") : "";
    }

    TestServer server;
    // Stack of the form opened last; each open replaces it.
    std::shared_ptr<NavigationController> nav;
};

TEST_F(SearchTest, FormShowsTheOpenersScopeInAGridOfThree) {
    auto form = openSearch(1);  // as the merchant list opens it
    EXPECT_EQ(form->navigationItem().title(), "搜索");
    EXPECT_EQ(titles(*form), (std::vector<std::string>{"团购", "商家", "活动", "优惠券", "商品"}));
    EXPECT_EQ(selectedTitle(*form), "商家");
    EXPECT_EQ(form->searchTF()->placeholder(), "请输入商家名称");
    // (320 - 70) / 3 wide, 15 apart, rows 51 apart; two rows end at 151.
    const double w = 250.0 / 3;
    // Third button of the first row: x = 20 + 2 × (83.33 + 15) ≈ 216.67, y 65, 35 tall.
    EXPECT_EQ(form->btnInArray()[2]->frame(), Rect(20 + 2 * (w + 15), 65, w, 35));
    // The fourth button wraps to the second row at x 20, y 65 + 51 = 116.
    EXPECT_EQ(form->btnInArray()[3]->frame(), Rect(20, 116, w, 35));
    EXPECT_FLOAT_EQ(form->myBtnY(), 151);

    // Pressing the selected button keeps it; another takes the selection and the placeholder.
    form->btnInArray()[1]->tap();
    EXPECT_EQ(selectedTitle(*form), "商家");
    form->btnInArray()[3]->tap();
    EXPECT_EQ(selectedTitle(*form), "优惠券");
    // catesTag follows the index of the pressed button, 3 for 优惠券.
    EXPECT_EQ(form->catesTag(), 3u);
    EXPECT_EQ(form->searchTF()->placeholder(), "请输入优惠券名称");
}

TEST_F(SearchTest, EachScopeOpensItsListWithTheKeywordAsTyped) {
    struct Case {
        std::int32_t searchType;
        std::optional<std::size_t> press;  // a scope button pressed before searching
        // True when the search should push the merchant list instead of the goods list.
        bool merchants;
        // The type expected on the goods list.
        std::int32_t listType;
    } cases[] = {
        {0, std::nullopt, false, 0}, {1, std::nullopt, true, 0}, {2, std::nullopt, false, 2},
        {3, std::nullopt, false, 3}, {0, 4, false, 1},           {1, 0, false, 0},
    };
    for (const auto& c : cases) {
        // 99 marks a case without a press in the trace.
        SCOPED_TRACE(testing::Message() << "searchType " << c.searchType << " press " << c.press.value_or(99));
        auto form = openSearch(c.searchType);
        // A press overrides the opener's scope. From type 0, the fifth button (商品) gives goods
        // list type 1. From type 1, the first button (团购) gives goods list type 0 instead of the
        // merchant list.
        if (c.press) form->btnInArray()[*c.press]->tap();
        // The blanks around the keyword are kept; each list is checked against " 火锅 " unchanged.
        search(*form, " 火锅 ");
        ASSERT_EQ(nav->viewControllers().size(), 2u);
        if (c.merchants) {
            auto list = std::dynamic_pointer_cast<MerchantListController>(nav->topViewController());
            ASSERT_TRUE(list);
            EXPECT_EQ(list->keyWordStr(), " 火锅 ");
        } else {
            auto list = std::dynamic_pointer_cast<GoodsListController>(nav->topViewController());
            ASSERT_TRUE(list);
            EXPECT_EQ(list->nibName(), "GoodsListController");
            EXPECT_EQ(list->type(), c.listType);
            EXPECT_EQ(list->keyword(), " 火锅 ");
        }
        // Back on the form, its text and scope are as they were.
        nav->popViewControllerAnimated(false);
        EXPECT_EQ(form->searchTF()->text(), " 火锅 ");
        // Lets the pop finish before the next case opens a new form.
        advance(1);
    }
}

TEST_F(SearchTest, EmptyKeywordShowsANoteAndOpensNothing) {
    auto form = openSearch(0);
    search(*form, "");
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    auto hud = ProgressHUD::HUDForView(form->view());
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "请输入搜索关键字");
    // After three seconds of the test clock the note is gone.
    advance(3);
    EXPECT_FALSE(ProgressHUD::HUDForView(form->view()));
    search(*form, "  ");  // blanks are a keyword
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    advance(1);
}

TEST_F(SearchTest, DealCategoriesFromTheServerNarrowTheDealSearch) {
    // The ids and pids arrive as strings, as a number and as null; all three entries must still
    // become buttons.
    server.reply("", "sea_redCatetype",
                 json{{"cate_type_list", json::array({{{"id", "8"}, {"name", "火锅"}, {"pid", "1"}},
                                                      {{"id", 12}, {"name", "电影"}, {"pid", 2}},
                                                      {{"id", "20"}, {"name", "周边游"}, {"pid", nullptr}}})}});
    auto form = openDealSearch();
    EXPECT_EQ(form->navigationItem().title(), "搜索团购");
    EXPECT_TRUE(ProgressHUD::HUDForView(form->view()));
    // The reply is handled asynchronously, so the loop runs until three buttons exist.
    ASSERT_TRUE(runUntil([&] { return form->btnInArray().size() == 3; }));
    EXPECT_FALSE(ProgressHUD::HUDForView(form->view()));
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("act", ""), "sea_redCatetype");
    // The category request carries act only; a ctl that is absent, null or empty passes.
    EXPECT_FALSE(sent.contains("ctl") && !sent["ctl"].is_null() && sent["ctl"] != "") << sent.dump();

    EXPECT_EQ(titles(*form), (std::vector<std::string>{"火锅", "电影", "周边游"}));
    // A numeric id also becomes the button's tag, 12 here.
    EXPECT_EQ(form->btnInArray()[1]->tag(), 12);
    EXPECT_EQ(selectedTitle(*form), "");
    // After three category buttons myBtnY is 100, against 151 for the five-button scope form.
    EXPECT_FLOAT_EQ(form->myBtnY(), 100);

    struct Case {
        std::optional<std::size_t> press;
        // Category ids the pushed goods list should receive.
        std::int32_t big, small;
    } cases[] = {{std::nullopt, 0, 0}, {1, 2, 12}, {2, 20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press.value_or(99));
        // The selection carries over between cases. Pressing 电影 (id 12, pid 2) sends big 2 and
        // small 12. Then 周边游, whose pid is null, sends its own id 20 as big and 0 as small.
        if (c.press) form->btnInArray()[*c.press]->tap();
        search(*form, "套餐");
        auto list = std::dynamic_pointer_cast<GoodsListController>(nav->topViewController());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->type(), 0);
        EXPECT_EQ(list->keyword(), "套餐");
        EXPECT_EQ(list->bigCateId(), c.big);
        EXPECT_EQ(list->smallCateId(), c.small);
        nav->popViewControllerAnimated(false);
    }
    // The form keeps string copies: smallCateId is "20" and bidCateId is "0", while the pushed
    // list read 20 as big and 0 as small.
    EXPECT_EQ(form->smallCateId(), "20");
    EXPECT_EQ(form->bidCateId(), "0");
    advance(1);

    // Back goes to the root of the stack.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    nav->popViewControllerAnimated(false);
    // back() pops to the root even after another screen came and went, leaving a single screen.
    form->back();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    advance(1);
}

TEST_F(SearchTest, BadCategoryRepliesGiveAnEmptyForm) {
    struct Case {
        const char* name;
        std::optional<json> reply;  // nothing: the server's reply does not decode
        std::string alert;
    } cases[] = {
        {"no list", json{{"status", 1}}, ""},
        {"null list", json{{"cate_type_list", nullptr}}, ""},
        {"list is not a list", json{{"cate_type_list", {{"id", 1}}}}, ""},
        {"no reply", std::nullopt, "服务器访问失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the alerts left by the earlier case, so lastAlert reports only this one.
        AlertView::dismissAllForTesting();
        if (c.reply) {
            server.reply("", "sea_redCatetype", *c.reply);
        } else {
            // Makes the server answer with an HTML 500 page, which the form cannot decode.
            server.hostile("", "sea_redCatetype", HostileReply::Kind::Html500);
        }
        const std::size_t before = server.requestCount();
        auto form = openDealSearch();
        // Waits both for the HUD to go and for a new request to reach the server, so a HUD that
        // has not yet appeared is not taken for a finished load.
        ASSERT_TRUE(runUntil([&] { return !ProgressHUD::HUDForView(form->view()) && server.requestCount() > before; }));
        EXPECT_TRUE(form->btnInArray().empty());
        // Only the undecodable reply raises an alert; well-formed replies without a usable list
        // stay silent.
        EXPECT_EQ(lastAlert(), c.alert);
        if (c.reply) {
            // Checked only for decoded replies, where it is 100 even with no buttons.
            EXPECT_FLOAT_EQ(form->myBtnY(), 100);
        }
        advance(1);
    }
}

}  // namespace
}  // namespace norvi
