#include "home/HomeYhNotice.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

void HomeYhNotice::setJson(const nlohmann::json& dict) {
    goodsId_ = toInt(dict, "id");
    icon_ = toString(dict, "icon");
    name_ = toString(dict, "name");
}

}  // namespace norvi
