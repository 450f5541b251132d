#include "platform/ui/Window.h"

namespace norvi {

Window::Window() : View(Rect(0, 0, 320, 568)) {}
Window::Window(const Rect& frame) : View(frame) {}

}  // namespace norvi
