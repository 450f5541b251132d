#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class HomeEvent;
class LoomImageView;

// The home page's row of one recommended event: a wide picture with a translucent strip across its foot
// naming the time left. It has no delegate: a tap on it is the table's row selection.
class HomeEventCell : public TableViewCell {
public:
    HomeEventCell(Style style, std::string reuseIdentifier);
    std::string className() const override { return "HomeEventCell"; }

    // Shows the event as row `row` of `count` rows and answers the row's height: 195, 215 for the last row
    // (which has the line under it), 0 when there are no rows.
    double setCellContent(const std::shared_ptr<HomeEvent>& event, std::int64_t row, std::int64_t count);

    const std::shared_ptr<View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<LoomImageView>& eventImg() const { return eventImg_; }
    const std::shared_ptr<Button>& restTime() const { return restTime_; }
    const std::shared_ptr<View>& lineView() const { return lineView_; }

private:
    std::shared_ptr<View> bottomView_;
    std::shared_ptr<LoomImageView> eventImg_;
    std::shared_ptr<Button> restTime_;
    std::shared_ptr<View> lineView_;
};

}  // namespace norvi
