#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "social/CommentListCellDelegate.h"
#include "social/CommentThumbnails.h"

namespace norvi {

class Control;
class GoodsComment;
class Label;
class RatingView;
class View;

// A photo tap on the member's own comment: the row and the photo index as decimal texts, as the comment list's
// rows tell them.
using MyCommentCellDelegate = CommentListCellDelegate;

// A row of the member's own comments: the commented item's name, the text and the time with the stars, the
// photos as the comment list lays them out, then the merchant's reply ("[掌柜回复]…") in a grey box, only
// when there is one. setCellContent answers the row's height, so a separate cell filled with the same comment
// measures a row.
class MyCommentCell : public TableViewCell {
public:
    explicit MyCommentCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "MyCommentCell"; }

    double setCellContent(const GoodsComment& comment, std::int32_t row);

    std::shared_ptr<MyCommentCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MyCommentCellDelegate> d) { delegate_ = std::move(d); }

    const std::string& rowText() const { return rowText_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<RatingView>& ratingView() const { return ratingView_; }
    const std::shared_ptr<Label>& replyLabel() const { return replyLabel_; }
    const std::shared_ptr<View>& lineView() const { return lineView_; }
    const CommentThumbnails& thumbnails() const { return thumbnails_; }

private:
    void clickImageAction(Control& button);

    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<Label> contentLabel_;
    std::shared_ptr<Label> timeLabel_;
    std::shared_ptr<RatingView> ratingView_;
    std::shared_ptr<Label> replyLabel_;
    std::shared_ptr<View> lineView_;
    CommentThumbnails thumbnails_;
    std::string rowText_;
    std::weak_ptr<MyCommentCellDelegate> delegate_;
};

}  // namespace norvi
