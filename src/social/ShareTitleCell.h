#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "widgets/RichTextLabel.h"

namespace norvi {

class Button;
class Label;
class LoomImageButton;
class Share;
class ShareTitleCellDelegate;

// The share's first row: the author's avatar and name, time and source, the follow button and the share's
// text with its emoticons. setCellContent answers the row's height (the text capped at 206 points), so a
// row filled in measuring mode sizes the table's row without placing emoticon pictures.
class ShareTitleCell : public TableViewCell, public RichTextLabelDelegate {
public:
    static constexpr const char* kFollowTitle = "关注  ";
    static constexpr const char* kUnfollowTitle = "取消关注";

    explicit ShareTitleCell(std::string reuseIdentifier = "ShareTitleCell");
    std::string className() const override { return "ShareTitleCell"; }

    double setCellContent(const Share& share, bool olnyCellHeight);
    double getCellHeight() const { return frame().height(); }
    // The height of the row filled with the share, from its text and emoticons, without building a row.
    static double rowHeight(const Share& share);

    std::shared_ptr<ShareTitleCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ShareTitleCellDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<LoomImageButton>& user_avatar() const { return user_avatar_; }
    const std::shared_ptr<Label>& user_name() const { return user_name_; }
    const std::shared_ptr<Label>& time() const { return time_; }
    const std::shared_ptr<Label>& source() const { return source_; }
    const std::shared_ptr<Button>& gz_btn() const { return gz_btn_; }
    const std::shared_ptr<RichTextLabel>& lbl_content() const { return lbl_content_; }
    std::int64_t uid() const { return uid_; }
    std::int64_t share_id() const { return share_id_; }

    void onGzAction();
    void onGoUserAction();
    void drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) override;

private:
    std::shared_ptr<LoomImageButton> user_avatar_;
    std::shared_ptr<Label> user_name_;
    std::shared_ptr<Label> time_;
    std::shared_ptr<Label> source_;
    std::shared_ptr<Button> gz_btn_;
    std::shared_ptr<RichTextLabel> lbl_content_;
    std::int64_t uid_ = 0;
    std::int64_t share_id_ = 0;
    std::weak_ptr<ShareTitleCellDelegate> delegate_;
};

}  // namespace norvi
