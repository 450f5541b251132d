/*
 * Declares the token's field table once and routes both JSON reading and describing through it, so
 * each entry in the table is read and printed alike. readParseList fills a vector with one token
 * per array element.
 */
#include "widgets/Parse.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto Parse::fields() {
    using R = Parse;
    return std::tuple{
        field("key", &R::key_),
        field("value", &R::value_),
        field("width", &R::width_),
        field("height", &R::height_),
    };
}

void Parse::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string Parse::describe() const { return describeFields("Parse", *this, fields()); }

void readParseList(const nlohmann::json* list, std::vector<Parse>& tokens) {
    tokens.clear();
    if (!list || !list->is_array()) return;
    tokens.reserve(list->size());
    for (const auto& element : *list) tokens.emplace_back().setJson(element);
}

}  // namespace norvi
