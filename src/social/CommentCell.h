#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "widgets/RichTextLabel.h"

namespace norvi {

class CommentCellDelegate;
class Comment;
class Label;
class LoomImageButton;

// One reply on a share: the author's avatar, name and time and the reply's text (bold 13 points in blue-grey,
// topics and mentions red, emoticons inline), over a thin separator. setCellContent answers the row's height
// (the text capped at 206 points); in measuring mode it loads no avatar and places no emoticon pictures.
// rowHeight gives that height from the reply alone, without a row (CommentRowHeight).
class CommentCell : public TableViewCell, public RichTextLabelDelegate {
public:
    explicit CommentCell(std::string reuseIdentifier = "CommentCell");
    std::string className() const override { return "CommentCell"; }

    double setCellContent(const Comment& comment, bool olnyCellHeight);
    // The height of the row filled with the reply, from its text and emoticons, without building a row.
    static double rowHeight(const Comment& comment);
    double getCellHeight() const { return frame().height(); }

    std::shared_ptr<CommentCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CommentCellDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<LoomImageButton>& user_avatar() const { return user_avatar_; }
    const std::shared_ptr<Label>& user_name() const { return user_name_; }
    const std::shared_ptr<Label>& time() const { return time_; }
    const std::shared_ptr<RichTextLabel>& lbl_content() const { return lbl_content_; }
    const std::shared_ptr<View>& line() const { return line_; }
    std::int64_t uid() const { return uid_; }

    void onGoUserAction();
    void drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) override;

private:
    std::shared_ptr<LoomImageButton> user_avatar_;
    std::shared_ptr<Label> user_name_;
    std::shared_ptr<Label> time_;
    std::shared_ptr<RichTextLabel> lbl_content_;
    std::shared_ptr<View> line_;
    std::int64_t uid_ = 0;
    std::weak_ptr<CommentCellDelegate> delegate_;
};

}  // namespace norvi
