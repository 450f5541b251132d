/*
 * Rounds 0..1 components to 0..255 for display and text, and compares colours component by
 * component within kTolerance.
 */
#include "platform/graphics/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/graphics/Rect.h"

namespace norvi {
namespace {
// Clamps first, then rounds: 0.5 gives 127.5, so 128, and -0.2 gives 0.
std::uint8_t to8(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
// Half an 8-bit step, with a little slack so that values exactly half a step apart still compare
// equal.
constexpr double kTolerance = 0.5 / 255.0 + 1e-9;
}  // namespace

std::uint8_t Color::red8() const { return to8(r); }
std::uint8_t Color::green8() const { return to8(g); }
std::uint8_t Color::blue8() const { return to8(b); }
std::uint8_t Color::alpha8() const { return to8(a); }

bool Color::operator==(const Color& o) const {
    return std::abs(r - o.r) <= kTolerance && std::abs(g - o.g) <= kTolerance && std::abs(b - o.b) <= kTolerance &&
           std::abs(a - o.a) <= kTolerance;
}

std::string Color::toString() const {
    char buf[80];
    std::snprintf(buf, sizeof buf, "rgba(%d,%d,%d,%s)", red8(), green8(), blue8(), formatNumber(a).c_str());
    return buf;
}

}  // namespace norvi
