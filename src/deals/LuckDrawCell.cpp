/*
 * Lays out a lucky-draw row at the screen's width: an aspect-fit prize picture on the left, then
 * name, time and number stacked from x 130, and a rule at the bottom. setCellContent fills them,
 * prefixing the time and number with fixed labels.
 */
#include "deals/LuckDrawCell.h"

#include "deals/LuckDraw.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

constexpr double kDrawTextX = 130;

}  // namespace

LuckDrawCell::LuckDrawCell(std::string reuseIdentifier) : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    homerow::setHeight(*this, kRowHeight);
    homerow::setWidth(*this, W);
    setSelectionStyle(SelectionStyle::None);

    iconView_ = homerow::makePicture(Rect(9, 4, 115, 82));
    iconView_->setContentMode(ContentMode::ScaleAspectFit);
    contentView()->addSubview(iconView_);

    // The name wraps over two lines in 40 points. Time sits at 40 and number at 64, each 20 high,
    // so the column ends at 84, above the rule at 89.4.
    nameLabel_ = homerow::makeLabel(Rect(kDrawTextX, 4, W - kDrawTextX, 40), 14, Color::gray(0.24));
    nameLabel_->setNumberOfLines(2);
    contentView()->addSubview(nameLabel_);
    timeLabel_ = homerow::makeLabel(Rect(kDrawTextX, 40, W - kDrawTextX, 20), 13, Color::gray(0.6));
    contentView()->addSubview(timeLabel_);
    snLabel_ = homerow::makeLabel(Rect(kDrawTextX, 64, W - kDrawTextX, 20), 13, Color::gray(0.6));
    contentView()->addSubview(snLabel_);

    contentView()->addSubview(homerow::makeLine(Rect(0, 89.4, W, 0.5)));
}

void LuckDrawCell::setCellContent(const LuckDraw& draw) {
    homerow::loadPicture(iconView_, draw.icon());
    nameLabel_->setText(draw.name());
    timeLabel_->setText("抽奖时间：" + draw.create_time());
    snLabel_->setText("抽奖号：" + draw.lottery_sn());
}

}  // namespace norvi
