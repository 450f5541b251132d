#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "social/Thumbs.h"
#include "widgets/PagedRows.h"
#include "widgets/YYWaterflowView.h"

namespace norvi {

class ImageView;
class View;

// The three-column waterfall of share thumbnails, page by page: the grid, its paged list of the replies'
// "item" lists (the reply's own page number counts, and its page 1 replaces the thumbnails), each cell as high
// as its thumbnail's proportion at the column width, the empty picture "img_empty.png" while the list is
// empty, and taps handed on with the whole list. The share feed puts its banner above it; the member album
// and liked shares use it alone.
//
// The screen owns it (shared: the grid holds it weakly), sends its read for page n, hands each list reply to
// thumbs().acceptPage and calls thumbs().requestEnded() after every reply or none.
class ThumbsWaterfall : public YYWaterflowViewDataSource,
                        public YYWaterflowViewDelegate,
                        public std::enable_shared_from_this<ThumbsWaterfall> {
public:
    // The list as loaded and the tapped index.
    using Tapped = std::function<void(const std::vector<Thumbs>& list, int index)>;

    ThumbsWaterfall(PagedList::RequestPage requestPage, Tapped tapped);
    ~ThumbsWaterfall() override;

    // Puts the grid at the frame on the host view, with its pull-down and pull-up and the empty picture
    // centred on the host. Call once; then thumbs().reload() asks for page 1.
    void build(View& host, const Rect& frame);

    PagedRows<Thumbs>& thumbs() { return thumbs_; }
    const PagedRows<Thumbs>& thumbs() const { return thumbs_; }
    const std::shared_ptr<YYWaterflowView>& waterflowView() const { return waterflowView_; }
    const std::shared_ptr<ImageView>& emptyPicture() const { return emptyPicture_; }

    std::uint64_t numberOfCellsInWaterflowView(YYWaterflowView&) override;
    std::shared_ptr<YYWaterflowViewCell> waterflowViewCellAtIndex(YYWaterflowView&, std::uint64_t index) override;
    std::optional<std::uint64_t> numberOfColumnsInWaterflowView(YYWaterflowView&) override { return 3; }
    // Column width x the thumbnail's height / its width, from 0 up to maxCellHeight().
    std::optional<double> waterflowViewHeightAtIndex(YYWaterflowView&, std::uint64_t index) override;

    // The tallest a thumbnail's cell gets, in screens of the main screen's height. A picture that tall cannot
    // be seen whole in any case, and so one absurd "height" (up to 2^31 from the server) can neither make the
    // grid a billion points tall nor push the rest of its column out of reach; a long picture still shows as a
    // long cell.
    static constexpr double kMaxCellScreens = 3;
    static double maxCellHeight();
    bool waterflowViewDidSelectAtIndex(YYWaterflowView&, std::uint64_t index) override;

private:
    PagedRows<Thumbs> thumbs_;
    Tapped tapped_;
    std::shared_ptr<YYWaterflowView> waterflowView_;
    std::shared_ptr<ImageView> emptyPicture_;
};

}  // namespace norvi
