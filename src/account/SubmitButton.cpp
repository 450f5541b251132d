/*
 * Builds the submit button from a titled screen button. It gets a white title and one background
 * picture for the normal state and another for the highlighted state, then goes back to the
 * caller.
 */
#include "account/SubmitButton.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "widgets/ScreenButton.h"

namespace norvi {

std::shared_ptr<Button> SubmitButton::make(const Rect& frame, const std::string& title, double fontSize) {
    auto button = ScreenButton::titled(frame, title, fontSize);
    button->setTitleColor(Color::white(), ControlState::Normal);
    // The pressed state needs its own title colour too, so the title stays white over the second
    // picture.
    button->setTitleColor(Color::white(), ControlState::Highlighted);
    button->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Normal);
    button->setBackgroundImage(Image::named("btn_submit_02.png"), ControlState::Highlighted);
    return button;
}

}  // namespace norvi
