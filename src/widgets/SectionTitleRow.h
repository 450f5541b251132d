#pragma once

#include <memory>

#include "platform/graphics/Rect.h"
#include "platform/ui/Control.h"

namespace norvi {

class Button;
class ImageView;
class Label;
class View;
struct Color;
struct Font;

// Builds the 40-point title rows that open and close sections (section heads and feet, the "load more" and
// "comments" rows, the home page's section headers): the white row with its icon and title, the hairlines,
// and the title buttons. Each view keeps its own frames; what the rows share is built here once.
class SectionTitleRow {
public:
    static constexpr double kHeight = 40;

    struct Head {
        std::shared_ptr<ImageView> icon;
        std::shared_ptr<Label> title;
    };
    // Makes `row` white and adds an icon and a title label (title font, title grey) at the given frames.
    static Head addHead(View& row, const Rect& iconFrame, const Rect& titleFrame);
    // A hairline in the theme's hairline colour.
    static std::shared_ptr<View> hairline(const Rect& frame);
    // A "more" button: grey title in the button font.
    static std::shared_ptr<Button> moreButton(const Rect& frame);
    // A button whose title is the accent colour in `font`.
    static std::shared_ptr<Button> accentButton(const Rect& frame, const Font& font);

    // Makes a tap on `button` call `action` on the nearest ancestor that is an Owner. The button finds its
    // owner when tapped, so it never holds the row that holds it.
    template <typename Owner>
    static void onTap(Control& button, void (Owner::*action)()) {
        button.addTarget(
            [action](Control& sender) {
                if (auto* owner = sender.nearestAncestor<Owner>()) (owner->*action)();
            },
            ControlEvent::TouchUpInside);
    }
};

}  // namespace norvi
