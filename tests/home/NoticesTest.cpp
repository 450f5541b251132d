#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "home/ArticleDetailsController.h"
#include "home/NewsItem.h"
#include "home/NewsListController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/AppFixture.h"
#include "support/TestServer.h"
#include "support/UiQuery.h"

namespace norvi {
namespace {

using nlohmann::json;

class NoticesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useServer(server.domain());
    }

    std::shared_ptr<NewsListController> openList() {
        auto list = std::make_shared<NewsListController>();
        list->setNibName(std::string("NewsListController"));
        nav = showInNavigation(list);
        return list;
    }
    std::shared_ptr<ArticleDetailsController> openArticle(std::optional<std::string> id,
                                                          std::optional<std::string> title = std::nullopt) {
        auto article = std::make_shared<ArticleDetailsController>();
        article->setArticle_id(std::move(id));
        article->setTitleStr(std::move(title));
        nav = showInNavigation(std::make_shared<ViewController>());
        nav->pushViewController(article, false);
        return article;
    }
    // Waits for the n-th request and its reply to be handled.
    void settle(std::size_t requests, const std::shared_ptr<View>& view) {
        ASSERT_TRUE(runUntil([&] { return server.requestCount() >= requests; }));
        ASSERT_TRUE(runUntil([&] { return !ProgressHUD::HUDForView(view); }));
        advance(1);
    }
    bool listSettled(const NewsListController& list, std::size_t requests) {
        return runUntil([&] { return server.requestCount() >= requests && !list.refreshHeader()->isRefreshing(); });
    }
    static std::vector<std::string> rowTitles(NewsListController& list) {
        std::vector<std::string> out;
        auto table = list.myTableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell = std::dynamic_pointer_cast<NewsItem>(table->cellForRowAtIndexPath(IndexPath{0, row}));
            out.push_back(cell ? cell->title_name()->text() : "?");
        }
        return out;
    }
    std::string lastAlert() const {
        auto alert = AlertView::topAlert();
        return alert ? alert->message().value_or("") : "";
    }

    TestServer server;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(NoticesTest, ListOpensEachNoticeWithItsIdAsTheServerGaveIt) {
    server.reply("notice", "index",
                 json{{"list", json::array({{{"id", "1"}, {"name", "配送安排"}, {"content", "x"}},
                                            {{"id", 2}, {"name", "首单立减"}},
                                            {{"id", "007"}, {"name", "账户安全"}},
                                            {{"name", "无编号"}}})}});
    server.reply("notice", "detail", json{{"result", {{"content", "<p>正文</p>"}}}});
    auto list = openList();
    EXPECT_EQ(list->navigationItem().title(), "公告列表");
    ASSERT_TRUE(listSettled(*list, 1));
    EXPECT_EQ(server.request(0).dict().value("ctl", ""), "notice");
    EXPECT_EQ(server.request(0).dict().value("act", ""), "index");
    EXPECT_EQ(rowTitles(*list), (std::vector<std::string>{"配送安排", "首单立减", "账户安全", "无编号"}));
    EXPECT_TRUE(list->emptyImg()->isHidden());

    struct Case {
        int row;
        json sentId;  // null: no request at all
    } cases[] = {{0, "1"}, {1, 2}, {2, "007"}, {3, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::size_t before = server.requestCount();
        list->myTableView()->tapRow(IndexPath{0, c.row});
        auto article = std::dynamic_pointer_cast<ArticleDetailsController>(nav->topViewController());
        ASSERT_TRUE(article);
        EXPECT_EQ(article->nibName(), "ArticleDetailsController");
        EXPECT_EQ(article->navigationItem().title(), "公告");
        if (c.sentId.is_null()) {
            advance(1);
            EXPECT_EQ(server.requestCount(), before) << "no id, nothing to ask for";
        } else {
            settle(before + 1, article->view());
            const json sent = server.lastRequest().dict();
            EXPECT_EQ(sent.value("act", ""), "detail");
            EXPECT_EQ(sent["id"], c.sentId) << sent.dump();
            EXPECT_EQ(article->myWebView()->document().html, "<p>正文</p>");
        }
        nav->popViewControllerAnimated(false);
    }
}

TEST_F(NoticesTest, ListRepliesReplaceTheRowsAndFailuresKeepThem) {
    auto list = openList();
    server.reply("notice", "index", json{{"list", json::array({{{"id", "1"}, {"name", "旧公告"}}})}});
    ASSERT_TRUE(listSettled(*list, 1));
    ASSERT_EQ(rowTitles(*list).size(), 1u);

    struct Case {
        const char* name;
        std::optional<json> reply;  // nothing: the server fails
        std::vector<std::string> rows;
        std::string alert;
    } cases[] = {
        {"reply that does not decode", std::nullopt, {"旧公告"}, "服务器访问失败"},
        {"null list", json{{"list", nullptr}}, {}, ""},
        {"list that is no list", json{{"list", "oops"}}, {}, ""},
        {"new list",
         json{{"list", json::array({{{"id", 5}, {"name", "新公告"}}, "not a notice"})}},
         {"新公告", ""},
         ""},
        {"empty list", json{{"list", json::array()}}, {}, ""},
    };
    std::size_t sent = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertView::dismissAllForTesting();
        if (c.reply)
            server.reply("notice", "index", *c.reply);
        else
            server.hostile("notice", "index", HostileReply::Kind::Html500);
        list->myTableView()->pull();
        ASSERT_TRUE(listSettled(*list, ++sent));
        EXPECT_EQ(rowTitles(*list), c.rows);
        EXPECT_EQ(list->emptyImg()->isHidden(), !c.rows.empty());
        EXPECT_EQ(lastAlert(), c.alert);
        if (!c.reply) server.server().clearRoutes();
    }

    // A transfer that fails is answered from the cache.
    server.reply("notice", "index", json{{"list", json::array({{{"id", "1"}, {"name", "公告"}}})}});
    list->myTableView()->pull();
    ASSERT_TRUE(listSettled(*list, ++sent));
    server.stop();
    list->myTableView()->pull();
    AlertView::dismissAllForTesting();
    ASSERT_TRUE(runUntil([&] { return !list->refreshHeader()->isRefreshing(); }));
    EXPECT_EQ(rowTitles(*list), std::vector<std::string>{"公告"}) << "the cached reply of the same request";
    EXPECT_EQ(lastAlert(), "");
}

