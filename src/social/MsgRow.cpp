#include "social/MsgRow.h"

#include "social/Msg.h"
#include "social/ShareRowText.h"
#include "widgets/MarkupParser.h"

namespace norvi {

double fillMsgContent(RichTextLabel& label, const Msg& msg, bool measuring,
                      const std::weak_ptr<RichTextLabelDelegate>& row) {
    MarkupParser parser;
    StyledText text =
        parser.attrStringFromMarkup(msg.content(), msg.parse_expres(), msg.parse_events(), msg.parse_user());
    text.setFont(Font::boldSystemFont(13), 0, text.length());
    parser.attrStringParse(text, msg.parse_expres(), msg.parse_events(), msg.parse_user());
    return ShareRowText::fill(label, std::move(text), parser, measuring, row);
}

}  // namespace norvi
