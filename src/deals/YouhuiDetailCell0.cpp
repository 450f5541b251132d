/*
 * Lays out and fills the coupon detail's head row. The constructor builds every view once, at the
 * screen width: the picture, a translucent strip holding the title, stars and average, six
 * caption-and-figure pairs that addFigure places on a three-column, two-line grid, the claim
 * button and a closing hairline. setCellContent only writes texts and the picture URL into those
 * views, so it can run again on a reused row.
 */
#include "deals/YouhuiDetailCell0.h"

#include <cstdint>
#include <cstdio>

#include "deals/Youhui.h"
#include "deals/YouhuiDetailCell0Delegate.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageView.h"
#include "widgets/RatingView.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

namespace {

// The strip runs from here to the picture's foot, 50 points high with kPictureHeight at 220.
constexpr double kHeadStripTop = 170;
// Caption top of the first figure line; the second line starts kFigureLineStep lower, at 276, and
// its figure ends at 314, above the claim button at kClaimTop.
constexpr double kFiguresTop = 232;
constexpr double kFigureLineStep = 44;
constexpr double kClaimTop = 340;

double headWidth() { return Screen::main().bounds().width(); }

// Plain decimal text of the value; 16 bytes hold any 32-bit value with its sign.
std::string figureText(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

YouhuiDetailCell0::YouhuiDetailCell0(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = headWidth();
    setFrame(Rect(0, 0, W, kHeight));
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Color::white());

    pictureView_ = std::make_shared<LoomImageView>(Image::named("nopic.png"));
    pictureView_->setFrame(Rect(0, 0, W, kPictureHeight));
    contentView()->addSubview(pictureView_);

    auto strip = std::make_shared<View>(Rect(0, kHeadStripTop, W, kPictureHeight - kHeadStripTop));
    strip->setBackgroundColor(Color::gray(0, 0.3));
    contentView()->addSubview(strip);
    titleLabel_ = homerow::makeLabel(Rect(10, 4, W - 20, 20), 14, Color::white());
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateTail);
    strip->addSubview(titleLabel_);
    ratingView_ = std::make_shared<RatingView>(Rect(10, 26, 110, 22));
    ratingView_->setImagesDeselected("0.png", std::string("1.png"), "2.png", false, {});
    ratingView_->displayRating(0);
    strip->addSubview(ratingView_);
    pointLabel_ = homerow::makeLabel(Rect(125, 26, 60, 22), 13, Color::white());
    strip->addSubview(pointLabel_);

    browseNumLabel_ = addFigure("浏览次数", 0, 0);
    scoreLabel_ = addFigure("所需积分", 1, 0);
    surplusNumLabel_ = addFigure("剩余数量", 2, 0);
    limitLabel_ = addFigure("每人限领", 0, 1);
    surplusTimeLabel_ = addFigure("剩余时间", 1, 1);
    useTimeLabel_ = addFigure("有效天数", 2, 1);

    receiveButton_ = std::make_shared<Button>(Rect(11, kClaimTop, W - 22, 36));
    receiveButton_->setTitle(std::string("领取"), ControlState::Normal);
    receiveButton_->titleLabel()->setFont(Font::systemFont(16));
    receiveButton_->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Normal);
    receiveButton_->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Highlighted);
    SectionTitleRow::onTap(*receiveButton_, &YouhuiDetailCell0::receiveAction);
    contentView()->addSubview(receiveButton_);

    contentView()->addSubview(SectionTitleRow::hairline(Rect(0, kHeight - 0.5, W, 0.5)));
}

std::shared_ptr<Label> YouhuiDetailCell0::addFigure(const std::string& caption, int column, int line) {
    const double columnWidth = (headWidth() - 20) / 3;
    const double x = 10 + column * columnWidth;
    const double y = kFiguresTop + line * kFigureLineStep;
    auto captionLabel = homerow::makeLabel(Rect(x, y, columnWidth, 18), 12, Color::gray(0.6), TextAlignment::Center);
    captionLabel->setText(caption);
    contentView()->addSubview(captionLabel);
    auto figure = homerow::makeLabel(Rect(x, y + 18, columnWidth, 20), 14, Theme::accent(), TextAlignment::Center);
    contentView()->addSubview(figure);
    return figure;
}

void YouhuiDetailCell0::setCellContent(const Youhui& youhui) {
    pictureView_->setImageURL(youhui.icon().value_or(""));
    titleLabel_->setText(homerow::text(youhui.name()));
    ratingView_->displayRating(youhui.avg_point());
    char average[32];
    // The stars and this text show the same average, the text to one decimal: 3.46 shows as 3.5.
    std::snprintf(average, sizeof average, "%.1f", static_cast<double>(youhui.avg_point()));
    pointLabel_->setText(average);

    // Each figure label belongs to the caption the constructor gave it, so user_count shows under
    // the first caption and total_num under the third; swapping a line here puts a figure under
    // the wrong caption.
    browseNumLabel_->setText(figureText(youhui.user_count()));
    scoreLabel_->setText(figureText(youhui.score_limit()));
    surplusNumLabel_->setText(figureText(youhui.total_num()));
    limitLabel_->setText(figureText(youhui.user_limit()));
    surplusTimeLabel_->setText(homerow::text(youhui.last_time_format()));
    useTimeLabel_->setText(figureText(youhui.expire_day()));
}

void YouhuiDetailCell0::receiveAction() {
    // Holds a strong reference to the cell while the delegate runs, so a delegate that reloads the
    // table cannot free the cell in the middle of the call.
    auto keep = weak_from_this().lock();
    if (auto d = delegate()) d->receiveAction();
}

}  // namespace norvi
