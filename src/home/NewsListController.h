#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "home/News.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class ImageView;
class RefreshControl;
class TableView;

// The notice list ({ctl "notice", act "index"}, cached; one reply holds every notice). It loads when its
// view loads and on every pull-down; a row opens the notice's article page.
class NewsListController : public ViewController,
                           public HttpDelegate,
                           public TableViewDataSource,
                           public TableViewDelegate {
public:
    NewsListController();
    ~NewsListController() override;
    std::string className() const override { return "NewsListController"; }

    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    void setMyTableView(std::shared_ptr<TableView> v) { myTableView_ = std::move(v); }
    const std::shared_ptr<ImageView>& emptyImg() const { return emptyImg_; }
    void setEmptyImg(std::shared_ptr<ImageView> v) { emptyImg_ = std::move(v); }
    const std::vector<News>& newsArray() const { return notices_.rows(); }
    const std::shared_ptr<RefreshControl>& refreshHeader() const { return notices_.header(); }

    // The interface file "NewsListController": a table filling the screen and the empty image.
    void loadView() override;
    void viewDidLoad() override;

    // Attaches the pull-down refresh to the table and starts it (which loads).
    void setupRefresh();
    void headerReresh() { notices_.reload(); }
    void loadNetData() { notices_.askPage(1); }
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyNotices(const nlohmann::json& reply);

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 44.0; }
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;

private:
    void sendNoticeRequest();

    ScreenRequests requests_;
    PagedRows<News> notices_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<ImageView> emptyImg_;
};

}  // namespace norvi
