#include "home/HomeYouhui.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

void HomeYouhui::setJson(const nlohmann::json& dict) {
    youhuiId_ = toString(dict, "id");
    youhuiImg_ = toString(dict, "icon");
    youhuiTitle_ = toString(dict, "name");
    distance_ = toFloat(dict, "distance");
    xpoint_ = toFloat(dict, "xpoint");
    ypoint_ = toFloat(dict, "ypoint");
    content_ = toString(dict, "list_brief");
    api_address_ = toString(dict, "api_address");
    begin_time_ = toString(dict, "begin_time");
    down_count_ = toInt(dict, "down_count");
    youhui_type_ = toInt(dict, "youhui_type");
}

}  // namespace norvi
