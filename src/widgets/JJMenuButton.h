#pragma once

#include <optional>
#include <string>

#include "platform/ui/Button.h"

namespace norvi {

// A top menu tab: thin grey lines along its top and bottom edges and, while selected, a thick bar in the
// selection colour along its bottom.
class JJMenuButton : public Button {
public:
    JJMenuButton() : Button(Type::Custom) {}
    explicit JJMenuButton(const Rect& frame) : Button(frame, Type::Custom) {}
    std::string className() const override { return "JJMenuButton"; }

    // The system blue until set.
    Color selectedItemColor() const { return selectedItemColor_.value_or(Color::blue()); }
    void setSelectedItemColor(const Color& c) {
        selectedItemColor_ = c;
        setNeedsDisplay();
    }
    void setSelected(bool selected) override;
    void draw(GraphicsContext& context, const Rect& rect) override;

private:
    std::optional<Color> selectedItemColor_;
};

}  // namespace norvi
