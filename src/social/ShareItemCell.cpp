/*
 * Lays out and fills one picture row of a share. A single layout function places the picture
 * centred and scaled, and for a linked picture the name below it, so the static rowHeight and
 * setCellContent always agree on the height. setCellContent builds the link views the first time
 * it needs them, puts the price or see button just above the name and resizes the cell. A tap on
 * the picture reports the row number kept in the picture's tag, and a tap on either link button
 * reports the item's type with an address or id.
 */
#include "social/ShareItemCell.h"

#include <algorithm>
#include <cstdio>

#include "core/Theme.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "social/ShareItem.h"
#include "social/ShareItemCellDelegate.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

constexpr double kItemRowWidth = 320;
// The name label's width as the row is built, which its text is measured at.
constexpr double kNameWidth = 300;

// Where a picture's row puts its parts, top to bottom: the picture, the linked item's name 5 points below it
// (nothing for a plain picture) and the row's end, 20 points below the name or 10 below a plain picture.
struct ItemRowLayout {
    Rect picture;
    double nameTop = 0;
    double nameHeight = 0;
    double height = 0;
};

ItemRowLayout itemRowLayout(const ShareItem& item, const Font& nameFont) {
    ItemRowLayout layout;
    const Size size = ShareItemCell::pictureSize(item.img_width(), item.img_height());
    // Worked example: a 640 x 480 picture becomes 312 x 234, so it starts at x = (320 - 312) / 2 =
    // 4 and ends at y = 5 + 234 = 239.
    layout.picture = Rect((kItemRowWidth - size.width) / 2, ShareItemCell::kPictureTop, size.width, size.height);
    if (!item.isLinked()) {
        layout.height = layout.picture.maxY() + 10;
        return layout;
    }
    layout.nameTop = layout.picture.maxY() + 5;
    // The name is measured at kNameWidth and capped at kNameCap, so a long name can add at most 5
    // + 206 + 20 points below the picture.
    layout.nameHeight =
        std::min(TextMetrics::sizeOf(item.name(), nameFont, kNameWidth).height, ShareItemCell::kNameCap);
    // Continuing the example with a one-line name 20 high: nameTop = 239 + 5 = 244, and the row is
    // 244 + 20 + 20 = 284 high.
    layout.height = layout.nameTop + layout.nameHeight + 20;
    return layout;
}

// This one font is used both to measure the name and to draw it, so the measured height matches
// the label.
const Font& itemNameFont() {
    static const Font font = Font::systemFont(14);
    return font;
}

}  // namespace

double ShareItemCell::rowHeight(const ShareItem& item) { return itemRowLayout(item, itemNameFont()).height; }

ShareItemCell::ShareItemCell(std::string reuseIdentifier) : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    // The 250-point height stands only until the first setCellContent, and a null record keeps it.
    setFrame(Rect(0, 0, kItemRowWidth, 250));
    setSelectionStyle(SelectionStyle::None);
    img_ = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
    img_->setFrame(Rect(0, kPictureTop, kItemRowWidth, kMaxPictureHeight));
    img_->addTarget([this](Control&) { didSelectThumbAtIndex(); }, ControlEvent::TouchUpInside);
    contentView()->addSubview(img_);
}

void ShareItemCell::buildLinkViews() {
    // A reused cell keeps the views it built, so they are made only once per cell.
    if (lbl_name_) return;
    lbl_name_ = std::make_shared<Label>(Rect(10, 245, kNameWidth, 20));
    lbl_name_->setFont(itemNameFont());
    lbl_name_->setNumberOfLines(0);
    lbl_name_->setTextColor(Color::gray(0.24));
    contentView()->addSubview(lbl_name_);
    // The y of 0 and the label's y of 245 are placeholders that setCellContent replaces on each
    // linked fill.
    taoke_url_ = std::make_shared<Button>(Rect(10, 0, 100, 24));
    taoke_url_->setBackgroundColor(Theme::accent());
    taoke_url_->setTitleColor(Color::white(), ControlState::Normal);
    taoke_url_->titleLabel()->setFont(Font::boldSystemFont(14));
    taoke_url_->addTarget([this](Control&) { onGoBuyAction(); }, ControlEvent::TouchUpInside);
    contentView()->addSubview(taoke_url_);
    btn_go_see_ = std::make_shared<Button>(Rect(240, 0, 70, 24));
    btn_go_see_->setBackgroundColor(Theme::accent());
    btn_go_see_->setTitle(std::string("去看看"), ControlState::Normal);
    btn_go_see_->setTitleColor(Color::white(), ControlState::Normal);
    btn_go_see_->titleLabel()->setFont(Font::systemFont(14));
    btn_go_see_->addTarget([this](Control&) { onGoBuyAction(); }, ControlEvent::TouchUpInside);
    contentView()->addSubview(btn_go_see_);
}

