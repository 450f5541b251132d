/*
 * Drives a three-column waterfall grid of share thumbnails from a paged list. The constructor sets
 * how replies are read and numbered. build makes the grid and the empty picture and attaches the
 * list to them. The grid then calls back into this object as data source and delegate for counts,
 * cells, heights and taps. The grid holds this object only weakly, so build must run once the
 * object is owned by a shared_ptr; otherwise weak_from_this yields an empty pointer.
 */
#include "social/ThumbsWaterfall.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/ReadList.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "social/WaterCell.h"

namespace norvi {

ThumbsWaterfall::ThumbsWaterfall(PagedList::RequestPage requestPage, Tapped tapped)
    : thumbs_(std::move(requestPage), [](const nlohmann::json& reply) { return readList<Thumbs>(reply, "item"); }),
      tapped_(std::move(tapped)) {
    thumbs_.setPageNumber(PagedList::PageNumber::FromReply);
    thumbs_.setReplace(PagedList::Replace::ReplyPageOne);
}

ThumbsWaterfall::~ThumbsWaterfall() = default;

void ThumbsWaterfall::build(View& host, const Rect& frame) {
    waterflowView_ = std::make_shared<YYWaterflowView>(frame);
    waterflowView_->setDadaSource(weak_from_this());
    waterflowView_->setDelegate(weak_from_this());
    waterflowView_->setAlwaysBounceVertical(true);
    waterflowView_->setContentSize(Size(frame.width(), 5800));
    host.addSubview(waterflowView_);

    auto picture = Image::named("img_empty.png");
    emptyPicture_ = std::make_shared<ImageView>(Rect(Point(), picture ? picture->size() : Size(120, 120)));
    emptyPicture_->setImage(picture);
    emptyPicture_->setCenter(Point(host.bounds().width() / 2, host.bounds().height() / 2));
    emptyPicture_->setHidden(true);
    host.addSubview(emptyPicture_);

    // The reload callback captures the grid weakly, so the list's own callback does not keep the
    // grid alive; once the grid is gone, a reload does nothing.
    const std::weak_ptr<YYWaterflowView> grid = waterflowView_;
    thumbs_.attach(
        waterflowView_,
        [grid] {
            if (auto view = grid.lock()) view->reloadData();
        },
        emptyPicture_, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
}

std::uint64_t ThumbsWaterfall::numberOfCellsInWaterflowView(YYWaterflowView&) { return thumbs_.rowCount(); }

std::shared_ptr<YYWaterflowViewCell> ThumbsWaterfall::waterflowViewCellAtIndex(YYWaterflowView& grid,
                                                                               std::uint64_t index) {
    auto cell = WaterCell::cellWithwaterflowView(grid);
    if (const Thumbs* thumbs = thumbs_.row(static_cast<int>(index))) cell->setThumbs(*thumbs);
    return cell;
}

double ThumbsWaterfall::maxCellHeight() { return kMaxCellScreens * Screen::main().bounds().height(); }

std::optional<double> ThumbsWaterfall::waterflowViewHeightAtIndex(YYWaterflowView& grid, std::uint64_t index) {
    const Thumbs* thumbs = thumbs_.row(static_cast<int>(index));
    // A row outside the list gets height 0 rather than no value.
    if (!thumbs) return 0.0;
    // Example: a server height of 301 is stored as 150, so the size is (100, 150); at a column
    // width of 104 the cell is 104 x 150 / 100 = 156 points high.
    const Size size = thumbs->size();
    // A height below 0 reads as 0, so a cell never ends above its own top and its column's next cells stay
    // below it; an absurd one is bounded (see kMaxCellScreens).
    return std::clamp(grid.cellWidth() * size.height / size.width, 0.0, maxCellHeight());
}

bool ThumbsWaterfall::waterflowViewDidSelectAtIndex(YYWaterflowView&, std::uint64_t index) {
    // An index past the list never reaches tapped_, but it still answers true like the other
    // paths.
    if (index >= thumbs_.rowCount()) return true;
    if (tapped_) {
        // The list handed on is a copy: a reply that lands while the tap is handled cannot change it.
        const std::vector<Thumbs> list = thumbs_.rows();
        tapped_(list, static_cast<int>(index));
    }
    return true;
}

}  // namespace norvi
