#pragma once

#include "platform/ui/View.h"

namespace norvi {

class Window : public View {
public:
    Window();
    explicit Window(const Rect& frame);
    std::string className() const override { return "Window"; }
    bool isWindow() const override { return true; }
};

}  // namespace norvi
