#include "core/City.h"

#include "core/RecordFields.h"

namespace norvi {

namespace {
// Name and pinyin are taken unconverted: a text stays a text; a number is shown as its decimal text (as
// JSON prints it, fraction included); anything else, or no dictionary, is nothing.
void readRawText(const nlohmann::json& dict, std::string_view key, std::optional<std::string>& value) {
    value.reset();
    if (!dict.is_object()) return;
    const auto it = dict.find(key);
    if (it == dict.end() || it->is_null()) return;
    if (it->is_string())
        value = it->get<std::string>();
    else if (it->is_number() || it->is_boolean())
        value = it->dump();
}
}  // namespace

constexpr auto City::fields() {
    using R = City;
    return std::tuple{
        field("id", &R::city_id_),
        field("name", &R::name_, readRawText),
        field("py", &R::py_, readRawText),
    };
}

void City::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string City::describe() const { return describeFields("City", *this, fields()); }

}  // namespace norvi
