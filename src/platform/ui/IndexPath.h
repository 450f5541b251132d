/*
 * A section and row pair, ordered by section first and then by row, that also serves as a section
 * and item for grids.
 */
#pragma once

#include <compare>
#include <string>

namespace norvi {

// A row (or item) in a section.
struct IndexPath {
    int section = 0;
    int row = 0;

    IndexPath() = default;
    IndexPath(int section_, int row_) : section(section_), row(row_) {}
    // Takes the row first but stores the section first: forRow(3, 1) is [1, 3].
    static IndexPath forRow(int row, int section) { return {section, row}; }
    static IndexPath forItem(int item, int section) { return {section, item}; }
    int item() const { return row; }

    // The defaulted comparison goes member by member in declaration order, so [0, 5] comes before
    // [1, 0].
    auto operator<=>(const IndexPath&) const = default;
    bool operator==(const IndexPath&) const = default;
    std::string toString() const { return "[" + std::to_string(section) + ", " + std::to_string(row) + "]"; }
};

}  // namespace norvi
