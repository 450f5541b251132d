#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace norvi {

class RadioButton;

// An ordered list of radio buttons of which at most one is checked.
class RadioButtonGroup : public std::enable_shared_from_this<RadioButtonGroup> {
public:
    RadioButtonGroup() = default;
    // Makes a group of the buttons, in order; each button's rbg becomes the group.
    static std::shared_ptr<RadioButtonGroup> initWithArray(const std::vector<std::shared_ptr<RadioButton>>& buttons);

    void addRadioButtons(const std::shared_ptr<RadioButton>& button);
    // Checks the button and unchecks every other one; nobody is told.
    void checkThisRadio(const RadioButton& button);
    // Unchecks every button except the given one.
    void iAmClicked(const RadioButton& button);
    std::shared_ptr<RadioButton> checkedRadio() const;
    // The tag of the first checked button; 0 when none is checked.
    std::int32_t checkedRadioTag() const;
    // Empties the list; the buttons keep their states.
    void clearAll() { radioButtons_.clear(); }

    const std::vector<std::shared_ptr<RadioButton>>& radioButtons() const { return radioButtons_; }

private:
    std::vector<std::shared_ptr<RadioButton>> radioButtons_;
};

}  // namespace norvi
