/*
 * Formats the font as its name, its size and, when bold, "bold".
 */
#include "platform/graphics/Font.h"

#include "platform/graphics/Rect.h"

namespace norvi {

std::string Font::toString() const { return name + " " + formatNumber(size) + (bold ? " bold" : ""); }

}  // namespace norvi
