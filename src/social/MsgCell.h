#pragma once

#include <memory>
#include <string>
#include <vector>

#include "social/MsgRow.h"

namespace norvi {

class Label;
class LoomImageButton;
class View;

// A conversation in the mailbox: "A 对 B 说：" with each name red unless it is "我", the message count, the
// avatar, the last message's text (emoticons inline) and the time below it. Its height follows the text.
class MsgCell : public MsgRow, public RichTextLabelDelegate {
public:
    static constexpr const char* kReuseId = "MsgCellIdentifier";

    explicit MsgCell(std::string reuseIdentifier = kReuseId);
    std::string className() const override { return "MsgCell"; }

    double setCellContent(const Msg& msg, bool olnyCellHeight) override;
    // The height of the row filled with the Msg, from its text and emoticons, without building a row.
    static double rowHeight(const Msg& msg);
    void drawImages(RichTextLabel& label, const std::vector<MarkupImage>& images) override;

    const std::shared_ptr<RichTextLabel>& title() const { return title_; }
    const std::shared_ptr<RichTextLabel>& lbl_content() const { return lbl_content_; }
    const std::shared_ptr<Label>& msg_count() const { return msg_count_; }
    const std::shared_ptr<Label>& time() const { return time_; }
    const std::shared_ptr<LoomImageButton>& user_avatar() const { return user_avatar_; }
    const std::shared_ptr<View>& img_line() const { return img_line_; }

private:
    std::shared_ptr<RichTextLabel> title_;
    std::shared_ptr<RichTextLabel> lbl_content_;
    std::shared_ptr<Label> msg_count_;
    std::shared_ptr<Label> time_;
    std::shared_ptr<LoomImageButton> user_avatar_;
    std::shared_ptr<View> img_line_;
};

}  // namespace norvi
