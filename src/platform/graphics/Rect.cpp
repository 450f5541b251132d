#include "platform/graphics/Rect.h"

#include <algorithm>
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
    char buf[64];
    double rounded = std::round(v * 100) / 100;
    if (rounded == 0) rounded = 0;  // no "-0"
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
