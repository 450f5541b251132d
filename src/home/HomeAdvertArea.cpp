#include "home/HomeAdvertArea.h"

#include <algorithm>

#include "core/Advs.h"
#include "platform/graphics/Image.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/CarouflowView3.h"
#include "widgets/LoomImageView.h"

namespace norvi {

HomeAdvertArea::HomeAdvertArea() = default;
HomeAdvertArea::~HomeAdvertArea() = default;

void HomeAdvertArea::load(double screenWidth, std::weak_ptr<LoomImageViewDelegate> pictures,
                          std::weak_ptr<CarouflowView3Delegate> taps) {
    pictures_ = std::move(pictures);
    taps_ = std::move(taps);
    advImageView_ = makeAdvertView(screenWidth, advMaxHeight_);
}

std::shared_ptr<LoomImageView> HomeAdvertArea::makeAdvertView(double width, double height) const {
    auto view = std::make_shared<LoomImageView>(Image::named("nopic.png"), pictures_);
    view->setFrame(Rect(0, 0, width, height));
    view->setHasBorder(false);
    return view;
}

void HomeAdvertArea::setAdverts(std::vector<std::shared_ptr<Advs>> adverts, double screenWidth, double areaWidth) {
    advsList_ = std::move(adverts);
    advImgUrlArray_ = advsList_;
    advImgArray_.clear();
    buildAdvertViews(screenWidth, areaWidth);
}

void HomeAdvertArea::buildAdvertViews(double screenWidth, double areaWidth) {
    const std::size_t count = advsList_.size();
    // Without adverts the area keeps its height and what it shows; taps on it find no advert.
    if (count == 0) return;
    // A new set of pictures is measured from scratch, so the area may grow or shrink to fit it.
    maxHValue_ = 0;
    indexTag_ = 0;
    measuredAdverts_.clear();
    if (count == 1) {
        advAreaView_ = advImageView_;
        if (advImageView_) advImageView_->setImageURL(advsList_.front()->img());
        return;
    }
    const double w = screenWidth;
    if (!carouflowView_ && advMaxHeight_ == 0) advMaxHeight_ = static_cast<float>(0.318 * w);
    std::vector<std::shared_ptr<View>> pages;
    for (std::size_t i = 0; i < count; ++i) {
        advImgArray_.push_back(makeAdvertView(w, advMaxHeight_));
        pages.push_back(advImgArray_.back());
    }
    if (!carouflowView_) {
        carouflowView_ = CarouflowView3::carouflowViewWithFrame(Rect(0, 0, areaWidth, advMaxHeight_), pages);
        carouflowView_->setPageControlAliment(0);
        carouflowView_->setDelegate(taps_);
        carouflowView_->setPageControlDotSize(Size(4, 4));
    } else {
        // The carousel shows the pictures of this reply, so a tap opens the advert that is shown. The
        // earlier pages leave the strip's cells, where they would linger under the new ones.
        for (const auto& old : carouflowView_->imagesGroup()) old->removeFromSuperview();
        carouflowView_->setImagesGroup(pages);
    }
    advAreaView_ = carouflowView_;
    // Pictures in the cache report at once, so every view is in place before the first one loads.
    for (std::size_t i = 0; i < count; ++i) advImgArray_[i]->setImageURL(advsList_[i]->img());
}

bool HomeAdvertArea::imageLoaded(LoomImageView& view, double screenWidth) {
    const bool current = advImgArray_.empty() ? &view == advImageView_.get() && advsList_.size() == 1
                                              : std::any_of(advImgArray_.begin(), advImgArray_.end(),
                                                            [&](const auto& v) { return v.get() == &view; });
    // A view of an earlier reply, or one that has reported already, does not count.
    if (!current || std::find(measuredAdverts_.begin(), measuredAdverts_.end(), &view) != measuredAdverts_.end())
        return false;
    const auto image = view.image();
    if (!image || !(image->size().width > 0) || !(image->size().height > 0)) return false;
    measuredAdverts_.push_back(&view);
    const float h = static_cast<float>(screenWidth * (image->size().height / image->size().width));
    if (h > maxHValue_) maxHValue_ = h;
    const Rect frame = view.frame();
    view.setFrame(Rect(frame.x(), frame.y(), frame.width(), maxHValue_));
    ++indexTag_;
    if (static_cast<std::size_t>(indexTag_) != advImgUrlArray_.size()) return false;
    // All pictures are in: every page takes the tallest height, so the pages line up.
    for (const auto& page : advImgArray_) {
        const Rect f = page->frame();
        page->setFrame(Rect(f.x(), f.y(), f.width(), maxHValue_));
    }
    if (maxHValue_ == advMaxHeight_) return false;
    advMaxHeight_ = maxHValue_;
    if (carouflowView_) {
        const Rect f = carouflowView_->frame();
        carouflowView_->setFrame(Rect(f.x(), f.y(), f.width(), advMaxHeight_));
    }
    // The next set of pictures is counted from nothing.
    indexTag_ = 0;
    return true;
}

void HomeAdvertArea::fillCell(TableViewCell& cell) {
    if (!advAreaView_) return;
    const auto& content = cell.contentView();
    if (advAreaView_->superview() != content) {
        for (const auto& old : std::vector<std::shared_ptr<View>>(content->subviews())) old->removeFromSuperview();
        advAreaView_->removeFromSuperview();
        content->addSubview(advAreaView_);
    }
    if (advAreaView_ == carouflowView_) carouflowView_->setAutoScrollTimeInterval(4.0);
}

const Advs* HomeAdvertArea::advertAt(std::int64_t index) const {
    if (index < 0 || static_cast<std::uint64_t>(index) >= advsList_.size()) return nullptr;
    return advsList_[static_cast<std::size_t>(index)].get();
}

}  // namespace norvi
