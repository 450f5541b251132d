#pragma once

#include <optional>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

namespace norvi {

// Title text attributes of bars and bar buttons: each one optional.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<Color> shadowColor;
};

}  // namespace norvi
