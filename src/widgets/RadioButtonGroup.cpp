/*
 * Keeps an ordered, owning list of radio buttons, and each added button points back to the group
 * weakly through setRbg. checkThisRadio and iAmClicked uncheck every button but the given one;
 * only checkThisRadio also checks it.
 */
#include "widgets/RadioButtonGroup.h"

#include "widgets/RadioButton.h"

namespace norvi {

std::shared_ptr<RadioButtonGroup> RadioButtonGroup::initWithArray(
    const std::vector<std::shared_ptr<RadioButton>>& buttons) {
    // Built with make_shared because addRadioButtons calls shared_from_this, which needs an owning
    // shared_ptr to exist already.
    auto group = std::make_shared<RadioButtonGroup>();
    for (auto& b : buttons) group->addRadioButtons(b);
    return group;
}

void RadioButtonGroup::addRadioButtons(const std::shared_ptr<RadioButton>& button) {
    // A null button is skipped; the same button added twice is listed twice.
    if (!button) return;
    radioButtons_.push_back(button);
    button->setRbg(shared_from_this());
}

void RadioButtonGroup::checkThisRadio(const RadioButton& button) {
    for (auto& b : radioButtons_) {
        if (b.get() == &button) {
            b->check();
        } else {
            b->unCheck();
        }
    }
}

void RadioButtonGroup::iAmClicked(const RadioButton& button) {
    for (auto& b : radioButtons_) {
        if (b.get() != &button) b->unCheck();
    }
}

std::shared_ptr<RadioButton> RadioButtonGroup::checkedRadio() const {
    for (auto& b : radioButtons_) {
        if (b->isChecked()) return b;
    }
    return nullptr;
}

std::int32_t RadioButtonGroup::checkedRadioTag() const {
    auto b = checkedRadio();
    return b ? static_cast<std::int32_t>(b->tag()) : 0;
}

}  // namespace norvi
