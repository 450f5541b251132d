#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/Theme.h"
#include "platform/graphics/Color.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"

namespace norvi {

class ImageView;
class Label;

// Small pieces the rows share: the home page's rows and the catalogue and merchant list rows.
namespace homerow {

// The client's accent orange and the thin grey of separator lines.
inline Color accentColor() { return Theme::accent(); }
inline Color lineColor() { return Theme::hairline(); }

// A separator line in the line grey.
inline std::shared_ptr<View> makeLine(const Rect& frame) {
    auto line = std::make_shared<View>(frame);
    line->setBackgroundColor(lineColor());
    return line;
}

// Gives the view a new height, keeping its origin and width.
inline void setHeight(View& view, double height) {
    Rect f = view.frame();
    f.size.height = height;
    view.setFrame(f);
}

// Gives the view a new width, keeping its origin and height.
inline void setWidth(View& view, double width) {
    Rect f = view.frame();
    f.size.width = width;
    view.setFrame(f);
}

// A record's text as a label shows it (nothing reads as "").
inline const std::string& text(const std::string& value) { return value; }
inline std::string text(const std::optional<std::string>& value) { return value.value_or(""); }

// A position as the decimal text the rows report.
inline std::string decimal(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    return buffer;
}

// A list row's item picture: scaled to fill and clipped, with a 0.4-point border of grey 0.5 at 20 % and
// corners of radius 1; it shows "nopic.png" until loadPicture gives it an address.
std::shared_ptr<ImageView> makePicture(const Rect& frame);
// "nopic.png" at once, then the picture at the address through the image loader; the placeholder stays
// when the address is empty or cannot be loaded.
void loadPicture(const std::shared_ptr<ImageView>& view, const std::string& url);

// A label of the system font at the size, in the colour, on one line.
std::shared_ptr<Label> makeLabel(const Rect& frame, double fontSize, const Color& color,
                                 TextAlignment alignment = TextAlignment::Left);

// The catalogue rows' distance text from whole metres: "" for 0 (no distance), "<0.1km" below 100 (and
// for any negative value), "%.1fkm" up to 10000 and ">10km" beyond.
std::string distanceText(std::int32_t metres);

// Sets the label's text and makes it as wide as the text measured in its font (within `within` points
// when above 0) plus `extra`; answers the measured width.
double fitText(Label& label, const std::string& text, double extra, double within = 0);

// A struck-through price placed right after `before`: the label starts where `before` ends and is the
// text's width measured within 200 points plus 18; the 0.8-high line crosses its middle from 2 points
// before its start, the measured width plus 4 long.
void placeStruckPrice(const View& before, Label& price, View& line, const std::string& text);

}  // namespace homerow

}  // namespace norvi
