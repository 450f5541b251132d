#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/HttpDelegate.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"
#include "support/AppFixture.h"
#include "support/TestServer.h"
#include "widgets/PagedRows.h"
#include "widgets/YYWaterflowView.h"

namespace norvi {
namespace {

using nlohmann::json;

struct Entry {
    std::string name;
    void setJson(const json& dict) { name = toString(dict, "name"); }
};

constexpr auto kEntries = ServerCall::freshRead("entry", "index");

// The smallest list screen: it asks for page n with a "page" argument and reads the entries of "item".
class EntryListScreen : public ViewController, public HttpDelegate, public TableViewDataSource {
public:
    explicit EntryListScreen(PagedList::FooterEnd footerEnd)
        : entries(
              [this](int page) {
                  requests.send(kEntries, json{{"page", std::to_string(page)}});
              },
              [](const json& reply) { return readList<Entry>(reply, "item"); }),
          footerEnd_(footerEnd) {}

    void loadView() override {
        auto root = std::make_shared<View>(Rect(0, 0, 320, 568));
        table = std::make_shared<TableView>(Rect(0, 0, 320, 504));
        root->addSubview(table);
        picture = std::make_shared<ImageView>(Rect(100, 120, 120, 120));
        picture->setHidden(true);
        root->addSubview(picture);
        setView(root);
    }
    void viewDidLoad() override {
        requests.setDelegate(weakSelf<HttpDelegate>());
        table->setDataSource(weakSelf<TableViewDataSource>());
        entries.attach(table, picture, PagedList::Paging::Pages, footerEnd_);
        if (configure) configure(entries);
        entries.reload();
    }
    void requestDone(const json* reply, const NetworkError*) override {
        static const ReplyRoutes<EntryListScreen> routes{{{kEntries.ctl, kEntries.act, &EntryListScreen::applyEntries}},
                                                         NoReply::alert()};
        routes.dispatch(*this, reply);
        entries.requestEnded();
    }
    void applyEntries(const json& reply) {
        if (takesNoList && !hasList(reply, "item"))
            entries.acceptNoList();
        else
            entries.acceptPage(reply);
    }

    int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(entries.rowCount()); }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        auto cell = std::make_shared<TableViewCell>();
        if (const Entry* entry = entries.row(ip.row)) cell->textLabel()->setText(entry->name);
        return cell;
    }

    // Set before the screen shows: options for the list, and whether a reply without "item" counts as no list.
    std::function<void(PagedList&)> configure;
    bool takesNoList = false;
    ScreenRequests requests;
    PagedRows<Entry> entries;
    std::shared_ptr<TableView> table;
    std::shared_ptr<ImageView> picture;

private:
    PagedList::FooterEnd footerEnd_;
};

// A list reply: the entries named, and the page dictionary with the page count.
json listPage(std::vector<std::string> names, int pageTotal) {
    json items = json::array();
    for (const auto& name : names) items.push_back({{"name", name}});
    return json{{"item", items}, {"page", {{"page_total", pageTotal}}}};
}

class PagedListTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useServer(server.domain());
        serve();
    }
    void TearDown() override {
        heldPage = 0;
        AppFixture::TearDown();
    }

    // The entry route answers each page with what setPage gave it; a held page waits until let go.
    void serve() {
        server.on("entry", "index", [this](const json& request, const RecordedRequest&) {
            const int page = intValue(request.value("page", json()));
            if (page == heldPage) {
                for (int i = 0; i < 500 && heldPage == page; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                heldDone = true;
            }
            std::lock_guard<std::mutex> lock(mutex);
            const auto it = pages.find(page);
            return it != pages.end() ? it->second : json{{"status", 0}};
        });
    }
    void setPage(int page, json reply) {
        std::lock_guard<std::mutex> lock(mutex);
        pages[page] = std::move(reply);
    }
    // The next requests get an HTML error page: no reply, and nothing cached.
    void failRequests() { server.hostile("entry", "index", HostileReply::Kind::Html500); }
    void answerAgain() {
        server.server().clearRoutes();
        serve();
    }

    std::shared_ptr<EntryListScreen> openList(PagedList::FooterEnd footerEnd = PagedList::FooterEnd::Hide,
                                              std::function<void(EntryListScreen&)> set = {}) {
        screen = std::make_shared<EntryListScreen>(footerEnd);
        if (set) set(*screen);
        showInNavigation(screen);
        return screen;
    }
    // The n-th request went out and its reply (or no reply) was handled.
    bool settled(std::size_t requests) {
        return runUntil([&] { return server.requestCount() >= requests && screen->entries.pageInFlight() == 0; });
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : screen->entries.rows()) out.push_back(entry.name);
        return out;
    }
    std::vector<int> sentPages() const {
        std::vector<int> out;
        for (const auto& request : server.requests()) out.push_back(intValue(request.dict().value("page", json())));
        return out;
    }
    // What a person sees of the list: the table shows the rows, nothing is still spinning.
    void expectShown(const std::vector<std::string>& rows, bool pictureShown, bool footerShown) {
        EXPECT_EQ(names(), rows);
        EXPECT_EQ(screen->table->numberOfRowsInSection(0), static_cast<int>(rows.size())) << "table not redrawn";
        EXPECT_EQ(!screen->picture->isHidden(), pictureShown);
        EXPECT_EQ(!screen->entries.footer()->isHidden(), footerShown);
        EXPECT_FALSE(screen->entries.header()->isRefreshing());
        EXPECT_FALSE(screen->entries.footer()->isRefreshing());
    }
    static std::string lastAlert() {
        auto alert = AlertView::topAlert();
        return alert ? alert->message().value_or("") : "";
    }

    std::mutex mutex;
    std::map<int, json> pages;
    std::atomic<int> heldPage{0};
    std::atomic<bool> heldDone{false};
    // Declared after what its handlers read, so that it stops (and its handler threads end) before those go.
    TestServer server;
    std::shared_ptr<EntryListScreen> screen;
};

