/*
 * Builds the shared parts of section title rows with the theme's fonts and colours: it fills a
 * given row with an icon view and a title label, and it makes new hairline and button views at the
 * caller's frames. The functions keep no state, and each call makes its own views.
 */
#include "widgets/SectionTitleRow.h"

#include "core/Theme.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace norvi {

// The icon is added before the title, so the title draws above it where their frames overlap. Both
// are returned so the caller can set the picture and the text.
SectionTitleRow::Head SectionTitleRow::addHead(View& row, const Rect& iconFrame, const Rect& titleFrame) {
    row.setBackgroundColor(Color::white());
    Head head;
    head.icon = std::make_shared<ImageView>(iconFrame);
    row.addSubview(head.icon);
    head.title = std::make_shared<Label>(titleFrame);
    head.title->setFont(Theme::titleFont());
    head.title->setTextColor(Theme::titleGrey());
    row.addSubview(head.title);
    return head;
}

std::shared_ptr<View> SectionTitleRow::hairline(const Rect& frame) {
    auto line = std::make_shared<View>(frame);
    line->setBackgroundColor(Theme::hairline());
    return line;
}

// The normal-state title colour is the only colour set; other control states are left as the
// button has them.
std::shared_ptr<Button> SectionTitleRow::moreButton(const Rect& frame) {
    auto more = std::make_shared<Button>(frame, Button::Type::Custom);
    more->setTitleColor(Theme::detailGrey(), ControlState::Normal);
    more->titleLabel()->setFont(Theme::buttonFont());
    return more;
}

std::shared_ptr<Button> SectionTitleRow::accentButton(const Rect& frame, const Font& font) {
    auto button = std::make_shared<Button>(frame, Button::Type::Custom);
    button->setTitleColor(Theme::accent(), ControlState::Normal);
    button->titleLabel()->setFont(font);
    return button;
}

}  // namespace norvi
