#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class ImageListView;
class ImageView;
class Label;
class StatusCellDelegate;
class StatusCellFrame;

// One share in a timeline: avatar, name, time, the text with mentions in red, the own photo grid or the
// reposted block, and the like, comment and repost counts, each placed on the rectangles of its
// StatusCellFrame. Every fill sets every view's frame, text and visibility again, so a reused row keeps
// nothing of the share before. The avatar and the reposted block tell the delegate; the counts and grids take
// no taps.
class StatusCell : public TableViewCell {
public:
    static constexpr int kTextTag = 1;
    static constexpr int kRetweetedTextTag = 2;

    explicit StatusCell(std::string reuseIdentifier);
    std::string className() const override { return "StatusCell"; }

    const std::shared_ptr<StatusCellFrame>& statusCellFrame() const { return frame_; }
    // Places and fills the row. The shown texts (without emoticon codes) are written back into the shares.
    void setStatusCellFrame(std::shared_ptr<StatusCellFrame> frame);

    std::shared_ptr<StatusCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<StatusCellDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<Button>& iconButton() const { return iconButton_; }
    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
    const std::shared_ptr<ImageListView>& imageList() const { return imageList_; }
    const std::shared_ptr<ImageView>& retweeted() const { return retweeted_; }
    const std::shared_ptr<Button>& retweetedButton() const { return retweetedButton_; }
    const std::shared_ptr<Label>& retweetedTextLabel() const { return retweetedTextLabel_; }
    const std::shared_ptr<ImageListView>& retweetedImageList() const { return retweetedImageList_; }
    const std::shared_ptr<Label>& collectLabel() const { return collectLabel_; }
    const std::shared_ptr<Label>& commentLabel() const { return commentLabel_; }
    const std::shared_ptr<Label>& relayLabel() const { return relayLabel_; }

private:
    void iconTapped();
    void retweetedTapped();

    std::shared_ptr<StatusCellFrame> frame_;
    std::weak_ptr<StatusCellDelegate> delegate_;
    std::shared_ptr<ImageView> iconView_;
    std::shared_ptr<Button> iconButton_;
    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<Label> timeLabel_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<ImageListView> imageList_;
    std::shared_ptr<ImageView> retweeted_;
    std::shared_ptr<Button> retweetedButton_;
    std::shared_ptr<Label> retweetedTextLabel_;
    std::shared_ptr<ImageListView> retweetedImageList_;
    std::shared_ptr<Label> collectLabel_;
    std::shared_ptr<Label> commentLabel_;
    std::shared_ptr<Label> relayLabel_;
};

}  // namespace norvi
