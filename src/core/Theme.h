#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"

namespace norvi {

// The client's look in one place: the accent colour and the greys and fonts that rows and bars share.
class Theme {
public:
    // The orange of links, prices, "more" titles and the selected pill.
    static Color accent() { return {0.988, 0.435, 0.0275}; }

    // Section and row titles.
    static Color titleGrey() { return Color::gray(0.2); }
    // Secondary texts: "更多", list entries.
    static Color detailGrey() { return Color::gray(0.4); }
    // The hairline under section headers and between rows.
    static Color hairline() { return Color::gray(0.24, 0.2); }
    // The background of a highlighted or second-level list row.
    static Color rowGrey() { return Color::gray(238.0 / 255.0); }

    static Font titleFont() { return Font::systemFont(16); }
    static Font buttonFont() { return Font::systemFont(15); }
    static Font listFont() { return Font::systemFont(14); }
};

}  // namespace norvi
