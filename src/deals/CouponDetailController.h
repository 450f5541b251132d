#pragma once

#include <memory>
#include <string>

#include "deals/Coupon.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class SectionTable;
class TableView;

// One voucher in full, from the record its opener gives: the deal, then when it was used or until when it
// is valid with its password and QR picture, then the shop. Asks the server nothing and never refreshes.
class CouponDetailController : public ViewController {
public:
    CouponDetailController();
    ~CouponDetailController() override;
    std::string className() const override { return "CouponDetailController"; }

    const Coupon& coupon() const { return coupon_; }
    void setCoupon(Coupon coupon) { coupon_ = std::move(coupon); }

    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }

    void loadView() override;
    void viewDidLoad() override;

private:
    Coupon coupon_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<SectionTable> sections_;
};

}  // namespace norvi
