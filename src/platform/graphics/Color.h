#pragma once

#include <cstdint>
#include <string>

namespace norvi {

// An RGBA colour with components in 0..1. Equality allows half an 8-bit step, so a colour computed in
// single precision equals the same colour written as 0-255 values.
struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;

    Color() = default;
    Color(double r_, double g_, double b_, double a_ = 1.0) : r(r_), g(g_), b(b_), a(a_) {}

    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    static Color gray(double white, double alpha = 1.0) { return {white, white, white, alpha}; }
    // Components given out of 255.
    static Color rgb(int r, int g, int b, double alpha = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, alpha}; }
    // The system's light grey (white level 2/3) and orange.
    static Color lightGray() { return gray(2.0 / 3.0); }
    static Color darkGray() { return gray(1.0 / 3.0); }
    static Color orange() { return {1.0, 0.5, 0.0, 1.0}; }
    static Color red() { return {1, 0, 0, 1}; }
    static Color green() { return {0, 1, 0, 1}; }
    static Color blue() { return {0, 0, 1, 1}; }

    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    bool isClear() const { return a <= 0; }
    // 8-bit components, rounded.
    std::uint8_t red8() const;
    std::uint8_t green8() const;
    std::uint8_t blue8() const;
    std::uint8_t alpha8() const;

    bool operator==(const Color& o) const;
    bool operator!=(const Color& o) const { return !(*this == o); }

    // "rgba(252,111,7,1)"; used by describe().
    std::string toString() const;
};

}  // namespace norvi
