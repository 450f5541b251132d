#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Rect.h"
#include "platform/ui/Control.h"

namespace norvi {

class Button;

// The plain titled buttons screens build in code (bar buttons, bars' and forms' buttons), and a tap that
// reaches the screen only while it is there.
class ScreenButton {
public:
    // A button with the title in the system font of the size.
    static std::shared_ptr<Button> titled(const Rect& frame, const std::string& title, double fontSize);

    // A tap calls the screen's method; the button holds the screen weakly.
    template <typename Screen>
    static void onTap(Control& button, std::weak_ptr<Screen> screen, void (Screen::*action)()) {
        button.addTarget(
            [screen = std::move(screen), action](Control&) {
                if (auto s = screen.lock()) ((*s).*action)();
            },
            ControlEvent::TouchUpInside);
    }
};

}  // namespace norvi
