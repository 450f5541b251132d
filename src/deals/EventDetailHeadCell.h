#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Event;
class Label;
class LoomImageView;
class RatingView;
class View;

// The head of the event detail, 400 points high: the event's picture across the width with a dark band over
// its bottom holding the title, the stars and the rating as "%.1f"; below it the quota line, the number
// signed up, the event's time, the sign-up deadline and the place, each after its caption.
class EventDetailHeadCell : public TableViewCell {
public:
    static constexpr double kHeight = 400;

    explicit EventDetailHeadCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "EventDetailHeadCell"; }

    void setCellContent(const Event& event);

    const std::shared_ptr<LoomImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<RatingView>& ratingView() const { return ratingView_; }
    const std::shared_ptr<Label>& pointLabel() const { return pointLabel_; }
    const std::shared_ptr<Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<Label>& signUpNumLabel() const { return signUpNumLabel_; }
    const std::shared_ptr<Label>& signUpTimeLabel() const { return signUpTimeLabel_; }
    const std::shared_ptr<Label>& signUpEndLabel() const { return signUpEndLabel_; }
    const std::shared_ptr<Label>& eventAddressLabel() const { return eventAddressLabel_; }

private:
    std::shared_ptr<LoomImageView> pictureView_;
    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<RatingView> ratingView_;
    std::shared_ptr<Label> pointLabel_;
    std::shared_ptr<Label> tipLabel_;
    std::shared_ptr<Label> signUpNumLabel_;
    std::shared_ptr<Label> signUpTimeLabel_;
    std::shared_ptr<Label> signUpEndLabel_;
    std::shared_ptr<Label> eventAddressLabel_;
};

}  // namespace norvi
