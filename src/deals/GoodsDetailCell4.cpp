/*
 * Fills and measures the row for one store of the goods. The row shows the name, the address
 * wrapped to its text's height, the distance from the user's last known place, a button over the
 * left part that reports the store's id to the delegate, and a phone button that dials through a
 * web view made on first use. rowHeight and setCellContent share storeAt, storeAddressHeight and
 * storeRowBottom, so a row measured without a cell is as tall as the filled one. A fill with no
 * store behind it hides the row at height 0 and clears the id and number it would report.
 */
#include "deals/GoodsDetailCell4.h"

#include <cmath>
#include <cstdio>

#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/TelAddress.h"
#include "deals/Goods.h"
#include "deals/GoodsDetailCell4Delegate.h"
#include "deals/OtherMerchat.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/services/MapProjection.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "widgets/HomeRowSupport.h"

namespace norvi {

namespace {

// Layout constants shared by the measuring and the filling paths, so both get the same height.
constexpr double kStoreTextX = 15;
constexpr double kStoreNameY = 8;
constexpr double kStoreNameHeight = 20;
constexpr double kStoreAddressY = 30;
constexpr double kStoreAddressFontSize = 13;
constexpr double kStoreIconGap = 8;  // from the address to the location icon and the distance
constexpr double kStoreIconWidth = 10;
constexpr double kStoreIconHeight = 16;
constexpr double kStoreBottomGap = 10;  // from the icon's bottom to the row's
constexpr double kStorePhoneWidth = 30;
constexpr double kStorePhoneHeight = 32;

double storeRowWidth() { return Screen::main().bounds().width(); }

// Metres from the user's last known place to the store, through the map service's flat map points.
double metresToStore(const OtherMerchat& store) {
    const auto& app = GlobalVariables::sharedInstance();
    const MapPoint user = MapProjection::pointForCoordinate({app.latitude(), app.longitude()});
    const MapPoint shop = MapProjection::pointForCoordinate({store.ypoint(), store.xpoint()});
    return MapProjection::metersBetweenPoints(user, shop);
}

const Font& storeAddressFont() {
    // Made once on first use and shared, so measuring and filling wrap the address with the same
    // font.
    static const Font font = Font::systemFont(kStoreAddressFontSize);
    return font;
}

double storeAddressHeight(const OtherMerchat& store, double rowWidth) {
    // The width, 70 less than the row, is the address label's width in the constructor. Changing
    // one without the other makes rowHeight and the shown row disagree.
    return TextMetrics::sizeOf(store.address(), storeAddressFont(), rowWidth - 70).height;
}

// The row's height below the address: the location icon's line and the gap under it.
double storeRowBottom(double addressBottom) {
    // Example: an address 32 high ends at 30 + 32 = 62, and the row is 62 + 8 + 16 + 10 = 96.
    return addressBottom + kStoreIconGap + kStoreIconHeight + kStoreBottomGap;
}

// The store the row shows, or nothing for a row past the list or a count the list does not bear out.
const OtherMerchat* storeAt(const Goods& goods, int row, int merchant_count) {
    const auto& stores = goods.other_supplier();
    // A null result covers a count below 1, a negative row, and a row at or past the list's size.
    // With 2 stores, row 2 gives nothing.
    if (merchant_count < 1 || row < 0 || static_cast<std::size_t>(row) >= stores.size()) return nullptr;
    return stores[static_cast<std::size_t>(row)].get();
}

}  // namespace

double GoodsDetailCell4::rowHeight(const Goods& goods, int row, int merchant_count) {
    const OtherMerchat* store = storeAt(goods, row, merchant_count);
    // A row with no store measures 0, matching showNoStore.
    if (!store) return 0;
    const double W = storeRowWidth();
    return storeRowBottom(kStoreAddressY + storeAddressHeight(*store, W));
}

GoodsDetailCell4::GoodsDetailCell4(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double W = storeRowWidth();
    homerow::setWidth(*this, W);
    const Color grey = Color::gray(0.4);

    nameLabel_ = homerow::makeLabel(Rect(kStoreTextX, kStoreNameY, W - 70, kStoreNameHeight), 14, grey);
    contentView()->addSubview(nameLabel_);
    // Height 0 here: the fill sets the label to the wrapped text's height. Zero lines lets the
    // text wrap onto as many lines as it needs.
    addressLabel_ = homerow::makeLabel(Rect(kStoreTextX, kStoreAddressY, W - 70, 0), kStoreAddressFontSize, grey);
    addressLabel_->setNumberOfLines(0);
    contentView()->addSubview(addressLabel_);

    // The icon's y is set at each fill, under the address.
    locationImg_ = std::make_shared<ImageView>(Rect(16, 0, kStoreIconWidth, kStoreIconHeight));
    locationImg_->setImage(Image::named("tuan_bu_locate.png"));
    contentView()->addSubview(locationImg_);
    distanceLabel_ = homerow::makeLabel(Rect(30, 0, W - 100, kStoreIconHeight), 13, grey);
    contentView()->addSubview(distanceLabel_);

    merchantBtn_ = std::make_shared<Button>(Rect(0, 0, W - 55, 0));
    merchantBtn_->setBackgroundColor(Color::clear());
    merchantBtn_->addTarget(
        [](Control& sender) {
            if (auto* row = sender.nearestAncestor<GoodsDetailCell4>()) row->goMerDetailsAction();
        },
        ControlEvent::TouchUpInside);
    contentView()->addSubview(merchantBtn_);

    // The vertical line's height is set at each fill to the row's height less 16.
    sepLine_ = homerow::makeLine(Rect(W - 52, 8, 1, 0));
    contentView()->addSubview(sepLine_);

    phoneBtn_ = std::make_shared<Button>(Rect(W - 40, 0, kStorePhoneWidth, kStorePhoneHeight));
    phoneBtn_->setImage(Image::named("tuan_bu_phone.png"), ControlState::Normal);
    phoneBtn_->addTarget(
        [](Control& sender) {
            if (auto* row = sender.nearestAncestor<GoodsDetailCell4>()) row->ringUpAction();
        },
        ControlEvent::TouchUpInside);
    contentView()->addSubview(phoneBtn_);

    bottomLine_ = homerow::makeLine(Rect(0, 0, W, 0.5));
    contentView()->addSubview(bottomLine_);
}

std::string GoodsDetailCell4::distanceText(double metres) {
    // NaN, infinities and negatives give empty text, so the distance label shows nothing.
    if (!std::isfinite(metres) || metres < 0) return "";
    char buffer[48];
    // Example: 850 gives "850m", 2500 gives "2.50km", 12340 gives "12.3km".
    if (metres < 1000)
        std::snprintf(buffer, sizeof buffer, "%.0fm", metres);
    else if (metres < 10000)
        std::snprintf(buffer, sizeof buffer, "%.2fkm", metres / 1000);
    else
        std::snprintf(buffer, sizeof buffer, "%.1fkm", metres / 1000);
    return buffer;
}

double GoodsDetailCell4::showNoStore() {
    // Clearing these means a tap on a hidden, reused row reports an empty id and finds no number
    // to dial.
    merchantId_.clear();
    telNumStr_.clear();
    setHidden(true);
    homerow::setHeight(*this, 0);
    homerow::setHeight(*contentView(), 0);
    return 0;
}

double GoodsDetailCell4::setCellContent(const Goods& goods, int row, int merchant_count) {
    const OtherMerchat* shown = storeAt(goods, row, merchant_count);
    if (!shown) return showNoStore();
    const OtherMerchat& store = *shown;
    setHidden(false);
    const double W = storeRowWidth();

    // Kept as decimal text: the delegate receives it as a string on a tap.
    merchantId_ = homerow::decimal(store.merchant_id());
    telNumStr_ = store.tel();

    nameLabel_->setText(store.name());
    addressLabel_->setText(store.address());
    // Same height rowHeight works out, from the same text, font and width.
    homerow::setHeight(*addressLabel_, storeAddressHeight(store, W));

    // The icon line starts 8 below the address's bottom.
    const double iconY = addressLabel_->frame().maxY() + kStoreIconGap;
    locationImg_->setFrame(Rect(16, iconY, kStoreIconWidth, kStoreIconHeight));
    distanceLabel_->setText(distanceText(metresToStore(store)));
    // Only the distance label's y changes. Its x, width and height stay as the constructor set
    // them.
    Rect distance = distanceLabel_->frame();
    distance.origin.y = iconY;
    distanceLabel_->setFrame(distance);

    // The height rowHeight gives, so a row measured without a cell is as tall as the one shown.
    const double height = storeRowBottom(addressLabel_->frame().maxY());
    homerow::setHeight(*this, height);
    homerow::setHeight(*contentView(), height);
    // The store button covers the row left of the phone area, stopping 0.5 above the bottom line.
    merchantBtn_->setFrame(Rect(0, 0, W - 55, height - 0.5));
    sepLine_->setFrame(Rect(W - 52, 8, 1, height - 16));
    // height / 2 - 16 centres the 32-high phone button. In a 96 row its top is at 32.
    phoneBtn_->setFrame(Rect(W - 40, height / 2 - 16, kStorePhoneWidth, kStorePhoneHeight));
    bottomLine_->setFrame(Rect(0, height - 0.5, W, 0.5));
    return height;
}

void GoodsDetailCell4::goMerDetailsAction() {
    // The id set by the last fill goes out, empty after a fill with no store.
    if (auto d = delegate()) d->goMerDetailsAction(merchantId_);
}

void GoodsDetailCell4::ringUpAction() {
    // The number is the server's free text: it is escaped into the address, and one without a digit is not
    // dialled at all.
    const auto address = TelAddress::forNumber("tel:", telNumStr_);
    // No usable address means no web view is made and nothing is loaded.
    if (!address) {
        NorviMessage::alert("暂无电话号码哦~");
        return;
    }
    // One hidden web view is made on the first call and reused for later ones.
    if (!callWebView_) callWebView_ = std::make_shared<WebView>(Rect(0, 0, 0, 0));
    callWebView_->loadRequest(*address);
}

}  // namespace norvi
