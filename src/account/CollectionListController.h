#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "home/HomeEvent.h"
#include "home/HomeYouhui.h"
#include "home/TuanGoods.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class CollectionListControllerDelegate;
class ImageView;
class TableView;

// One tab of the collections screen: the paged list ({ctl "uc_collect"}, cached) of what the signed-in user
// collected of one kind (`type`: 0 deals and goods, 1 discount coupons, anything else events). Each row shows
// its distance from the user's last known place; a tap goes to the delegate. The screen's view is the table,
// with the empty-list picture lying on it.
class CollectionListController : public ViewController,
                                 public HttpDelegate,
                                 public TableViewDataSource,
                                 public TableViewDelegate {
public:
    // A collected item, its record by the list's type.
    using Item = std::variant<TuanGoods, HomeYouhui, HomeEvent>;

    CollectionListController();
    ~CollectionListController() override;
    std::string className() const override { return "CollectionListController"; }

    // Set by the creator before the view loads.
    std::int32_t type() const { return type_; }
    void setType(std::int32_t v) { type_ = v; }
    std::shared_ptr<CollectionListControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CollectionListControllerDelegate> d) { delegate_ = std::move(d); }

    const std::vector<Item>& collectList() const { return items_.rows(); }
    int currentpage() const { return items_.currentPage(); }
    int maxpage() const { return items_.totalPage(); }
    // The reply key of the list last asked for ("goods_list", "youhui_list" or "event_list").
    const std::string& listType() const { return listType_; }
    const PagedList& pages() const { return items_; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ImageView>& emptyImg() const { return emptyImg_; }

    // The item's id as the detail screens take it (a goods id as "%d"), "" outside the list.
    std::string itemId(int row) const;
    // The distance in whole metres between the user's last known place and the item (0 when either place
    // maps to no point on the map).
    static std::int32_t distanceTo(float ypoint, float xpoint);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    // Asks for the page (its number as text).
    void loadNetData(const std::string& page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyCollections(const nlohmann::json& reply);

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 90.0; }
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;

private:
    std::int32_t type_ = 0;
    std::string listType_;
    std::weak_ptr<CollectionListControllerDelegate> delegate_;
    ScreenRequests requests_;
    PagedRows<Item> items_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<ImageView> emptyImg_;
};

}  // namespace norvi
