#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class AccountCenterCellDelegate;
class Button;
class ImageView;
class View;

// The 50-point icon-and-title row of the account screens: a left-aligned title button covering the row, the
// icon before the title and a hairline at the bottom. A tap hands the row text back to the delegate.
class AccountCenterCell : public TableViewCell {
public:
    static constexpr double kHeight = 50;

    AccountCenterCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "AccountCenterCell"; }

    // The title, where the bottom line starts (15 inside a group, 0 under a group's last row), the icon's
    // picture name, x and size (centred in the row's height), and the text a tap reports.
    void setCellContent(const std::string& title, double lineX, const std::string& imgName, double imgX, double imgW,
                        double imgH, const std::string& rowStr);
    void goItemDetailAction();

    const std::shared_ptr<Button>& titleBtn() const { return titleBtn_; }
    const std::shared_ptr<ImageView>& iconImg() const { return iconImg_; }
    const std::shared_ptr<View>& lineView() const { return lineView_; }
    const std::string& rowStr() const { return rowStr_; }

    std::shared_ptr<AccountCenterCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AccountCenterCellDelegate> d) { delegate_ = std::move(d); }

private:
    std::shared_ptr<Button> titleBtn_;
    std::shared_ptr<ImageView> iconImg_;
    std::shared_ptr<View> lineView_;
    std::string rowStr_;
    std::weak_ptr<AccountCenterCellDelegate> delegate_;
};

}  // namespace norvi
