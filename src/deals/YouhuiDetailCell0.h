#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class Label;
class LoomImageView;
class RatingView;
class View;
class Youhui;
class YouhuiDetailCell0Delegate;

// The coupon detail's head row, kHeight points: the coupon's picture with its title, stars and average on a
// dark strip across the picture's foot, six figures under it (browse count, score, quantity left, limit per
// member, time left, days of validity) in the accent colour, and the claim button.
class YouhuiDetailCell0 : public TableViewCell {
public:
    static constexpr double kHeight = 440;
    static constexpr double kPictureHeight = 220;

    explicit YouhuiDetailCell0(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "YouhuiDetailCell0"; }

    void setCellContent(const Youhui& youhui);
    // The claim button's action: the delegate, when one is set, claims.
    void receiveAction();

    std::shared_ptr<YouhuiDetailCell0Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<YouhuiDetailCell0Delegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<LoomImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<RatingView>& ratingView() const { return ratingView_; }
    const std::shared_ptr<Label>& pointLabel() const { return pointLabel_; }
    const std::shared_ptr<Label>& browseNumLabel() const { return browseNumLabel_; }
    const std::shared_ptr<Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<Label>& surplusNumLabel() const { return surplusNumLabel_; }
    const std::shared_ptr<Label>& limitLabel() const { return limitLabel_; }
    const std::shared_ptr<Label>& surplusTimeLabel() const { return surplusTimeLabel_; }
    const std::shared_ptr<Label>& useTimeLabel() const { return useTimeLabel_; }
    const std::shared_ptr<Button>& receiveButton() const { return receiveButton_; }

private:
    // A caption with its figure label under it, in column `column` (0-2) of figure line `line` (0-1).
    std::shared_ptr<Label> addFigure(const std::string& caption, int column, int line);

    std::shared_ptr<LoomImageView> pictureView_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<RatingView> ratingView_;
    std::shared_ptr<Label> pointLabel_;
    std::shared_ptr<Label> browseNumLabel_;
    std::shared_ptr<Label> scoreLabel_;
    std::shared_ptr<Label> surplusNumLabel_;
    std::shared_ptr<Label> limitLabel_;
    std::shared_ptr<Label> surplusTimeLabel_;
    std::shared_ptr<Label> useTimeLabel_;
    std::shared_ptr<Button> receiveButton_;
    std::weak_ptr<YouhuiDetailCell0Delegate> delegate_;
};

}  // namespace norvi
