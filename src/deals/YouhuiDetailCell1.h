#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class View;
class Youhui;

// A store block laid out with fixed sample texts: row 0 is the title bar "支持门店", later rows a sample store
// with its address, distance, place and phone icons. It shows none of the coupon it is given.
class YouhuiDetailCell1 : public TableViewCell {
public:
    static constexpr double kTitleHeight = 50;

    explicit YouhuiDetailCell1(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "YouhuiDetailCell1"; }

    // Lays out the row and answers its height: 0 when count is below 1 (nothing is laid out), 50 for the
    // title bar, else the sample store's bottom plus 5.
    double setCellContent(const Youhui& content, int row, int count);

    // What the last fill laid out; nothing before the first or after a fill with no rows.
    const std::shared_ptr<View>& blockView() const { return blockView_; }

private:
    double layOutTitle(View& block);
    double layOutStore(View& block);

    std::shared_ptr<View> blockView_;
};

}  // namespace norvi
