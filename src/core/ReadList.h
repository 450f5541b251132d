#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace norvi {

// The records of a reply array, in the server's order. A key that is missing or holds no array gives an
// empty list; an element that is not an object is skipped (a record is only ever filled from a dictionary).
// T is default-constructible and has setJson(const nlohmann::json&).
template <typename T>
std::vector<T> readList(const nlohmann::json& dict, std::string_view key) {
    std::vector<T> list;
    if (!dict.is_object()) return list;
    const auto it = dict.find(key);
    if (it == dict.end() || !it->is_array()) return list;
    list.reserve(it->size());
    for (const auto& element : *it) {
        if (!element.is_object()) continue;
        T record;
        record.setJson(element);
        list.push_back(std::move(record));
    }
    return list;
}

// The same list as shared records, for screens whose rows and cells hold on to them.
template <typename T>
std::vector<std::shared_ptr<T>> readSharedList(const nlohmann::json& dict, std::string_view key) {
    std::vector<std::shared_ptr<T>> list;
    if (!dict.is_object()) return list;
    const auto it = dict.find(key);
    if (it == dict.end() || !it->is_array()) return list;
    list.reserve(it->size());
    for (const auto& element : *it) {
        if (!element.is_object()) continue;
        auto record = std::make_shared<T>();
        record->setJson(element);
        list.push_back(std::move(record));
    }
    return list;
}

}  // namespace norvi
