#include "deals/TuanGoods.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

void TuanGoods::setJson(const nlohmann::json& dict) {
    goods_id_ = toInt(dict, "id");
    icon_ = toString(dict, "icon");
    name_ = toString(dict, "name");
    current_price_ = toFloat(dict, "current_price");
    buy_count_ = toInt(dict, "buy_count");
}

}  // namespace norvi
