#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"
#include "widgets/RichTextLabel.h"

namespace norvi {

class LoomImageButton;
class Msg;

// A row of the mailbox or of a conversation: fills itself from a Msg and answers its height. With
// olnyCellHeight the row only measures: no avatar loads and no emoticon picture is placed. Each kind also
// answers that height from the Msg alone (a static rowHeight), which the lists measure with.
class MsgRow : public TableViewCell {
public:
    // Where the conversation rows' message text stands: 30 points down, 252 points wide.
    static constexpr double kContentTop = 30;
    static constexpr double kContentWidth = 252;

    using TableViewCell::TableViewCell;
    virtual double setCellContent(const Msg& msg, bool olnyCellHeight) = 0;

protected:
    // The parts the conversation rows share: the avatar at the left, the text beside it, the separator at the
    // row's foot (y), each added to the row.
    std::shared_ptr<LoomImageButton> addAvatar();
    std::shared_ptr<RichTextLabel> addContent();
    std::shared_ptr<View> addLine(double y);
    // A shown row's avatar (framed, drawn as its background) loads the address; a measuring row loads nothing.
    static void showAvatar(LoomImageButton& avatar, const std::string& address, bool measuring);
};

// The message body of the conversation rows: the text with its emoticons, mentions and topics in bold
// 13 points, shown in `label`, which takes the fitting height at its width (at most 206 points). A shown row
// hands the label the emoticon records and becomes its delegate. Answers the label's new height.
double fillMsgContent(RichTextLabel& label, const Msg& msg, bool measuring,
                      const std::weak_ptr<RichTextLabelDelegate>& row);
// The height fillMsgContent gives the rows' content label for the Msg, without a label.
double msgContentHeight(const Msg& msg);

}  // namespace norvi