Size ShareItemCell::pictureSize(std::int32_t w, std::int32_t h) {
    float width = static_cast<float>(w), height = static_cast<float>(h);
    if (height > kMaxPictureHeight) {
        // The int64 cast truncates toward zero. For example, 1280 x 468 scales by 0.5 to 640 x
        // 234.
        width = static_cast<float>(static_cast<std::int64_t>(width * (static_cast<float>(kMaxPictureHeight) / height)));
        height = static_cast<float>(kMaxPictureHeight);
    }
    // This runs on the width already scaled above: 640 > 320 scales by 0.5 again, giving 320 x
    // 117.
    if (width > kMaxPictureWidth) {
        height = static_cast<float>(static_cast<std::int64_t>(height * (static_cast<float>(kMaxPictureWidth) / width)));
        width = static_cast<float>(kMaxPictureWidth);
    }
    return Size(width, height);
}

double ShareItemCell::setCellContent(const ShareItem* record, int anIndex) {
    if (!record) return getCellHeight();
    const ShareItem& item = *record;
    linkAddress_ = item.taoke_url();
    img_->setGb_image(true);
    img_->setImageURL(item.small_img());
    // The row number is stored here and read back by didSelectThumbAtIndex when the picture is
    // tapped.
    img_->setTag(anIndex);

    // The layout rowHeight gives, so a picture measured without a row is as tall as the row shown.
    const ItemRowLayout layout = itemRowLayout(item, itemNameFont());
    img_->setFrame(layout.picture);
    // The type and id are kept so onGoBuyAction can report them later without the record.
    type_ = item.type();
    data_id_ = item.data_id();

    const double height = layout.height;
    if (item.isLinked()) {
        buildLinkViews();
        lbl_name_->setHidden(false);
        lbl_name_->setText(item.name());
        lbl_name_->setFrame(Rect(lbl_name_->frame().x(), layout.nameTop, kItemRowWidth, layout.nameHeight));
        // Events and coupons get the see button, while the other linked types get the price
        // button, titled with price_format.
        const bool seeButton = type_ == "shareevent" || type_ == "sharefyouhui";
        btn_go_see_->setHidden(!seeButton);
        taoke_url_->setHidden(seeButton);
        if (!seeButton) taoke_url_->setTitle(" " + item.price_format(), ControlState::Normal);
        Rect price = taoke_url_->frame();
        // The buttons sit 2 points above the name, over the picture's foot: with nameTop 244 and a
        // 24-high button, y = 218.
        price.origin.y = lbl_name_->frame().y() - price.height() - 2;
        taoke_url_->setFrame(price);
        Rect see = btn_go_see_->frame();
        see.origin.y = price.origin.y;
        btn_go_see_->setFrame(see);
    } else if (lbl_name_) {
        lbl_name_->setHidden(true);
        taoke_url_->setHidden(true);
        btn_go_see_->setHidden(true);
    }
    Rect frame = this->frame();
    frame.size.height = height;
    setFrame(frame);
    return height;
}

void ShareItemCell::didSelectThumbAtIndex() {
    if (auto d = delegate()) d->didSelectThumbAtIndex(static_cast<int>(img_->tag()));
}

void ShareItemCell::onGoBuyAction() {
    auto d = delegate();
    if (!d) return;
    // For "g" the outside shop's address is passed; every other type passes data_id as decimal
    // text, and 16 bytes hold any int32 with its sign.
    if (type_ == "g") return d->onGoBuyAction(type_, linkAddress_);
    char id[16];
    std::snprintf(id, sizeof id, "%d", data_id_);
    d->onGoBuyAction(type_, id);
}

}  // namespace norvi
