#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace norvi {

class CommentImageDelegate;
class CommentPhotos;

// The composer's photo grid: rows of three slots (CommentImageCell) over the chosen photos, row r showing photos
// 3r to 3r + 2 that have arrived, so the slot after the last photo is the add slot. 1 row for up to 2 photos, 2
// for up to 5, 3 for more: nine photos fill three rows and leave no add slot. Each time the table asks for its
// rows the grid tells `resized` its height (rows x 100). Rows are made fresh on every display.
class CommentPhotoGrid : public TableViewDataSource, public TableViewDelegate {
public:
    using Resized = std::function<void(double height)>;

    CommentPhotoGrid(const CommentPhotos& photos, std::weak_ptr<CommentImageDelegate> delegate, Resized resized);

    static int rowsFor(std::size_t photoCount);

    int numberOfRowsInSection(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath& ip) override;
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath&) override;

private:
    const CommentPhotos& photos_;
    std::weak_ptr<CommentImageDelegate> delegate_;
    Resized resized_;
};

}  // namespace norvi
