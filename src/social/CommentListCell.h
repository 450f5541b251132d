#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "social/CommentThumbnails.h"

namespace norvi {

class Button;
class Control;
class CommentListCellDelegate;
class GoodsComment;
class ImageView;
class Label;
class RatingView;
class View;

// The row of one rated comment: the writer's name, the time, the stars, the text wrapped to any number of lines
// and a thumbnail per photo, five to a line on a 320-point screen. Its height follows the text and the photos:
// rowHeight works it out from the comment alone, and setCellContent lays the row out to the same height. A tap
// on a thumbnail tells the delegate the row and the photo.
class CommentListCell : public TableViewCell {
public:
    explicit CommentListCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "CommentListCell"; }

    // Fills and lays out the row for the comment at the row number (kept for thumbnail taps) and answers the
    // row's height. A cell filled again shows only the new comment's photos.
    double setCellContent(const GoodsComment& comment, std::uint64_t row);
    // The height of the row filled with the comment, from its text and photo count, without building a row.
    static double rowHeight(const GoodsComment& comment);

    std::shared_ptr<CommentListCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CommentListCellDelegate> d) { delegate_ = std::move(d); }

    // The row number as the delegate is told it ("%lu").
    const std::string& rowText() const { return rowText_; }
    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<RatingView>& ratingView() const { return ratingView_; }
    const std::shared_ptr<Label>& contentLabel() const { return contentLabel_; }
    // Thumbnail i and the transparent button over it (tag i) that takes its taps.
    const std::vector<std::shared_ptr<ImageView>>& photoViews() const { return thumbnails_.views(); }
    const std::vector<std::shared_ptr<Button>>& photoButtons() const { return thumbnails_.buttons(); }
    const std::shared_ptr<View>& lineView() const { return lineView_; }

private:
    void clickImageAction(Control& button);
    // Lays out one thumbnail per address below `top` and answers the bottom of the last line of them.
    double placePhotos(const std::vector<std::string>& addresses, double top);

    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<Label> timeLabel_;
    std::shared_ptr<RatingView> ratingView_;
    std::shared_ptr<Label> contentLabel_;
    CommentThumbnails thumbnails_;
    std::shared_ptr<View> lineView_;
    std::string rowText_;
    std::weak_ptr<CommentListCellDelegate> delegate_;
};

}  // namespace norvi
