#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"

namespace norvi {

class RadioButton;
class RadioButtonGroup;

// Told after each tap on a radio button: the button, its state (always checked after a tap) and its tag.
class RadioButtonDelegate {
public:
    virtual ~RadioButtonDelegate() = default;
    virtual void radioButtonChange(RadioButton& radioButton, bool didSelect, std::int64_t didSelectButtonTag) = 0;
};

// A button that becomes checked when tapped; its group, if any, unchecks the others.
class RadioButton : public Button {
public:
    static constexpr const char* kCheckedImage = "RadioButton_check.png";
    static constexpr const char* kUncheckedImage = "RadioButton_Not_check.png";

    RadioButton();
    explicit RadioButton(const Rect& frame, bool typeCheck = false);
    std::string className() const override { return "RadioButton"; }

    void addTarget();
    void check();
    void unCheck();
    void checkBoxClicked();
    void resultReponse(bool result, std::int64_t buttonTag);

    bool isChecked() const { return isChecked_; }
    // The state alone; the image stays.
    void setIsChecked(bool checked) { isChecked_ = checked; }
    std::shared_ptr<RadioButtonDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<RadioButtonDelegate> d) { delegate_ = std::move(d); }
    // The group the button belongs to. Held weakly: the group owns its buttons, and the one who made the
    // group (the screen) keeps it.
    std::shared_ptr<RadioButtonGroup> rbg() const { return rbg_.lock(); }
    void setRbg(const std::shared_ptr<RadioButtonGroup>& group) { rbg_ = group; }

private:
    bool isChecked_ = false;
    std::weak_ptr<RadioButtonDelegate> delegate_;
    std::weak_ptr<RadioButtonGroup> rbg_;
    ActionId tapAction_ = 0;
};

}  // namespace norvi
