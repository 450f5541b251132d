/*
 * Implements a tap-to-check button. Construction sets the image for the initial state and
 * registers the tap action. Each tap checks the button, lets its group uncheck the others, then
 * tells the delegate.
 */
#include "widgets/RadioButton.h"

#include "platform/graphics/Image.h"
#include "widgets/RadioButtonGroup.h"

namespace norvi {

RadioButton::RadioButton() : RadioButton(Rect(), false) {}

RadioButton::RadioButton(const Rect& frame, bool typeCheck) : Button(frame, Type::Custom) {
    setContentHorizontalAlignment(HorizontalAlignment::Left);
    if (typeCheck) {
        check();
    } else {
        unCheck();
    }
    addTarget();
}

void RadioButton::addTarget() {
    // Removing the earlier action first keeps repeated calls from registering the tap twice.
    if (tapAction_) removeTarget(tapAction_);
    tapAction_ = Control::addTarget([](Control& sender) { static_cast<RadioButton&>(sender).checkBoxClicked(); },
                                    ControlEvent::TouchUpInside);
}

void RadioButton::check() {
    isChecked_ = true;
    setImage(Image::named(kCheckedImage), ControlState::Normal);
}

void RadioButton::unCheck() {
    isChecked_ = false;
    setImage(Image::named(kUncheckedImage), ControlState::Normal);
}

void RadioButton::checkBoxClicked() {
    check();
    if (auto group = rbg()) group->iAmClicked(*this);
    // Always reports true, since check() has just run.
    resultReponse(isChecked_, tag());
}

void RadioButton::resultReponse(bool result, std::int64_t buttonTag) {
    if (auto d = delegate()) d->radioButtonChange(*this, result, buttonTag);
}

}  // namespace norvi
