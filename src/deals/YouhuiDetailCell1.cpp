/*
 * Lays out the supporting-stores rows with fixed sample content. setCellContent drops the block
 * built by the previous fill and builds a fresh one. It picks the title bar for row 0 and the
 * sample store for any other row, then sizes both the block and the row to the height that layout
 * answers. The coupon argument is never read.
 */
#include "deals/YouhuiDetailCell1.h"

#include <algorithm>

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/SectionTitleRow.h"

namespace norvi {

namespace {

constexpr const char* kSampleStoreName = "门店名称";
constexpr const char* kSampleStoreAddress = "示例区示例大街88号示例广场1层";
constexpr const char* kSampleStoreDistance = "2.35千米 （离我最近）";

double storeBlockWidth() { return Screen::main().bounds().width(); }

}  // namespace

YouhuiDetailCell1::YouhuiDetailCell1(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    homerow::setWidth(*this, storeBlockWidth());
    setSelectionStyle(SelectionStyle::None);
}

double YouhuiDetailCell1::setCellContent(const Youhui&, int row, int count) {
    // Removing the old block first keeps a reused row from stacking a title bar over a store
    // block.
    if (blockView_) blockView_->removeFromSuperview();
    blockView_.reset();
    // A count of zero or below collapses the row to nothing and leaves blockView_ empty.
    if (count < 1) {
        homerow::setHeight(*this, 0);
        return 0;
    }
    blockView_ = std::make_shared<View>(Rect(0, 0, storeBlockWidth(), 0));
    contentView()->addSubview(blockView_);
    const double height = row == 0 ? layOutTitle(*blockView_) : layOutStore(*blockView_);
    homerow::setHeight(*blockView_, height);
    homerow::setHeight(*this, height);
    return height;
}

double YouhuiDetailCell1::layOutTitle(View& block) {
    const double W = storeBlockWidth();
    // The bar starts 10 points down, and the block behind it is clear, which leaves a gap above
    // the bar; its hairline at 39.5 closes the 40-point bar at its bottom edge.
    auto bar = std::make_shared<View>(Rect(0, 10, W, kTitleHeight - 10));
    const auto head = SectionTitleRow::addHead(*bar, Rect(10, 11, 17, 17), Rect(32, 8, W - 42, 24));
    head.icon->setImage(Image::named("tuan_bu_info.png"));
    head.title->setText("支持门店");
    bar->addSubview(SectionTitleRow::hairline(Rect(0, kTitleHeight - 10.5, W, 0.5)));
    block.addSubview(bar);
    block.setBackgroundColor(Color::clear());
    return kTitleHeight;
}

double YouhuiDetailCell1::layOutStore(View& block) {
    const double W = storeBlockWidth();
    const double textWidth = W - 70;
    block.setBackgroundColor(Color::white());

    auto name = homerow::makeLabel(Rect(10, 10, textWidth, 21), 15, Color::gray(0.24));
    name->setText(kSampleStoreName);
    block.addSubview(name);

    auto place = std::make_shared<ImageView>(Rect(10, 38, 12, 14));
    place->setImage(Image::named("tuan_bu_locate.png"));
    block.addSubview(place);
    auto address = homerow::makeLabel(Rect(26, 36, textWidth - 16, 0), 13, Color::gray(0.4));
    address->setNumberOfLines(0);
    address->setText(kSampleStoreAddress);
    // The address is measured at the label's own width, so the distance line placed under it moves
    // down as the address wraps onto more lines.
    const Size measured = TextMetrics::sizeOf(kSampleStoreAddress, address->font(), textWidth - 16);
    homerow::setHeight(*address, measured.height);
    block.addSubview(address);

    auto distance = homerow::makeLabel(Rect(26, address->frame().maxY() + 6, textWidth - 16, 18), 13, Color::gray(0.6));
    distance->setText(kSampleStoreDistance);
    block.addSubview(distance);

    auto phone = std::make_shared<ImageView>(Rect(W - 45, 0, 30, 32));
    phone->setImage(Image::named("tuan_bu_phone.png"));
    // The icon's own 32-point height is the least the row can be. Example: with the distance
    // ending at 98, the icon is centred at y 33 and the row is 103 high.
    const double bottom = std::max(distance->frame().maxY(), phone->frame().maxY());
    phone->setFrame(Rect(W - 45, (bottom - 32) / 2, 30, 32));
    block.addSubview(phone);
    return bottom + 5;
}

}  // namespace norvi
