#pragma once

#include <functional>
#include <string>

#include "platform/ui/Button.h"

namespace norvi {

// A two-state check box showing its state as an image ("com_btn_checked.png" / "com_btn_check.png"); each
// tap flips the state and then runs the action given with setTarget, if any.
class BECheckBox : public Button {
public:
    static constexpr const char* kCheckedImage = "com_btn_checked.png";
    static constexpr const char* kUncheckedImage = "com_btn_check.png";

    BECheckBox();
    explicit BECheckBox(const Rect& frame);
    std::string className() const override { return "BECheckBox"; }

    bool isChecked() const { return isChecked_; }
    void setIsChecked(bool checked);
    // The action run after each tap (the target is whatever the function holds: capture owners weakly).
    void setTarget(std::function<void()> fun) { fun_ = std::move(fun); }
    void checkBoxClicked();
    // The look of a new box again (left alignment, unchecked image) and the tap handling registered once.
    void checkedOK();

private:
    void registerTap();
    bool isChecked_ = false;
    std::function<void()> fun_;
    ActionId tapAction_ = 0;
};

}  // namespace norvi
