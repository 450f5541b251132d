#pragma once

#include <string>

namespace norvi {

// A font: family name, size in points and weight. Widths come from TextMetrics, not from the family.
struct Font {
    std::string name = "System";
    double size = 17;
    bool bold = false;

    Font() = default;
    Font(std::string name_, double size_, bool bold_ = false) : name(std::move(name_)), size(size_), bold(bold_) {}

    static Font systemFont(double size) { return {"System", size, false}; }
    static Font boldSystemFont(double size) { return {"System-Bold", size, true}; }

    double lineHeight() const { return size * 1.2; }
    bool operator==(const Font& o) const { return name == o.name && size == o.size && bold == o.bold; }
    bool operator!=(const Font& o) const { return !(*this == o); }
    // "System 14" / "System-Bold 12 bold"; used by describe().
    std::string toString() const;
};

}  // namespace norvi
