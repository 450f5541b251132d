/*
 * Shows the notice list. The table and an empty picture are handed to a PagedList, which asks for
 * the whole list in one request, reads each reply through readNotices and supplies the rows.
 * Replies come back through requestDone, whose routing applies the notices reply before it tells
 * the list the request ended. Choosing a row opens the article screen with that notice's id.
 */
#include "home/NewsListController.h"

#include <nlohmann/json.hpp>

#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "home/ArticleDetailsController.h"
#include "home/NewsItem.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace norvi {

namespace {

// Every notice in one reply; no paging.
constexpr auto kNotices = ServerCall::read("notice", "index");

// Each element of the reply's list is a notice, in the server's order; one that is no dictionary gives an
// empty row, as it always has.
std::vector<News> readNotices(const nlohmann::json& reply) {
    std::vector<News> notices;
    const auto list = reply.find("list");
    // A reply without a "list" array yields no rows.
    if (list == reply.end() || !list->is_array()) return notices;
    notices.reserve(list->size());
    for (const auto& element : *list) {
        News news;
        // News::setJson leaves a non-dictionary element with an empty id and no title, so it still
        // takes a row and later rows keep their server positions.
        news.setJson(element);
        notices.push_back(std::move(news));
    }
    return notices;
}

}  // namespace

// The list calls back to send the request on each load; the page number it passes is ignored
// because one reply holds every notice.
NewsListController::NewsListController() : notices_([this](int) { sendNoticeRequest(); }, readNotices) {}
NewsListController::~NewsListController() = default;

void NewsListController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(Color::white());
    myTableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 64));
    root->addSubview(myTableView_);
    emptyImg_ = std::make_shared<ImageView>(Rect((bounds.width() - 120) / 2, 120, 120, 120));
    emptyImg_->setImage(Image::named("nopic.png"));
    emptyImg_->setHidden(true);
    root->addSubview(emptyImg_);
    setView(root);
}

void NewsListController::viewDidLoad() {
    navigationItem().setTitle(std::string("公告列表"));
    // The delegates are set before setupRefresh, so the first reload's reply and the table's row
    // queries reach this screen.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    myTableView_->setPagingEnabled(false);
    myTableView_->setDelegate(weakSelf<TableViewDelegate>());
    myTableView_->setDataSource(weakSelf<TableViewDataSource>());
    setupRefresh();
}

void NewsListController::setupRefresh() {
    notices_.attach(myTableView_, emptyImg_, PagedList::Paging::OneReply);
    notices_.reload();
}

void NewsListController::sendNoticeRequest() { requests_.send(kNotices); }

void NewsListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<NewsListController> routes{
        {{kNotices.ctl, kNotices.act, &NewsListController::applyNotices}}, NoReply::alert()};
    routes.dispatch(*this, reply);
    // Runs after dispatch whatever came back, a failure with no reply included, so the list learns
    // of every finished request.
    notices_.requestEnded();
}

void NewsListController::applyNotices(const nlohmann::json& reply) { notices_.acceptPage(reply); }

int NewsListController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(notices_.rowCount()); }

std::shared_ptr<TableViewCell> NewsListController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<NewsItem>(table.dequeueReusableCellWithIdentifier("NewsItemIdentifier"));
    if (!cell) cell = std::make_shared<NewsItem>();
    // When row gives nothing for the index, the cell keeps whatever it showed before.
    if (const News* news = notices_.row(ip.row)) cell->setCellContent(*news);
    return cell;
}

void NewsListController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    const News* news = notices_.row(ip.row);
    // A tap on an index the list no longer holds opens nothing.
    if (!news) return;
    auto article = std::make_shared<ArticleDetailsController>();
    article->setNibName(std::string("ArticleDetailsController"));
    // The id goes over in the form the server sent, text or number.
    article->setArticleId(news->newsId());
    if (auto nav = navigationController()) nav->pushViewController(article, true);
}

}  // namespace norvi
