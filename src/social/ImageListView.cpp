/*
 * Lays out up to nine reused photo views from ShareItems; imageListSizeWithCount gives the
 * matching size so a row can be measured before setImageUrls runs, and both use the same column
 * rule.
 */
#include "social/ImageListView.h"

#include "social/ImageItemView.h"
#include "social/ShareItem.h"

namespace norvi {

namespace {

constexpr double kSingle = 100;
constexpr double kPhoto = 60;
constexpr double kStep = 70;

int columnsFor(int count) { return count == 4 ? 2 : 3; }

}  // namespace

ImageListView::ImageListView() {
    setUserInteractionEnabled(false);
    for (auto& item : items_) {
        item = std::make_shared<ImageItemView>();
        item->setHidden(true);
        addSubview(item);
    }
}

Size ImageListView::imageListSizeWithCount(int count) {
    if (count == 1) return {kSingle, kSingle};
    const int columns = columnsFor(count);
    // Rows round up: 5 photos in 3 columns take 2 rows, 2 × 70 - 10 = 130 high; 4 photos in 2
    // columns also take 2 rows.
    const int rows = (count + columns - 1) / columns;
    // Four photos take only two columns, yet the grid is as wide as three.
    return {count > 2 ? 200.0 : 130.0, rows * kStep - 10};
}

void ImageListView::setImageUrls(const std::vector<ShareItem>& photos) {
    imageUrls_ = photos;
    const int count = static_cast<int>(photos.size());
    const int columns = columnsFor(count);
    // Views past the photo count are hidden, not removed; photos past nine stay in imageUrls_ but
    // get no view.
    for (int i = 0; i < kMaxShown; ++i) {
        auto& item = items_[static_cast<std::size_t>(i)];
        if (i >= count) {
            item->setHidden(true);
            continue;
        }
        item->setHidden(false);
        item->setUrl(photos[static_cast<std::size_t>(i)].small_img());
        if (count == 1) {
            item->setFrame(Rect(0, 0, kSingle, kSingle));
            item->setContentMode(ContentMode::ScaleAspectFit);
            item->setClipsToBounds(false);
        } else {
            // With 4 photos (2 columns) index 3 lands at (70, 70); with 5 photos (3 columns) it
            // lands at (0, 70).
            item->setFrame(Rect((i % columns) * kStep, (i / columns) * kStep, kPhoto, kPhoto));
            item->setContentMode(ContentMode::ScaleAspectFill);
            item->setClipsToBounds(true);
        }
    }
}

}  // namespace norvi
