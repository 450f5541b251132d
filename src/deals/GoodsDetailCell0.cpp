/*
 * Builds the goods detail's first row: a gallery as wide as the screen, with the price bar placed
 * directly below it. The constructor places the bar at the gallery's height before any gallery
 * exists. setCellContent must run only once the row is owned by a shared_ptr, because it and
 * showGallery pass shared_from_this() to the bar and the carousel as their delegate. Each fill
 * replaces the earlier gallery view. Taps on the bar come back through buyGoods, which passes them
 * on to the row's weakly held delegate.
 */
#include "deals/GoodsDetailCell0.h"

#include <vector>

#include "deals/Goods.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/LoomImageView.h"

namespace norvi {

namespace {

std::shared_ptr<LoomImageView> galleryPicture(const Rect& frame, const std::string& address) {
    auto picture = std::make_shared<LoomImageView>(Image::named("nopic.png"));
    picture->setFrame(frame);
    picture->setImageURL(address);
    return picture;
}

}  // namespace

GoodsDetailCell0::GoodsDetailCell0(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    const double w = Screen::main().bounds().width();
    // The bar's top equals the gallery's height: on a 375-point screen it starts at 0.607 × 375 ≈
    // 227.6.
    buyBottomView_ = std::make_shared<SuspensionBuyView>(Rect(0, kGalleryRatio * w, w, SuspensionBuyView::kHeight));
    contentView()->addSubview(buyBottomView_);
}

void GoodsDetailCell0::setCellContent(const Goods& goods, const std::string& currPri, const std::string& oriPri) {
    // The row is shared by now: the bar can name it as its delegate.
    buyBottomView_->setDelegate(std::dynamic_pointer_cast<SuspensionBuyViewDelegate>(shared_from_this()));
    showGallery(goods);

    // When buy_type is 1, a price of "99" shows as "99积分", and the regular price label and its
    // line view are hidden.
    const bool score = goods.buy_type() == 1;
    buyBottomView_->currPriLabel()->setText(score ? currPri + "积分" : "￥" + currPri);
    buyBottomView_->oriPriLabel()->setHidden(score);
    buyBottomView_->oriPricelineView()->setHidden(score);
    if (!score) buyBottomView_->oriPriLabel()->setText("￥" + oriPri);
    buyBottomView_->setMyFrame();
}

void GoodsDetailCell0::showGallery(const Goods& goods) {
    // Takes the earlier fill's gallery off the row, so refills do not stack galleries on top of
    // each other.
    if (galleryView_) galleryView_->removeFromSuperview();
    const double w = Screen::main().bounds().width();
    const Rect frame(0, 0, w, kGalleryRatio * w);
    const auto& addresses = goods.gallery();
    if (addresses.size() >= 2) {
        std::vector<std::shared_ptr<View>> pages;
        pages.reserve(addresses.size());
        for (const auto& address : addresses) pages.push_back(galleryPicture(frame, address));
        auto carousel = CarouflowView2::carouflowViewWithFrame(frame, pages);
        carousel->setPageControlAliment(0);
        carousel->setPageControlDotSize(Size(4, 4));
        carousel->setAutoScrollTimeInterval(10);
        carousel->setDelegate(std::dynamic_pointer_cast<CarouflowView2Delegate>(shared_from_this()));
        galleryView_ = carousel;
    } else {
        // With exactly one address that picture is shown; with none, the goods' main image is used
        // instead.
        galleryView_ = galleryPicture(frame, addresses.empty() ? goods.image() : addresses.front());
    }
    contentView()->addSubview(galleryView_);
}

void GoodsDetailCell0::setPriceFormat(const std::string& text) { buyBottomView_->currPriLabel()->setText(text); }

void GoodsDetailCell0::buyGoods() {
    // Because the delegate is held weakly, a tap does nothing once the delegate has been released.
    if (auto d = delegate()) d->buyAction();
}

}  // namespace norvi
