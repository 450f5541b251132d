#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

namespace readlist_detail {
// The array under the key of a dictionary, or nothing (no dictionary, no key, no array).
inline const nlohmann::json* arrayAt(const nlohmann::json& dict, std::string_view key) {
    if (!dict.is_object()) return nullptr;
    const auto it = dict.find(key);
    return it != dict.end() && it->is_array() ? &*it : nullptr;
}
// The value itself when it is an array, else nothing.
inline const nlohmann::json* asArray(const nlohmann::json* value) {
    return value && value->is_array() ? value : nullptr;
}
}  // namespace readlist_detail

// The lists below from a value already found (null: none); the readers by dictionary and key read the value
// under the key with these, so both follow the same rules.

// The records of a reply array, in the server's order. A value that is no array gives an empty list; an element
// that is not an object is skipped (a record is only ever filled from a dictionary). T is default-constructible
// and has setJson(const nlohmann::json&).
template <typename T>
std::vector<T> readListOf(const nlohmann::json* value) {
    std::vector<T> list;
    if (const auto* array = readlist_detail::asArray(value)) {
        list.reserve(array->size());
        for (const auto& element : *array) {
            if (element.is_object()) list.emplace_back().setJson(element);
        }
    }
    return list;
}

// The same list as shared records.
template <typename T>
std::vector<std::shared_ptr<T>> readSharedListOf(const nlohmann::json* value) {
    std::vector<std::shared_ptr<T>> list;
    if (const auto* array = readlist_detail::asArray(value)) {
        list.reserve(array->size());
        for (const auto& element : *array) {
            if (element.is_object()) list.emplace_back(std::make_shared<T>())->setJson(element);
        }
    }
    return list;
}

// The texts of an array, each element as toString reads a value, none dropped.
inline std::vector<std::string> readTextListOf(const nlohmann::json* value) {
    std::vector<std::string> list;
    if (const auto* array = readlist_detail::asArray(value)) {
        list.reserve(array->size());
        for (const auto& element : *array) list.push_back(stringValue(element));
    }
    return list;
}

// The records of a reply array, in the server's order. A key that is missing or holds no array gives an
// empty list; an element that is not an object is skipped (a record is only ever filled from a dictionary).
// T is default-constructible and has setJson(const nlohmann::json&).
template <typename T>
std::vector<T> readList(const nlohmann::json& dict, std::string_view key) {
    return readListOf<T>(readlist_detail::arrayAt(dict, key));
}

// The same list as shared records, for screens whose rows and cells hold on to them.
template <typename T>
std::vector<std::shared_ptr<T>> readSharedList(const nlohmann::json& dict, std::string_view key) {
    return readSharedListOf<T>(readlist_detail::arrayAt(dict, key));
}

// The texts of a reply array, in the server's order (picture addresses, for example). Each element is read as
// toString reads a value: a text as it stands, a number as its integer text, anything else as "". No element is
// dropped, so lists that pair up by position (thumbnails and their full-size pictures) stay in step. A key that
// is missing or holds no array gives an empty list.
inline std::vector<std::string> readTextList(const nlohmann::json& dict, std::string_view key) {
    return readTextListOf(readlist_detail::arrayAt(dict, key));
}

// Whether the dictionary holds an array under the key.
inline bool hasList(const nlohmann::json& dict, std::string_view key) {
    return readlist_detail::arrayAt(dict, key) != nullptr;
}

}  // namespace norvi
