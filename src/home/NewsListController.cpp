#include "home/NewsListController.h"

#include <nlohmann/json.hpp>

#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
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

NewsListController::NewsListController() = default;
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
    netHttp_ = std::make_unique<NetworkManager>();
    newsArray_.clear();
    auto self = std::static_pointer_cast<NewsListController>(shared_from_this());
    myTableView_->setPagingEnabled(false);
    myTableView_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    myTableView_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    setupRefresh();
}

void NewsListController::setupRefresh() {
    refreshHeader_ = std::make_shared<RefreshControl>();
    std::weak_ptr<NewsListController> weak = std::static_pointer_cast<NewsListController>(shared_from_this());
    refreshHeader_->addTarget([weak](Control&) { if (auto s = weak.lock()) s->headerReresh(); },
                              ControlEvent::ValueChanged);
    myTableView_->setRefreshControl(refreshHeader_);
    refreshHeader_->beginRefreshing();
}

void NewsListController::loadNetData() {
    emptyImg_->setHidden(true);
    netHttp_->setDelegate(std::weak_ptr<HttpDelegate>(std::static_pointer_cast<NewsListController>(shared_from_this())));
    nlohmann::json request = {{"ctl", "notice"}, {"act", "index"}};
    netHttp_->startAsynchronous(request, true, true);
}

void NewsListController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    if (reply) {
        newsArray_.clear();
        const auto list = reply->find("list");
        if (list != reply->end() && list->is_array()) {
            for (const auto& element : *list) {
                News news;
                news.setJson(element);
                newsArray_.push_back(std::move(news));
            }
        }
        myTableView_->reloadData();
    } else {
        NorviMessage::alert("服务器访问失败");
    }
    emptyImg_->setHidden(!newsArray_.empty());
    refreshHeader_->endRefreshing();
}

int NewsListController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(newsArray_.size()); }

std::shared_ptr<TableViewCell> NewsListController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<NewsItem>(table.dequeueReusableCellWithIdentifier("NewsItemIdentifier"));
    if (!cell) cell = std::make_shared<NewsItem>();
    if (ip.row >= 0 && static_cast<std::size_t>(ip.row) < newsArray_.size())
        cell->setCellContent(newsArray_[static_cast<std::size_t>(ip.row)]);
    return cell;
}

void NewsListController::didSelectRowAtIndexPath(TableView&, const IndexPath& ip) {
    if (ip.row < 0 || static_cast<std::size_t>(ip.row) >= newsArray_.size()) return;
    auto article = std::make_shared<ArticleDetailsController>();
    article->setNibName(std::string("ArticleDetailsController"));
    article->setArticleId(newsArray_[static_cast<std::size_t>(ip.row)].newsId());
    if (auto nav = navigationController()) nav->pushViewController(article, true);
}

}  // namespace norvi
