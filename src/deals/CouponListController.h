#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "deals/Coupon.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class CouponListControllerDelegate;
class ImageView;
class TableView;

// One tab of the member's vouchers: the paged list ({ctl "uc_coupon"}, cached) of the vouchers in one state
// (`status`, sent as `tag`). A signed-out reply is told in an alert; when the session only needs renewing
// (2) the list stays as it was, when the user is signed out (0) the reply's list is still shown. A row
// opens the voucher through the delegate. The screen's view is the table; the empty-list picture lies on it.
class CouponListController : public ViewController,
                             public HttpDelegate,
                             public TableViewDataSource,
                             public TableViewDelegate {
public:
    CouponListController();
    ~CouponListController() override;
    std::string className() const override { return "CouponListController"; }

    std::int32_t status() const { return status_; }
    void setStatus(std::int32_t v) { status_ = v; }
    std::shared_ptr<CouponListControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CouponListControllerDelegate> d) { delegate_ = std::move(d); }

    const std::vector<Coupon>& lits() const { return coupons_.rows(); }
    int currentpage() const { return coupons_.currentPage(); }
    int maxpage() const { return coupons_.totalPage(); }
    const PagedList& pages() const { return coupons_; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ImageView>& emptyImg() const { return emptyImg_; }

    void loadView() override;
    void viewDidLoad() override;
    // Shown on its own, the list takes the application frame's height less the tab bar's 50 points.
    void viewWillAppear(bool animated) override;

    void loadNetData(int page);
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void applyCoupons(const nlohmann::json& reply);

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override { return 90.0; }
    void didSelectRowAtIndexPath(TableView&, const IndexPath&) override;

private:
    std::int32_t status_ = 0;
    std::weak_ptr<CouponListControllerDelegate> delegate_;
    ScreenRequests requests_;
    PagedRows<Coupon> coupons_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<ImageView> emptyImg_;
};

}  // namespace norvi
