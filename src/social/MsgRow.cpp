/*
 * Builds the parts that conversation rows share and measures message text. Rows add an avatar, a
 * content label and a separator through the add helpers. fillMsgContent styles the Msg's markup
 * with a fresh MarkupParser and passes the text to ShareRowText::fill. msgContentHeight gets a
 * height from the markup's boxes alone, so lists can size a row without building it. Both use the
 * same bold 13-point font and kContentWidth, which keeps the two heights in step.
 */
#include "social/MsgRow.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "social/Msg.h"
#include "social/ShareRowText.h"
#include "widgets/LoomImageButton.h"
#include "widgets/MarkupParser.h"

namespace norvi {

std::shared_ptr<LoomImageButton> MsgRow::addAvatar() {
    // nopic.png shows until showAvatar gives an address.
    auto avatar = std::make_shared<LoomImageButton>(Image::named("nopic.png"));
    avatar->setFrame(Rect(10, 10, 40, 40));
    contentView()->addSubview(avatar);
    return avatar;
}

std::shared_ptr<RichTextLabel> MsgRow::addContent() {
    // x = 58 is the 40-point avatar at x = 10 plus 8 points of gap; the 20-point height is only a
    // start, which fillMsgContent replaces.
    auto content = std::make_shared<RichTextLabel>(Rect(58, kContentTop, kContentWidth, 20));
    content->setTextColor(Color::gray(0.24));
    contentView()->addSubview(content);
    return content;
}

std::shared_ptr<View> MsgRow::addLine(double y) {
    auto line = std::make_shared<View>(Rect(0, y, Screen::main().bounds().width(), 1));
    line->setBackgroundColor(Color::gray(0.85));
    // The line goes on the row itself, unlike the avatar and text, which go on contentView.
    addSubview(line);
    return line;
}

void MsgRow::showAvatar(LoomImageButton& avatar, const std::string& address, bool measuring) {
    // A measuring row returns before any border or image address is set, so nothing loads.
    if (measuring) return;
    avatar.setHasBorder(true);
    avatar.setGb_image(true);
    avatar.setImageURL(address);
}

namespace {

const Font& msgContentFont() {
    // Made once on first use and shared by styling and measuring, so both measure with the same
    // font.
    static const Font font = Font::boldSystemFont(13);
    return font;
}

StyledText msgContentText(const Msg& msg, MarkupParser& parser) {
    StyledText text =
        parser.attrStringFromMarkup(msg.content(), msg.parse_expres(), msg.parse_events(), msg.parse_user());
    // The font spans the whole text, from index 0 to its length; the parser's second pass then
    // runs on that styled text with the same three flags.
    text.setFont(msgContentFont(), 0, text.length());
    parser.attrStringParse(text, msg.parse_expres(), msg.parse_events(), msg.parse_user());
    return text;
}

}  // namespace

double fillMsgContent(RichTextLabel& label, const Msg& msg, bool measuring,
                      const std::weak_ptr<RichTextLabelDelegate>& row) {
    // The parser is passed on to fill along with the text, because fill also takes what the parse
    // produced.
    MarkupParser parser;
    StyledText text = msgContentText(msg, parser);
    return ShareRowText::fill(label, std::move(text), parser, measuring, row);
}

double msgContentHeight(const Msg& msg) {
    // The text as msgContentText styles it, all in one font but for the emoticons' boxes.
    return ShareRowText::height(MarkupParser::boxesFromMarkup(msg.content(), msg.parse_expres()), msgContentFont(),
                                MsgRow::kContentWidth);
}

}  // namespace norvi
