#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "home/HomeTwoTilesCell.h"

namespace norvi {

class HomeYouhui;

// Told of a tap on a coupon's picture, with its position in the list as decimal text.
class HomeMyYouhuiCellDelegate {
public:
    virtual ~HomeMyYouhuiCellDelegate() = default;
    virtual void goYouhuiDetails(const std::string& index) = 0;
};

// The home page's row of two discount coupons: picture, title and start time.
class HomeMyYouhuiCell : public HomeTwoTilesCell {
public:
    HomeMyYouhuiCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "HomeMyYouhuiCell"; }

    // Shows the items 2r and 2r + 1 of the list.
    void setCellContent(const std::vector<std::shared_ptr<HomeYouhui>>& list, std::uint64_t row);
    void goYouhuiDetailsAction(Control& button);

    std::shared_ptr<Label> timeLabel1() const { return timeLabels_[0]; }
    std::shared_ptr<Label> timeLabel2() const { return timeLabels_[1]; }
    std::shared_ptr<HomeMyYouhuiCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<HomeMyYouhuiCellDelegate> d) { delegate_ = std::move(d); }

protected:
    void pictureTapped(Control& button) override { goYouhuiDetailsAction(button); }

private:
    std::shared_ptr<Label> timeLabels_[2];
    std::weak_ptr<HomeMyYouhuiCellDelegate> delegate_;
};

}  // namespace norvi
