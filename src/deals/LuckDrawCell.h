#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class ImageView;
class Label;
class LuckDraw;

// A row of the member's lucky draws, 90 points high: the prize picture, the prize name (two lines at most),
// the time of the draw and the member's number.
class LuckDrawCell : public TableViewCell {
public:
    static constexpr double kRowHeight = 90;

    explicit LuckDrawCell(std::string reuseIdentifier);
    std::string className() const override { return "LuckDrawCell"; }

    void setCellContent(const LuckDraw& draw);

    const std::shared_ptr<ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<Label>& snLabel() const { return snLabel_; }

private:
    std::shared_ptr<ImageView> iconView_;
    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<Label> timeLabel_;
    std::shared_ptr<Label> snLabel_;
};

}  // namespace norvi
