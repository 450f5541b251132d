/*
 * A check-box button: a tap flips the state, swaps the image and then runs the caller's action.
 */
#include "widgets/BECheckBox.h"

#include "platform/graphics/Image.h"

namespace norvi {

BECheckBox::BECheckBox() : BECheckBox(Rect()) {}

BECheckBox::BECheckBox(const Rect& frame) : Button(frame, Type::Custom) { checkedOK(); }

void BECheckBox::registerTap() {
    // Registering again replaces the earlier registration, so one tap is one click.
    if (tapAction_) removeTarget(tapAction_);
    // The cast holds because this action is only registered on the box itself.
    tapAction_ = addTarget([](Control& sender) { static_cast<BECheckBox&>(sender).checkBoxClicked(); },
                           ControlEvent::TouchUpInside);
}

void BECheckBox::checkedOK() {
    setContentHorizontalAlignment(HorizontalAlignment::Left);
    setImage(Image::named(kUncheckedImage), ControlState::Normal);
    registerTap();
}

void BECheckBox::setIsChecked(bool checked) {
    isChecked_ = checked;
    setImage(Image::named(checked ? kCheckedImage : kUncheckedImage), ControlState::Normal);
}

void BECheckBox::checkBoxClicked() {
    setIsChecked(!isChecked_);
    if (fun_) {
        // The action is called through a copy, so it may call setTarget on this box without
        // destroying the function that is running.
        auto fun = fun_;
        fun();
    }
}

}  // namespace norvi
