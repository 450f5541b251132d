#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "widgets/RichTextLabel.h"

namespace norvi {

class Label;
class LoomImageButton;
class UComment;
class UCommentCellDelegate;

// One comment on the member's shares: the commenter's avatar, name and time, the comment (bold 13 points,
// topics and mentions red, emoticons inline) and under it the commented share's text after "回复我的微博：".
// setCellContent answers the row's height (each text capped at 206 points); in measuring mode it loads no
// avatar and places no emoticon pictures.
class UCommentCell : public TableViewCell, public RichTextLabelDelegate {
public:
    static constexpr const char* kSharePrefix = "回复我的微博：";

    explicit UCommentCell(std::string reuseIdentifier = "UCommentCellIdentifier");
    std::string className() const override { return "UCommentCell"; }

    double setCellContent(const UComment& comment, bool olnyCellHeight);

    std::shared_ptr<UCommentCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UCommentCellDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<Label>& time() const { return time_; }
    const std::shared_ptr<Label>& user_name() const { return user_name_; }
    const std::shared_ptr<LoomImageButton>& user_avatar() const { return user_avatar_; }
    const std::shared_ptr<RichTextLabel>& lbl_content() const { return lbl_content_; }
    const std::shared_ptr<RichTextLabel>& lbl_scontent() const { return lbl_scontent_; }
    std::int64_t uid() const { return uid_; }

    void onGoUserAction();
    void drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) override;

private:
    std::shared_ptr<Label> time_;
    std::shared_ptr<Label> user_name_;
    std::shared_ptr<LoomImageButton> user_avatar_;
    std::shared_ptr<RichTextLabel> lbl_content_;
    std::shared_ptr<RichTextLabel> lbl_scontent_;
    std::int64_t uid_ = 0;
    std::weak_ptr<UCommentCellDelegate> delegate_;
};

}  // namespace norvi
