#include "core/City.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

namespace {
// Name and pinyin are taken unconverted: a text stays a text; a number is shown as its decimal text.
std::optional<std::string> rawText(const nlohmann::json& dict, const char* key) {
    if (!dict.is_object()) return std::nullopt;
    auto it = dict.find(key);
    if (it == dict.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    return std::nullopt;
}
}  // namespace

void City::setJson(const nlohmann::json& dict) {
    city_id_ = toInt(dict, "id");
    name_ = rawText(dict, "name");
    py_ = rawText(dict, "py");
}

}  // namespace norvi
