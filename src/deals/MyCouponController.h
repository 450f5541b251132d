#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "deals/CouponListControllerDelegate.h"
#include "platform/ui/ViewController.h"
#include "widgets/ListTabs.h"

namespace norvi {

class CouponListController;
class PillbarControl;

// The member's group-buy vouchers, in four tabs by state ("未使用", "即将过期", "已失效", "全部"). The
// codes the lists send are this screen's own (2, 1, 3, 0), not the event list's. Each tab's list is made
// the first time it is chosen; a memory warning lets the kept lists go. A row opens the voucher's detail.
class MyCouponController : public ViewController, public CouponListControllerDelegate {
public:
    MyCouponController();
    ~MyCouponController() override;
    std::string className() const override { return "MyCouponController"; }

    // Shown as a tab's root: the back button takes the shell to its account tab instead of popping.
    bool isBack() const { return isBack_; }
    void setIsBack(bool v) { isBack_ = v; }

    const std::map<std::string, std::shared_ptr<ViewController>>& ctlCache() const { return tabs_.cache(); }
    const std::shared_ptr<PillbarControl>& segment() const { return tabs_.segment(); }
    // The list on screen, null before the first appearance.
    std::shared_ptr<CouponListController> shownList() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;

    void goto_coupon_detail(const Coupon& coupon) override;

private:
    std::shared_ptr<ViewController> makeList(std::int32_t code);

    bool isBack_ = false;
    ListTabs tabs_;
};

}  // namespace norvi
