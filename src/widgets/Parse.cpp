#include "widgets/Parse.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

void Parse::setJson(const nlohmann::json& dict) {
    key_ = toString(dict, "key");
    value_ = toString(dict, "value");
    width_ = toInt(dict, "width");
    height_ = toInt(dict, "height");
}

}  // namespace norvi
