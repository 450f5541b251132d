/*
 * Builds one event row: a white back view, the bordered event picture, and a translucent button
 * strip over the picture's foot for the time left. The separator line is made here but attached
 * only for the last row. setCellContent fills the picture and strip, resizes the cell and back
 * view, and returns the cell's height.
 */
#include "home/HomeEventCell.h"

#include "home/HomeEvent.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageView.h"

namespace norvi {

namespace {

constexpr double kRowHeight = 195;
constexpr double kLastRowHeight = 215;
constexpr double kLastBottomHeight = 205;

}  // namespace

HomeEventCell::HomeEventCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    bottomView_ = std::make_shared<View>(Rect(0, 0, W, 115));
    bottomView_->setBackgroundColor(Color::white());
    contentView()->addSubview(bottomView_);

    eventImg_ = std::make_shared<LoomImageView>(Image::named("nopic.png"));
    eventImg_->setFrame(Rect(10, 10, W - 20, 180));
    eventImg_->setHasBorder(true);
    contentView()->addSubview(eventImg_);

    restTime_ = std::make_shared<Button>(Rect(11, 169, W - 22, 20), Button::Type::Custom);
    restTime_->titleLabel()->setFont(Font::systemFont(14));
    restTime_->setBackgroundColor(Color::rgb(50, 50, 50, 0.3));
    contentView()->addSubview(restTime_);

    lineView_ = homerow::makeLine(Rect(0, 204.5, W, 0.5));
}

double HomeEventCell::setCellContent(const std::shared_ptr<HomeEvent>& event, std::int64_t row, std::int64_t count) {
    // The line is detached on every call, so a reused cell that was once the last row loses it.
    lineView_->removeFromSuperview();
    setBackgroundColor(Color::gray(0.93));
    // With no rows, nothing is filled or resized.
    if (count <= 0) return 0;
    // A null event leaves the picture and title as the reused cell last had them, but the row is
    // still sized.
    if (event) {
        eventImg_->setImageURL(homerow::text(event->eventIcon()));
        restTime_->setTitle(homerow::text(event->restTime()), ControlState::Normal);
    }
    // For row 4 of count 5 this is true. The cell grows to 215, the back view to 205, and the line
    // at y 204.5 is added.
    const bool last = row + 1 == count;
    if (last) contentView()->addSubview(lineView_);
    homerow::setHeight(*this, last ? kLastRowHeight : kRowHeight);
    homerow::setHeight(*bottomView_, last ? kLastBottomHeight : kRowHeight);
    return frame().height();
}

}  // namespace norvi
