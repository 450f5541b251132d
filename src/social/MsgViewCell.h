#pragma once

#include <memory>
#include <string>
#include <vector>

#include "social/MsgRow.h"

namespace norvi {

class Label;
class LoomImageButton;
class View;

// One message of a conversation: the sender's avatar and name, the time and the text (emoticons inline). The
// row is 60 points high and grows to fit a longer text; it never shrinks below that.
class MsgViewCell : public MsgRow, public RichTextLabelDelegate {
public:
    static constexpr const char* kReuseId = "MsgViewCellIdentifier";
    static constexpr double kHeight = 60;

    explicit MsgViewCell(std::string reuseIdentifier = kReuseId);
    std::string className() const override { return "MsgViewCell"; }

    double setCellContent(const Msg& msg, bool olnyCellHeight) override;
    // The height of a fresh row filled with the Msg (at least kHeight), without building a row.
    static double rowHeight(const Msg& msg);
    void drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) override;

    const std::shared_ptr<Label>& title() const { return title_; }
    const std::shared_ptr<Label>& time() const { return time_; }
    const std::shared_ptr<RichTextLabel>& lbl_content() const { return lbl_content_; }
    const std::shared_ptr<LoomImageButton>& user_avatar() const { return user_avatar_; }
    const std::shared_ptr<View>& img_line() const { return img_line_; }

private:
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> time_;
    std::shared_ptr<RichTextLabel> lbl_content_;
    std::shared_ptr<LoomImageButton> user_avatar_;
    std::shared_ptr<View> img_line_;
};

}  // namespace norvi
