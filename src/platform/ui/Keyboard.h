#pragma once

#include "platform/graphics/Rect.h"

namespace norvi {

// The on-screen keyboard. It comes up when a text input becomes the first responder and goes down when
// none is left; each change posts the phone's notifications on the default notification centre, with the
// keyboard's end frame written as text ("(0, 352, 320, 216)") as their object.
class Keyboard {
public:
    static constexpr const char* WillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr const char* DidShowNotification = "UIKeyboardDidShowNotification";
    static constexpr const char* WillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr const char* DidHideNotification = "UIKeyboardDidHideNotification";

    static bool isShown();
    // Where the keyboard is when shown: the bottom of the screen, 216 points high unless set.
    static Rect frame();
    static void setHeightForTesting(double height);
    static void resetForTesting();

    // Called by the first-responder bookkeeping.
    static void show();
    static void hide();
};

}  // namespace norvi
