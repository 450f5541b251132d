/*
 * Makes a button at the frame whose normal-state title is shown in the system font at the given
 * size.
 */
#include "widgets/ScreenButton.h"

#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace norvi {

std::shared_ptr<Button> ScreenButton::titled(const Rect& frame, const std::string& title, double fontSize) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title, ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFont(fontSize));
    return button;
}

}  // namespace norvi
