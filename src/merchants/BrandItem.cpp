/*
 * Builds a 60-point brand row across the screen width: logo, name, subscriber count and switch,
 * with a separator line along the bottom edge. setCellContent fills the row from a Brand and seeds
 * the count. The switch's action asks the delegate first and, only if it answers true, moves the
 * count by one. The count is kept in the count label's tag between calls.
 */
#include "merchants/BrandItem.h"

#include <cstdio>

#include "merchants/Brand.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageView.h"

namespace norvi {

namespace {

constexpr double kBrandRowHeight = 60;

}  // namespace

BrandItem::BrandItem(Style style, std::string reuseIdentifier) : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = Screen::main().bounds().width();
    homerow::setHeight(*this, kBrandRowHeight);
    homerow::setWidth(*this, W);

    // The placeholder image shows until setImageURL in setCellContent replaces it.
    brand_image_ = std::make_shared<LoomImageView>(Image::named("nopic.png"));
    brand_image_->setFrame(Rect(10, 10, 40, 40));
    contentView()->addSubview(brand_image_);
    brand_name_ = homerow::makeLabel(Rect(60, 10, W - 135, 20), 15, Color::gray(0.24));
    contentView()->addSubview(brand_name_);
    lbl_count_ = homerow::makeLabel(Rect(60, 32, W - 135, 18), 13, Color::gray(0.6));
    contentView()->addSubview(lbl_count_);
    brand_switch_ = std::make_shared<Switch>(Rect(W - 66, 14.5, 51, 31));
    brand_switch_->addTarget([this](Control& sender) { onActionListener(sender); }, ControlEvent::ValueChanged);
    contentView()->addSubview(brand_switch_);
    contentView()->addSubview(homerow::makeLine(Rect(0, kBrandRowHeight - 0.5, W, 0.5)));
}

void BrandItem::setCellContent(const Brand& brand) {
    brand_id_ = brand.brand_id();
    brand_name_->setText(brand.name());
    brand_image_->setImageURL(brand.logo());
    // Any non-zero is_checked turns the switch on.
    brand_switch_->setOn(brand.is_checked() != 0);
    showCount(brand.dy_count());
}

double BrandItem::getCellHeight() const { return frame().height(); }

void BrandItem::onActionListener(Control&) {
    auto d = delegate();
    // The id reaches the delegate as text through homerow::decimal; with no delegate, or a false
    // answer, the count stays as it was.
    if (!d || !d->set_dy_brand(homerow::decimal(brand_id_))) return;
    // The tag holds the count that showCount last set, e.g. 5 becomes 6 when the switch turns on
    // and 4 when it turns off.
    std::int64_t count = lbl_count_->tag();
    if (brand_switch_->isOn())
        ++count;
    else if (count >= 1)
        --count;
    showCount(count);
}

void BrandItem::showCount(std::int64_t count) {
    lbl_count_->setTag(count);
    char text[48];
    // The 48-byte buffer holds any 64-bit count together with the suffix.
    std::snprintf(text, sizeof text, "%lld 订阅", static_cast<long long>(count));
    lbl_count_->setText(text);
}

}  // namespace norvi
