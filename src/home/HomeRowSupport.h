#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"
#include "widgets/Theme.h"

namespace norvi {

// Small pieces the home page's rows share.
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

// A record's text as a label shows it (nothing reads as "").
inline const std::string& text(const std::string& value) { return value; }
inline std::string text(const std::optional<std::string>& value) { return value.value_or(""); }

// A position as the decimal text the rows report.
inline std::string decimal(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    return buffer;
}

}  // namespace homerow

}  // namespace norvi
