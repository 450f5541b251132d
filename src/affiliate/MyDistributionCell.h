#pragma once

#include <memory>
#include <string>

#include "affiliate/AffiliateGoodsRow.h"

namespace norvi {

class MyDistribution;

// Told of a tap on a goods row's left or right button, with the row number as decimal text.
class MyDistributionCellDelegate {
public:
    virtual ~MyDistributionCellDelegate() = default;
    virtual void leftBtn(const std::string& /*rowStr*/) {}
    virtual void rightBtn(const std::string& /*rowStr*/) {}
};

// A goods row of the member's affiliate shop: commission and sales, and the two buttons that fit the
// item's state (take off sale or system-assigned, and share; or put back and delete).
class MyDistributionCell : public AffiliateGoodsRow {
public:
    MyDistributionCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "MyDistributionCell"; }

    // Fills the row; a state other than on sale (1) or off sale (0) leaves the buttons as they were.
    void setCellContent(const MyDistribution& goods, const std::string& row);

    const std::shared_ptr<Button>& leftBtn() const { return leftBtn_; }
    const std::shared_ptr<Button>& rightBtn() const { return rightBtn_; }
    void setDelegate(std::weak_ptr<MyDistributionCellDelegate> d) { delegate_ = std::move(d); }

private:
    std::shared_ptr<Button> leftBtn_;
    std::shared_ptr<Button> rightBtn_;
    std::weak_ptr<MyDistributionCellDelegate> delegate_;
};

}  // namespace norvi
