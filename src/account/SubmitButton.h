#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Rect.h"

namespace norvi {

class Button;

// The wide submit button of the account forms: the title in white on the "btn_submit_01.png" picture,
// "btn_submit_02.png" while pressed.
class SubmitButton {
public:
    static std::shared_ptr<Button> make(const Rect& frame, const std::string& title, double fontSize);
};

}  // namespace norvi