TEST_F(PagedListTest, PagesFollowUntilTheLastAndAReloadStartsAgain) {
    setPage(1, listPage({"a", "b"}, 3));
    setPage(2, listPage({"c"}, 3));
    setPage(3, listPage({"d"}, 3));
    openList();
    ASSERT_TRUE(settled(1));
    expectShown({"a", "b"}, false, true);
    EXPECT_EQ(screen->entries.currentPage(), 1);
    EXPECT_EQ(screen->entries.totalPage(), 3);

    screen->table->pullUp();
    ASSERT_TRUE(settled(2));
    expectShown({"a", "b", "c"}, false, true);
    screen->table->pullUp();
    ASSERT_TRUE(settled(3));
    expectShown({"a", "b", "c", "d"}, false, false);

    // The last page is in: the footer is gone and a push past the end asks nothing.
    screen->table->pullUp();
    EXPECT_EQ(screen->entries.pageInFlight(), 0);
    EXPECT_FALSE(screen->entries.footer()->isRefreshing());

    // A reload's page 1 takes the place of everything appended, and the footer comes back with more pages.
    setPage(1, listPage({"x"}, 2));
    screen->table->pull();
    ASSERT_TRUE(settled(4));
    expectShown({"x"}, false, true);
    EXPECT_EQ(screen->entries.currentPage(), 1);
    EXPECT_EQ(screen->entries.totalPage(), 2);
    EXPECT_EQ(sentPages(), (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(PagedListTest, APageThatGotNoReplyIsAskedAgain) {
    setPage(1, listPage({"a"}, 3));
    setPage(2, listPage({"b"}, 3));
    setPage(3, listPage({"c"}, 3));
    openList();
    ASSERT_TRUE(settled(1));

    failRequests();
    screen->table->pullUp();
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(lastAlert(), "服务器访问失败");
    expectShown({"a"}, false, true);
    EXPECT_EQ(screen->entries.currentPage(), 1);
    AlertView::dismissAllForTesting();

    answerAgain();
    screen->table->pullUp();
    ASSERT_TRUE(settled(3));
    expectShown({"a", "b"}, false, true);

    // A reload that gets no reply leaves the list and its counters as they were: the next pull-up goes on
    // from what is shown.
    failRequests();
    screen->table->pull();
    ASSERT_TRUE(settled(4));
    EXPECT_EQ(lastAlert(), "服务器访问失败");
    expectShown({"a", "b"}, false, true);
    AlertView::dismissAllForTesting();
    answerAgain();
    screen->table->pullUp();
    ASSERT_TRUE(settled(5));
    expectShown({"a", "b", "c"}, false, false);
    EXPECT_EQ(sentPages(), (std::vector<int>{1, 2, 2, 1, 3}));
}

TEST_F(PagedListTest, EmptyPictureAndPageCountFollowTheReply) {
    struct Case {
        const char* name;
        json first;
        std::optional<json> second;  // asked by a pull-up when given
        std::vector<std::string> rows;
        bool picture;
        int totalPage;
        bool footer;
    } cases[] = {
        {"empty first page", listPage({}, 1), std::nullopt, {}, true, 1, false},
        {"first page without item", json{{"page", {{"page_total", 2}}}}, std::nullopt, {}, true, 2, true},
        {"empty second page", listPage({"a"}, 2), listPage({}, 2), {"a"}, false, 2, false},
        {"second page without item", listPage({"a"}, 3), json{{"page", {{"page_total", 3}}}}, {"a"}, false, 3, true},
        {"reply without page", json{{"item", json::array({{{"name", "a"}}})}}, std::nullopt, {"a"}, false, 0, false},
        {"page_total as text",
         json{{"item", json::array({{{"name", "a"}}})}, {"page", {{"page_total", "4"}}}},
         std::nullopt,
         {"a"},
         false,
         4,
         true},
        {"page that is no dictionary",
         json{{"item", json::array({{{"name", "a"}}})}, {"page", "3"}},
         std::nullopt,
         {"a"},
         false,
         0,
         false},
        {"negative page_total", listPage({"a"}, -2), std::nullopt, {"a"}, false, 0, false},
        {"elements that are no entries",
         json{{"item", json::array({{{"name", "a"}}, 5, "b", nullptr})}},
         std::nullopt,
         {"a"},
         false,
         0,
         false},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setPage(1, c.first);
        if (c.second) setPage(2, *c.second);
        openList();
        ASSERT_TRUE(settled(++sent));
        if (c.second) {
            screen->table->pullUp();
            ASSERT_TRUE(settled(++sent));
        }
        expectShown(c.rows, c.picture, c.footer);
        EXPECT_EQ(screen->entries.totalPage(), c.totalPage);
        EXPECT_EQ(lastAlert(), "");
    }
}

TEST_F(PagedListTest, AReplyAnswersThePageLastAsked) {
    // A pull-up while page 1 is on its way asks nothing: the reload answers first.
    heldPage = 1;
    setPage(1, listPage({"a", "b"}, 3));
    openList();
    ASSERT_TRUE(server.waitForRequests(1));
    screen->table->pullUp();
    EXPECT_EQ(screen->entries.pageInFlight(), 1);
    EXPECT_FALSE(screen->entries.footer()->isRefreshing());
    heldPage = 0;
    ASSERT_TRUE(settled(1));
    expectShown({"a", "b"}, false, true);

    // A reload while page 2 is on its way ends that request; the reply in hand is page 1 and takes the place
    // of the rows instead of following them.
    heldDone = false;
    heldPage = 2;
    setPage(2, listPage({"c"}, 3));
    screen->table->pullUp();
    ASSERT_TRUE(server.waitForRequests(2));
    setPage(1, listPage({"x"}, 3));
    screen->table->pull();
    ASSERT_TRUE(settled(3));
    expectShown({"x"}, false, true);
    EXPECT_EQ(screen->entries.currentPage(), 1);

    heldPage = 0;
    ASSERT_TRUE(runUntil([&] { return heldDone.load() && HttpClient::shared().inFlightCount() == 0; }));
    EXPECT_EQ(names(), std::vector<std::string>{"x"}) << "the ended request reported";

    // A reload pulled while one is refreshing asks again (a changed filter does not wait for the old reply).
    heldPage = 1;
    screen->entries.reload();
    ASSERT_TRUE(server.waitForRequests(4));
    screen->entries.reload();
    heldPage = 0;
    ASSERT_TRUE(settled(5));
    EXPECT_EQ(sentPages(), (std::vector<int>{1, 2, 1, 1, 1}));
}

// A list that now stands for something else: its rows and counters go at once, the page on its way is not
// taken when it comes, and a pull-up asks nothing until page 1 of the new list is in.
TEST_F(PagedListTest, AResetListForgetsItsRowsItsCountersAndThePageOnItsWay) {
    setPage(1, listPage({"a", "b"}, 3));
    setPage(2, listPage({"c"}, 3));
    openList();
    ASSERT_TRUE(settled(1));
    heldDone = false;
    heldPage = 2;
    screen->table->pullUp();
    ASSERT_TRUE(server.waitForRequests(2));
    screen->entries.reset();
    EXPECT_EQ(screen->entries.pageInFlight(), 0);
    EXPECT_EQ(screen->entries.currentPage(), 0);
    EXPECT_EQ(screen->entries.totalPage(), 0);
    expectShown({}, false, false);

    heldPage = 0;
    ASSERT_TRUE(runUntil([&] { return heldDone.load() && HttpClient::shared().inFlightCount() == 0; }));
    RunLoop::main().drainPosted();
    EXPECT_TRUE(names().empty()) << "page 2 of the list before was taken";
    screen->table->pullUp();
    EXPECT_EQ(server.requestCount(), 2u);

    screen->table->pull();
    ASSERT_TRUE(settled(3));
    expectShown({"a", "b"}, false, true);
}

TEST_F(PagedListTest, LastPageNoteKeepsTheFooterAndAsksNothing) {
    setPage(1, listPage({"a"}, 2));
    setPage(2, listPage({"b"}, 2));
    openList(PagedList::FooterEnd::LastPageNote);
    ASSERT_TRUE(settled(1));
    expectShown({"a"}, false, true);
    EXPECT_EQ(screen->entries.footer()->attributedTitle(), "上拉可以加载更多数据");

    screen->table->pullUp();
    ASSERT_TRUE(settled(2));
    expectShown({"a", "b"}, false, true);
    EXPECT_EQ(screen->entries.footer()->attributedTitle(), "已经是最后一页了");
    screen->table->pullUp();
    EXPECT_EQ(screen->entries.pageInFlight(), 0);
    EXPECT_FALSE(screen->entries.footer()->isRefreshing()) << "the pull-up ends at once";

    screen->table->pull();
    ASSERT_TRUE(settled(3));
    expectShown({"a"}, false, true);
    EXPECT_EQ(screen->entries.footer()->attributedTitle(), "上拉可以加载更多数据");
    EXPECT_EQ(sentPages(), (std::vector<int>{1, 2, 1}));
}

// A page dictionary that numbers itself.
json numberedPage(std::vector<std::string> names, int page, int pageTotal) {
    json reply = listPage(std::move(names), pageTotal);
    reply["page"]["page"] = page;
    return reply;
}

TEST_F(PagedListTest, CounterFromTheReplyStillReplacesByThePageAsked) {
    setPage(1, numberedPage({"a"}, 1, 3));
    setPage(2, numberedPage({"b"}, 2, 3));
    setPage(3, json{{"item", json::array({{{"name", "c"}}})}});  // no page dictionary
    openList(PagedList::FooterEnd::Hide, [](EntryListScreen& s) {
        s.configure = [](PagedList& l) { l.setPageNumber(PagedList::PageNumber::FromReply); };
    });
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(screen->entries.currentPage(), 1);
    screen->table->pullUp();
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(screen->entries.currentPage(), 2);
    screen->table->pullUp();
    ASSERT_TRUE(settled(3));
    // The reply names no page: the counters read 0 and the list ends there.
    expectShown({"a", "b", "c"}, false, false);
    EXPECT_EQ(screen->entries.currentPage(), 0);
    EXPECT_EQ(screen->entries.totalPage(), 0);
    screen->table->pullUp();
    EXPECT_EQ(screen->entries.pageInFlight(), 0);

    // A reload whose reply names no page still takes the place of the rows: nothing shows twice.
    setPage(1, json{{"item", json::array({{{"name", "x"}}})}});
    screen->table->pull();
    ASSERT_TRUE(settled(4));
    expectShown({"x"}, false, false);
    EXPECT_EQ(sentPages(), (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(PagedListTest, ReplacingByTheReplysPageLetsOnlyPageOneTakeThePlaceOfTheRows) {
    setPage(1, numberedPage({"a"}, 1, 2));
    setPage(2, numberedPage({"b"}, 2, 2));
    openList(PagedList::FooterEnd::Hide, [](EntryListScreen& s) {
        s.configure = [](PagedList& l) {
            l.setPageNumber(PagedList::PageNumber::FromReply);
            l.setReplace(PagedList::Replace::ReplyPageOne);
        };
    });
    ASSERT_TRUE(settled(1));
    screen->table->pullUp();
    ASSERT_TRUE(settled(2));
    expectShown({"a", "b"}, false, false);

    // Page 1 asked, answered by a reply that names no page: it follows the rows.
    setPage(1, json{{"item", json::array({{{"name", "x"}}})}});
    screen->table->pull();
    ASSERT_TRUE(settled(3));
    expectShown({"a", "b", "x"}, false, false);
    // A reply that says page 1 takes their place.
    setPage(1, numberedPage({"y"}, 1, 2));
    screen->table->pull();
    ASSERT_TRUE(settled(4));
    expectShown({"y"}, false, true);
}

TEST_F(PagedListTest, TableHiddenBehindThePictureOnlyWhereAsked) {
    for (bool hides : {true, false}) {
        SCOPED_TRACE(hides ? "hides" : "keeps");
        server.clearRequests();
        setPage(1, listPage({}, 1));
        openList(PagedList::FooterEnd::Hide,
                 [hides](EntryListScreen& s) { s.configure = [hides](PagedList& l) { l.setEmptyHidesTable(hides); }; });
        ASSERT_TRUE(settled(1));
        expectShown({}, true, false);
        EXPECT_EQ(screen->table->isHidden(), hides);

        setPage(1, listPage({"a"}, 1));
        screen->entries.reload();
        ASSERT_TRUE(settled(2));
        expectShown({"a"}, false, false);
        EXPECT_FALSE(screen->table->isHidden());
    }
}

TEST_F(PagedListTest, AReplyWithoutAListEmptiesItAndAPullDownFillsItAgain) {
    setPage(1, listPage({"a"}, 3));
    setPage(2, json{{"page", {{"page", 2}, {"page_total", 3}}}});
    openList(PagedList::FooterEnd::LastPageNote, [](EntryListScreen& s) { s.takesNoList = true; });
    ASSERT_TRUE(settled(1));
    screen->table->pullUp();
    ASSERT_TRUE(settled(2));
    expectShown({}, true, true);
    EXPECT_FALSE(screen->table->isHidden());
    EXPECT_EQ(screen->entries.currentPage(), 0);
    EXPECT_EQ(screen->entries.totalPage(), 0);
    EXPECT_EQ(screen->entries.footer()->attributedTitle(), "已经是最后一页了");
    screen->table->pullUp();
    EXPECT_EQ(screen->entries.pageInFlight(), 0);

    // A reply that answers nothing asked is not taken.
    EXPECT_FALSE(screen->entries.acceptNoList());

    screen->table->pull();
    ASSERT_TRUE(settled(3));
    expectShown({"a"}, false, true);
    EXPECT_EQ(sentPages(), (std::vector<int>{1, 2, 1}));
}

TEST_F(PagedListTest, ATableThatOutlivesItsScreenAsksNothing) {
    setPage(1, listPage({"a"}, 2));
    openList();
    ASSERT_TRUE(settled(1));
    auto table = screen->table;
    closeAll();
    screen.reset();
    table->pull();
    table->pullUp();
    EXPECT_EQ(server.requestCount(), 1u);
}

// A waterfall grid pages as a table does: the controls sit on the grid, and every accepted reply redraws it
// its own way.
TEST(PagedListOnAWaterfallTest, ControlsSitOnTheGridAndRepliesRedrawIt) {
    std::vector<int> asked;
    PagedRows<Entry> entries([&](int page) { asked.push_back(page); },
                             [](const json& reply) { return readList<Entry>(reply, "item"); });
    auto grid = std::make_shared<YYWaterflowView>(Rect(0, 0, 320, 400));
    auto picture = std::make_shared<ImageView>(Rect(100, 120, 120, 120));
    int redraws = 0;
    entries.attach(
        grid, [&] { ++redraws; }, picture, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
    EXPECT_EQ(grid->refreshControl(), entries.header());
    EXPECT_EQ(grid->refreshFooter(), entries.footer());

    grid->pull();
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_TRUE(entries.acceptPage(listPage({"a", "b"}, 2)));
    entries.requestEnded();
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(picture->isHidden());
    grid->pullUp();
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    EXPECT_TRUE(entries.acceptPage(listPage({}, 2)));
    entries.requestEnded();
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(entries.rowCount(), 2u);
    EXPECT_EQ(entries.footer()->attributedTitle(), "已经是最后一页了");

    grid->pull();
    EXPECT_TRUE(entries.acceptPage(listPage({}, 1)));
    entries.requestEnded();
    EXPECT_FALSE(picture->isHidden());
}

}  // namespace
}  // namespace norvi
