#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class AccountCenter;
class AccountCenterHeadCellDelegate;
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;

// The account centre's 160-point head row: the round avatar, the user's name, balance and points on the
// upper band, and the voucher and discount-coupon counts on the lower one. Four buttons raise the head
// actions: the avatar (change it), the name band (account settings) and each count (its list).
class AccountCenterHeadCell : public TableViewCell {
public:
    static constexpr double kHeight = 160;

    AccountCenterHeadCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "AccountCenterHeadCell"; }

    // Shows the summary; the spinners that stand in until the first summary stop.
    void setCellContent(const AccountCenter& accountCenter);

    void changeHeadImg();
    void goMyCouponAction();
    void goMyYouhuiAction();
    void goUserCenterAction();

    const std::shared_ptr<ImageView>& headImg() const { return headImg_; }
    const std::shared_ptr<Label>& userNameLable() const { return userNameLable_; }
    const std::shared_ptr<Label>& moneyLable() const { return moneyLable_; }
    const std::shared_ptr<Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<Label>& coupon_countLable() const { return coupon_countLable_; }
    const std::shared_ptr<Label>& youhuiLable() const { return youhuiLable_; }
    const std::shared_ptr<ActivityIndicatorView>& indicatorView() const { return indicatorView_; }
    const std::shared_ptr<ActivityIndicatorView>& indicatorView2() const { return indicatorView2_; }
    const std::shared_ptr<View>& shadowLineView() const { return shadowLineView_; }
    const std::shared_ptr<Button>& headButton() const { return headButton_; }
    const std::shared_ptr<Button>& userCenterButton() const { return userCenterButton_; }
    const std::shared_ptr<Button>& couponButton() const { return couponButton_; }
    const std::shared_ptr<Button>& youhuiButton() const { return youhuiButton_; }

    std::shared_ptr<AccountCenterHeadCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AccountCenterHeadCellDelegate> d) { delegate_ = std::move(d); }

private:
    void buildUpperBand(double width);
    void buildCountBand(double width);

    std::shared_ptr<ImageView> headImg_;
    std::shared_ptr<Label> userNameLable_;
    std::shared_ptr<Label> moneyLable_;
    std::shared_ptr<Label> scoreLabel_;
    std::shared_ptr<Label> coupon_countLable_;
    std::shared_ptr<Label> youhuiLable_;
    std::shared_ptr<ActivityIndicatorView> indicatorView_;
    std::shared_ptr<ActivityIndicatorView> indicatorView2_;
    std::shared_ptr<View> shadowLineView_;
    std::shared_ptr<Button> headButton_;
    std::shared_ptr<Button> userCenterButton_;
    std::shared_ptr<Button> couponButton_;
    std::shared_ptr<Button> youhuiButton_;
    std::weak_ptr<AccountCenterHeadCellDelegate> delegate_;
};

}  // namespace norvi
