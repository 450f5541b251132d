#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/City.h"

namespace norvi {

// Sorts cities by pinyin and groups them under the upper-cased first letter of it, for the city
// picker's sections and index.
class HandleCityData {
public:
    // The section letter of cities that have no pinyin; their section comes last.
    static constexpr const char* kNoLetter = "#";

    // The letters and, aligned with them, the cities of each letter, in pinyin order (the phone's
    // locale-aware order: letters case-insensitively, digits before letters). A letter never appears
    // twice: every city joins the group of its own letter. Cities without pinyin are grouped last under
    // "#"; cities of equal pinyin keep their order.
    std::pair<std::vector<std::string>, std::vector<std::vector<City>>> cityDataDidHandled(
        const std::vector<City>& cities);

    // The letters of the last grouping.
    const std::vector<std::string>& sectionHeadsKeys() const { return sectionHeadsKeys_; }

private:
    std::vector<std::string> sectionHeadsKeys_;
};

}  // namespace norvi
