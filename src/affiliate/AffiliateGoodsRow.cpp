/*
 * Lays out the shared goods row once in the constructor, then refills it for each item. fillGoods
 * picks the colour or grey picture and shows or removes the overdue strip, and fillLines sizes the
 * commission label and moves the second label to where it ends. Subclasses reach the pieces
 * through the getters and add their own buttons, which makeButton gives the common look.
 */
#include "affiliate/AffiliateGoodsRow.h"

#include "affiliate/MyDistribution.h"
#include "core/MyTool.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

AffiliateGoodsRow::AffiliateGoodsRow(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    // Widths come from the main screen at construction, so the title and the separator span the
    // screen width of that moment.
    const double W = Screen::main().bounds().width();
    setBackgroundColor(Color::white());
    const auto& content = contentView();
    goodsImg_ = homerow::makePicture(Rect(9, 8, 90, 90));
    goodsImg_->setCornerRadius(2);
    content->addSubview(goodsImg_);
    // The strip is made but not added here. It covers the picture's bottom 20 points (y 76 to 96
    // of a picture from 8 to 98), and fillGoods adds it only for goods whose end_status is 0.
    overdueLabel_ = homerow::makeLabel(Rect(9, 76, 90, 20), 13, Color::white(), TextAlignment::Center);
    overdueLabel_->setBackgroundColor(Color::gray(0, 0.3));
    titleLabel_ = homerow::makeLabel(Rect(105, 5, W - 108, 40), 14, Color::gray(0.24));
    titleLabel_->setNumberOfLines(2);
    content->addSubview(titleLabel_);
    // Both lower labels start at x 105 with zero width, and fillLines gives them their real
    // widths.
    commissionLabel_ = homerow::makeLabel(Rect(105, 41, 0, 21), 14, Theme::accent());
    content->addSubview(commissionLabel_);
    currentPriceLabel_ = homerow::makeLabel(Rect(105, 41, 0, 21), 14, Color::gray(0.6));
    content->addSubview(currentPriceLabel_);
    // The half-point separator runs from 105.5 to 106, the row's kHeight.
    content->addSubview(homerow::makeLine(Rect(0, 105.5, W, 0.5)));
}

std::shared_ptr<Button> AffiliateGoodsRow::makeButton(double x, const std::string& title) {
    auto button = std::make_shared<Button>(Rect(x, 70, 80, 26));
    button->setTitle(title, ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFont(15));
    button->setBorderWidth(0.4);
    button->setBorderColor(Color::gray(0.5, 0.2));
    button->setCornerRadius(2);
    return button;
}

void AffiliateGoodsRow::fillGoods(const MyDistribution& goods, const std::string& row) {
    rowStr_ = row;
    // Cells are reused, so both branches act every time: a row that once showed the strip must
    // drop it, and a row that lacked it must gain it.
    if (goods.end_status() != 0) {
        overdueLabel_->removeFromSuperview();
        MyTool::downloadImage(goods.icon(), Image::named("nopic.png"), goodsImg_);
    } else {
        MyTool::downloadGrayImage(goods.icon(), Image::named("nopic.png"), goodsImg_);
        overdueLabel_->setText("已过期");
        contentView()->addSubview(overdueLabel_);
    }
    titleLabel_->setText(goods.name());
}

void AffiliateGoodsRow::fillLines(const std::string& commission, const std::string& second) {
    homerow::fitText(*commissionLabel_, commission, 15);
    Rect f = currentPriceLabel_->frame();
    // The second label starts where the commission label ends. For example, a commission label
    // from x 105 fitted to 60 points puts it at x 165.
    f.origin.x = commissionLabel_->frame().maxX();
    currentPriceLabel_->setFrame(f);
    homerow::fitText(*currentPriceLabel_, second, 18, 200);
}

}  // namespace norvi
