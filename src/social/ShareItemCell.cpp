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

}  // namespace

ShareItemCell::ShareItemCell(std::string reuseIdentifier) : TableViewCell(Style::Default, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, kItemRowWidth, 250));
    setSelectionStyle(SelectionStyle::None);
    img_ = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
    img_->setFrame(Rect(0, kPictureTop, kItemRowWidth, kMaxPictureHeight));
    img_->addTarget([this](Control&) { didSelectThumbAtIndex(); }, ControlEvent::TouchUpInside);
    contentView()->addSubview(img_);
    lbl_name_ = std::make_shared<Label>(Rect(10, 245, kNameWidth, 20));
    lbl_name_->setFont(Font::systemFont(14));
    lbl_name_->setNumberOfLines(0);
    lbl_name_->setTextColor(Color::gray(0.24));
    contentView()->addSubview(lbl_name_);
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
        width = static_cast<float>(static_cast<std::int64_t>(width * (static_cast<float>(kMaxPictureHeight) / height)));
        height = static_cast<float>(kMaxPictureHeight);
    }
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
    img_->setTag(anIndex);

    const Size size = pictureSize(item.img_width(), item.img_height());
    img_->setFrame(Rect((kItemRowWidth - size.width) / 2, kPictureTop, size.width, size.height));
    type_ = item.type();
    data_id_ = item.data_id();

    double height = 0;
    if (item.isLinked()) {
        lbl_name_->setHidden(false);
        lbl_name_->setText(item.name());
        const double nameHeight =
            std::min(TextMetrics::sizeOf(item.name(), lbl_name_->font(), kNameWidth).height, kNameCap);
        lbl_name_->setFrame(Rect(lbl_name_->frame().x(), img_->frame().maxY() + 5, kItemRowWidth, nameHeight));
        height = lbl_name_->frame().y() + nameHeight + 20;
        const bool seeButton = type_ == "shareevent" || type_ == "sharefyouhui";
        btn_go_see_->setHidden(!seeButton);
        taoke_url_->setHidden(seeButton);
        if (!seeButton) taoke_url_->setTitle(" " + item.price_format(), ControlState::Normal);
        Rect price = taoke_url_->frame();
        price.origin.y = lbl_name_->frame().y() - price.height() - 2;
        taoke_url_->setFrame(price);
        Rect see = btn_go_see_->frame();
        see.origin.y = price.origin.y;
        btn_go_see_->setFrame(see);
    } else {
        lbl_name_->setHidden(true);
        taoke_url_->setHidden(true);
        btn_go_see_->setHidden(true);
        height = img_->frame().maxY() + 10;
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
    if (type_ == "g") return d->onGoBuyAction(type_, linkAddress_);
    char id[16];
    std::snprintf(id, sizeof id, "%d", data_id_);
    d->onGoBuyAction(type_, id);
}

}  // namespace norvi
