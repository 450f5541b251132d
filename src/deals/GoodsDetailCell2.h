#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Size.h"
#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class Control;
class GoodsAttr;
class GoodsAttrList;
class GoodsDetailCell2Delegate;
class Label;

// One attribute of the goods detail (colour, size): "name:" then one bordered button per option, flowing
// onto further lines when the screen's width runs out. A tap selects that option alone (orange border and
// title) and tells the delegate. The fill returns the row's height; rowHeight gives it without a row.
class GoodsDetailCell2 : public TableViewCell {
public:
    static constexpr double kButtonHeight = 25;

    GoodsDetailCell2(Style style, std::string reuseIdentifier);
    std::string className() const override { return "GoodsDetailCell2"; }

    // Builds the row for the attribute at `row`, the option whose id is `attrTag` selected (0: none), and
    // answers the row's height.
    double setCellContent(const GoodsAttr& attr, std::uint64_t row, std::int32_t attrTag);
    // The height setCellContent answers for the attribute, worked out from its texts without building a row.
    static double rowHeight(const GoodsAttr& attr);
    // Lays the options' buttons out from (x, y), the first after the title, and answers the y below the
    // last line plus 3.
    double createBtn(const std::vector<std::shared_ptr<GoodsAttrList>>& options, double x, double y,
                     std::int32_t attrTag);
    // An option's button was tapped: it alone is selected, and the delegate hears of it.
    void onAttrClick(Control& button);

    std::uint64_t rowIndex() const { return rowIndex_; }
    const std::vector<std::shared_ptr<Button>>& attrBtnArray() const { return attrBtnArray_; }
    const std::shared_ptr<Label>& attr_title() const { return attr_title_; }
    Size attrTitlesize() const { return attrTitlesize_; }
    const std::shared_ptr<View>& bottomView() const { return bottomView_; }
    // The option id last reported, as decimal text.
    const std::string& attr_id() const { return attr_id_; }
    std::shared_ptr<GoodsDetailCell2Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GoodsDetailCell2Delegate> d) { delegate_ = std::move(d); }

private:
    void showSelected(Button& button, bool selected);

    std::uint64_t rowIndex_ = 0;
    std::vector<std::shared_ptr<Button>> attrBtnArray_;
    std::shared_ptr<Label> attr_title_;
    Size attrTitlesize_;
    std::shared_ptr<View> bottomView_;
    std::string attr_id_;
    std::weak_ptr<GoodsDetailCell2Delegate> delegate_;
};

}  // namespace norvi
