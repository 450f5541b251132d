#include "platform/graphics/Rect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace norvi {

Rect Rect::intersection(const Rect& r) const {
    double x0 = std::max(minX(), r.minX());
    double y0 = std::max(minY(), r.minY());
    double x1 = std::min(maxX(), r.maxX());
    double y1 = std::min(maxY(), r.maxY());
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::unionWith(const Rect& r) const {
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double x0 = std::min(minX(), r.minX());
    double y0 = std::min(minY(), r.minY());
    double x1 = std::max(maxX(), r.maxX());
    double y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

std::string formatNumber(double v) {
    const double cents = std::round(v * 100);
    // Whole cents below 10^15 are exact in a double: written digit by digit, as "%.2f" of cents / 100 would
    // write them (a screen's description writes four of these a view, and printf's float path costs more
    // than the rest of the line).
    if (std::fabs(cents) < 1e15) {
        char buf[24];
        char* end = buf + sizeof buf;
        char* p = end;
        const auto whole = static_cast<long long>(cents);
        unsigned long long left = whole < 0 ? 0ULL - static_cast<unsigned long long>(whole) : whole;
        const unsigned fraction = static_cast<unsigned>(left % 100);
        left /= 100;
        if (fraction % 10 != 0) *--p = static_cast<char>('0' + fraction % 10);
        if (fraction != 0) {
            *--p = static_cast<char>('0' + fraction / 10);
            *--p = '.';
        }
        do {
            *--p = static_cast<char>('0' + left % 10);
            left /= 10;
        } while (left != 0);
        if (whole < 0) *--p = '-';
        return std::string(p, end);
    }
    char buf[400];
    double rounded = cents / 100;
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string Rect::toString() const {
    return "(" + formatNumber(x()) + ", " + formatNumber(y()) + ", " + formatNumber(width()) + ", " +
           formatNumber(height()) + ")";
}

}  // namespace norvi