TEST_F(NoticesTest, ArticleRefreshReplacesThePageOnlyWithContent) {
    server.reply("notice", "detail", json{{"result", {{"content", "<p>第一版</p>"}}}});
    auto article = openArticle(std::string("about"), std::string(""));
    EXPECT_EQ(article->navigationItem().title(), "公告");
    settle(1, article->view());
    EXPECT_EQ(server.lastRequest().dict()["id"], "about");
    EXPECT_EQ(article->myWebView()->document().html, "<p>第一版</p>");

    struct Case {
        const char* name;
        std::optional<json> reply;
        std::string shown;
        std::string alert;
    } cases[] = {
        {"empty content", json{{"result", {{"content", ""}}}}, "<p>第一版</p>", ""},
        {"no result", json{{"status", 1}}, "<p>第一版</p>", ""},
        {"result is no object", json{{"result", "text"}}, "<p>第一版</p>", ""},
        {"no reply", std::nullopt, "<p>第一版</p>", "服务器访问失败"},
        {"new content", json{{"result", {{"content", "<p>第二版</p>"}}}}, "<p>第二版</p>", ""},
    };
    std::size_t sent = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertView::dismissAllForTesting();
        server.server().clearRoutes();
        if (c.reply)
            server.reply("notice", "detail", *c.reply);
        else
            server.hostile("notice", "detail", HostileReply::Kind::Html500);
        ASSERT_TRUE(article->rightButton());
        article->rightButton()->tap();
        EXPECT_TRUE(ProgressHUD::HUDForView(article->view()));
        settle(++sent, article->view());
        EXPECT_EQ(article->myWebView()->document().html, c.shown);
        EXPECT_EQ(lastAlert(), c.alert);
    }
    EXPECT_EQ(server.lastRequest().dict()["id"], "about");

    // Pressing again before the reply replaces the request and leaves one overlay, gone with the reply.
    article->rightButton()->tap();
    article->rightButton()->tap();
    EXPECT_EQ(findAll<ProgressHUD>(article->view()).size(), 1u);
    settle(sent + 1, article->view());  // the replaced request may never have left
    EXPECT_TRUE(findAll<ProgressHUD>(article->view()).empty());

    article->backButton()->tap();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    advance(1);
}

TEST_F(NoticesTest, ArticleTitle) {
    server.reply("notice", "detail", json{{"result", {{"content", "<p>关于</p>"}}}});
    auto article = openArticle(std::string("9"), std::string("关于我们"));
    EXPECT_EQ(article->navigationItem().title(), "关于我们");
    settle(1, article->view());
}

}  // namespace
}  // namespace norvi
