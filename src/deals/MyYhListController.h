#pragma once

#include <memory>
#include <string>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "deals/MyYouhuiList.h"
#include "deals/MyYouhuiListItemDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class ImageView;
class TableView;

// "我的优惠券": the coupons the member has claimed ({ctl "uc_youhui"}, cached), page by page. A row's logo
// opens the coupon, its button shows the serial number. The empty picture stands in the table's place.
class MyYhListController : public ViewController,
                           public HttpDelegate,
                           public TableViewDataSource,
                           public TableViewDelegate,
                           public MyYouhuiListItemDelegate {
public:
    MyYhListController();
    ~MyYhListController() override;
    std::string className() const override { return "MyYhListController"; }

    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ImageView>& empty_image() const { return empty_image_; }
    const PagedRows<MyYouhuiList>& youhuiList() const { return youhuiList_; }

    // The interface file: the table and the empty picture.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void loadNetData(int page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyCoupons(const nlohmann::json& reply);

    void imagePressed(int row) override;
    void rightPressed(int row) override;

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override;

private:
    ScreenRequests requests_;
    PagedRows<MyYouhuiList> youhuiList_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<ImageView> empty_image_;
};

}  // namespace norvi
