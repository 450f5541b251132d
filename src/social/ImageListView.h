#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Size.h"
#include "platform/ui/View.h"

namespace norvi {

class ImageItemView;
class ShareItem;

// The photo grid of a timeline row: one photo 100 points square and fitted whole; two or more as 60-point
// squares at 70-point steps, two columns for exactly four and three otherwise; at most nine shown. It always
// owns its nine photo views and only shows or hides them, and takes no touches.
class ImageListView : public View {
public:
    static constexpr int kMaxShown = 9;

    ImageListView();
    std::string className() const override { return "ImageListView"; }

    // The grid's size for that many photos (for all of them, even beyond the nine shown).
    static Size imageListSizeWithCount(int count);

    const std::vector<ShareItem>& imageUrls() const { return imageUrls_; }
    void setImageUrls(const std::vector<ShareItem>& photos);
    const std::array<std::shared_ptr<ImageItemView>, kMaxShown>& items() const { return items_; }

private:
    std::vector<ShareItem> imageUrls_;
    std::array<std::shared_ptr<ImageItemView>, kMaxShown> items_;
};

}  // namespace norvi
