/*
 * The keyboard's shown flag and height live in one process-wide State. show and hide post a
 * will-notification, flip the flag and then post a did-notification, so will-observers still see
 * the old flag. Both notifications carry the same end frame as text.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace norvi {
namespace {
struct State {
    bool shown = false;
    // The default height is 216 points. resetForTesting restores it and sets the keyboard back to
    // hidden.
    double height = 216;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

bool Keyboard::isShown() {
    // An input destroyed while it was being edited takes the keyboard with it.
    if (state().shown && !View::currentFirstResponder()) state().shown = false;
    return state().shown;
}

Rect Keyboard::frame() {
    Rect screen = Screen::main().bounds();
    // The keyboard sits at the bottom of the screen: on a 320×568 screen with a 216-point
    // keyboard, the frame is (0, 352, 320, 216).
    return Rect(0, screen.height() - state().height, screen.width(), state().height);
}

void Keyboard::setHeightForTesting(double height) { state().height = height; }

void Keyboard::resetForTesting() { state() = State(); }

void Keyboard::show() {
    auto& center = NotificationCenter::defaultCenter();
    // show posts its notifications even when the keyboard is already shown.
    std::string end = frame().toString();
    center.postNotification(WillShowNotification, end);
    state().shown = true;
    center.postNotification(DidShowNotification, end);
}

void Keyboard::hide() {
    if (!state().shown) return;  // not isShown(): the responder is already gone when this runs
    auto& center = NotificationCenter::defaultCenter();
    Rect f = frame();
    // The end frame is moved down by its own height, off the screen: (0, 352, 320, 216) becomes
    // (0, 568, 320, 216).
    std::string end = f.offsetBy(0, f.height()).toString();
    center.postNotification(WillHideNotification, end);
    state().shown = false;
    center.postNotification(DidHideNotification, end);
}

}  // namespace norvi
