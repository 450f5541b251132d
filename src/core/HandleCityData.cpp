/*
 * Turns a flat city list into the picker's sections. It does a stable locale-aware sort by pinyin,
 * then one pass that appends each city to the group of its section letter, opening a new group the
 * first time a letter appears. The keys are also kept in the member, so sectionHeadsKeys() reports
 * the last call, and each call replaces them.
 */
#include "core/HandleCityData.h"

#include <algorithm>

#include "core/CityText.h"

namespace norvi {

std::pair<std::vector<std::string>, std::vector<std::vector<City>>> HandleCityData::cityDataDidHandled(
    const std::vector<City>& cities) {
    // Sorting a copy leaves the caller's list untouched; the cities are then moved out of the copy
    // into their groups.
    std::vector<City> sorted = cities;
    std::stable_sort(sorted.begin(), sorted.end(), [](const City& a, const City& b) {
        return localizedCompare(a.py().value_or(""), b.py().value_or("")) < 0;
    });

    sectionHeadsKeys_.clear();
    std::vector<std::vector<City>> groups;
    std::vector<City> withoutLetter;
    for (auto& city : sorted) {
        const std::string letter = sectionLetter(city.py().value_or(""));
        if (letter.empty()) {
            withoutLetter.push_back(std::move(city));
            continue;
        }
        // The keys are searched rather than compared with the last one, so a letter that comes
        // back after another letter joins its first group instead of opening a duplicate section.
        // For example, letters A, B, A join two groups, not three.
        auto it = std::find(sectionHeadsKeys_.begin(), sectionHeadsKeys_.end(), letter);
        if (it == sectionHeadsKeys_.end()) {
            sectionHeadsKeys_.push_back(letter);
            groups.emplace_back();
            groups.back().push_back(std::move(city));
        } else {
            groups[static_cast<std::size_t>(it - sectionHeadsKeys_.begin())].push_back(std::move(city));
        }
    }
    if (!withoutLetter.empty()) {
        // A pinyin that itself starts with "#" already made that section.
        auto it = std::find(sectionHeadsKeys_.begin(), sectionHeadsKeys_.end(), kNoLetter);
        if (it == sectionHeadsKeys_.end()) {
            sectionHeadsKeys_.push_back(kNoLetter);
            groups.push_back(std::move(withoutLetter));
        } else {
            auto& group = groups[static_cast<std::size_t>(it - sectionHeadsKeys_.begin())];
            group.insert(group.end(), withoutLetter.begin(), withoutLetter.end());
        }
    }
    return {sectionHeadsKeys_, std::move(groups)};
}

}  // namespace norvi
