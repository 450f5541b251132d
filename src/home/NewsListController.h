#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/HttpDelegate.h"
#include "home/News.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class ImageView;
class NetworkManager;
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
    const std::vector<News>& newsArray() const { return newsArray_; }
    const std::shared_ptr<RefreshControl>& refreshHeader() const { return refreshHeader_; }

    // The interface file "NewsListController": a table filling the screen and the empty image.
    void loadView() override;
    void viewDidLoad() override;

    // Attaches the pull-down refresh to the table and starts it (which loads).
    void setupRefresh();
    void headerReresh() { loadNetData(); }
    void loadNetData();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 44.0; }
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;

private:
    std::unique_ptr<NetworkManager> netHttp_;
    std::vector<News> newsArray_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<ImageView> emptyImg_;
    std::shared_ptr<RefreshControl> refreshHeader_;
};

}  // namespace norvi
