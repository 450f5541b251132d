#pragma once

#include <initializer_list>
#include <string>

#include "platform/graphics/Color.h"

namespace norvi {

// Writes a solid PNG of w x h pixels named name into the resources folder (scale 1: "name" or "name.png").
void writeResourceImage(const std::string& name, int w, int h, const Color& color = Color::black());
void writeResourceImages(std::initializer_list<const char*> names, int w, int h);

}  // namespace norvi
