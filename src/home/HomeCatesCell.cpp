/*
 * Fills the category row from a list of adverts. setCellContent clears the views of any earlier
 * fill, then createBtn lays tiles out four across in pages of eight, and the separator line is
 * moved below the page height or removed for an empty list. A single page goes straight into the
 * content view, and several go into a CarouflowView2. The cell is the delegate of every tile and
 * of the carousel, and it passes a tile's index on to its own delegate as decimal text.
 */
#include "home/HomeCatesCell.h"

#include <algorithm>

#include "core/Advs.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/LoomImageView.h"

namespace norvi {

namespace {

constexpr double kRowOverlap = 0.07;  // consecutive tile rows overlap by 7 % of a tile
// Tolerance for the row-end test, so a fractional quarter width still ends a row at the fourth
// tile.
constexpr double kEpsilon = 1e-9;

}  // namespace

HomeCatesCell::HomeCatesCell(Style style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(Color::clear());
    lineView_ = homerow::makeLine(Rect(0, 0, Screen::main().bounds().width(), 0.5));
    contentView()->addSubview(lineView_);
}

void HomeCatesCell::setCellContent(const std::vector<std::shared_ptr<Advs>>& list) {
    if (singlePage_) singlePage_->removeFromSuperview();
    if (carousel_) carousel_->removeFromSuperview();
    for (auto& page : cateArray_) page->removeFromSuperview();
    singlePage_.reset();
    carousel_.reset();
    cateArray_.clear();

    createBtn(list);

    const double t = HomeCateView::side();
    const std::size_t n = list.size();
    if (n == 0) {
        lineView_->removeFromSuperview();
        return;
    }
    // A row emptied by an earlier fill gets its line back.
    if (!lineView_->superviewPointer()) contentView()->addSubview(lineView_);
    Rect line = lineView_->frame();
    // Four tiles or fewer make one row t high, and more make 2t. For example, 5 tiles on a
    // 320-wide screen put the line at 160.5.
    line.origin.y = (n > kTilesPerRow ? 2 * t : t) + 0.5;
    lineView_->setFrame(line);
}

void HomeCatesCell::createBtn(const std::vector<std::shared_ptr<Advs>>& list) {
    const double W = Screen::main().bounds().width();
    const double t = HomeCateView::side();
    const std::size_t n = list.size();
    if (n == 0) return;
    const std::size_t pageCount = (n + kTilesPerPage - 1) / kTilesPerPage;
    const double pageHeight = n > kTilesPerRow ? 2 * t : t;
    // Tiles and carousel take weak delegates, which need the cell's shared owner. The aliasing
    // constructor shares that ownership while pointing at the delegate base. A cell not held by a
    // shared_ptr gives them none, so their taps reach nothing.
    auto self = std::dynamic_pointer_cast<HomeCatesCell>(weak_from_this().lock());
    std::weak_ptr<HomeCateViewDelegate> tileDelegate;
    if (self) tileDelegate = std::shared_ptr<HomeCateViewDelegate>(self, static_cast<HomeCateViewDelegate*>(this));

    std::vector<std::shared_ptr<View>> pages;
    for (std::size_t p = 0; p < pageCount; ++p) {
        auto page = std::make_shared<View>(Rect(0, 0, W, pageHeight));
        page->setBackgroundColor(Color::white());
        double x = 0, y = 0;
        const std::size_t end = std::min(n, (p + 1) * kTilesPerPage);
        // j runs over the whole list, so the first tile of the second page carries index 8.
        for (std::size_t j = p * kTilesPerPage; j < end; ++j) {
            auto tile = std::make_shared<HomeCateView>(Rect(x, y, t, t));
            tile->setDelegate(tileDelegate);
            tile->setIndexTag(static_cast<std::int32_t>(j));
            if (const auto& item = list[j]) {
                tile->txtLabel()->setText(homerow::text(item->name()));
                tile->imgView()->setImageURL(item->img());
            }
            page->addSubview(tile);
            if (j + 1 == n) break;
            // After the fourth tile, x + t reaches W, so the next tile starts a new row raised by
            // 7% of a tile; for example, t = 80 puts the second row at y 74.4.
            if (x + t >= W - kEpsilon) {
                x = 0;
                y += t - kRowOverlap * t;
            } else {
                x += t;
            }
        }
        pages.push_back(page);
    }

    if (pages.size() == 1) {
        singlePage_ = pages.front();
        contentView()->addSubview(singlePage_);
        return;
    }
    cateArray_ = pages;
    // Only lists of more than eight reach this point, so every page is 2t high, like the carousel.
    carousel_ = CarouflowView2::carouflowViewWithFrame(Rect(0, 0, W, 2 * t), cateArray_);
    if (self)
        carousel_->setDelegate(
            std::shared_ptr<CarouflowView2Delegate>(self, static_cast<CarouflowView2Delegate*>(this)));
    carousel_->setPageControlDotSize(Size(4, 4));
    // Kept only: this carousel never turns its pages by itself.
    carousel_->setAutoScrollTimeInterval(10.0);
    carousel_->setDotColor(homerow::accentColor());
    carousel_->setPageControlAliment(1);
    contentView()->addSubview(carousel_);
}

void HomeCatesCell::cateBtn(std::int32_t index) {
    // For example, index 11 is passed on as "11".
    if (auto d = delegate()) d->catesOnClickAtion(homerow::decimal(index));
}

}  // namespace norvi
