/*
 * Builds the composer's photo grid one row at a time, three slots per row, as the table asks.
 * Counting rows also reports the grid's new height to its owner. Each row is a fresh cell that
 * shows only the photos that have arrived.
 */
#include "social/CommentPhotoGrid.h"

#include "social/CommentImageCell.h"
#include "social/CommentPhotos.h"

namespace norvi {

CommentPhotoGrid::CommentPhotoGrid(const CommentPhotos& photos, std::weak_ptr<CommentImageDelegate> delegate,
                                   Resized resized)
    : photos_(photos), delegate_(std::move(delegate)), resized_(std::move(resized)) {}

// Room for the photos plus one add slot, in rows of three, at most 3 rows: 2 photos make 3 slots
// and 1 row, 3 photos make 4 slots and 2 rows, 6 photos make 7 slots and 3 rows.
int CommentPhotoGrid::rowsFor(std::size_t photoCount) {
    if (photoCount <= 2) return 1;
    if (photoCount <= 5) return 2;
    return 3;
}

int CommentPhotoGrid::numberOfRowsInSection(TableView&, int) {
    const int rows = rowsFor(photos_.count());
    if (resized_) resized_(rows * CommentImageCell::kHeight);
    return rows;
}

std::shared_ptr<TableViewCell> CommentPhotoGrid::cellForRowAtIndexPath(TableView&, const IndexPath& ip) {
    auto cell = std::make_shared<CommentImageCell>();
    cell->setDelegate(delegate_);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // For example, row 1 covers photos 3 to 5, and with 4 photos only index 3 is set. A photo that
    // has not arrived leaves its slot empty.
    const std::size_t first = static_cast<std::size_t>(ip.row) * 3;
    for (std::size_t i = first; i < first + 3 && i < photos_.count(); ++i) {
        const auto& photo = photos_.at(i);
        if (photo.arrived) cell->setAsset(photo.image, static_cast<std::int32_t>(i));
    }
    return cell;
}

std::optional<double> CommentPhotoGrid::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    return CommentImageCell::kHeight;
}

}  // namespace norvi
