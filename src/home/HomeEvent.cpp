#include "home/HomeEvent.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

void HomeEvent::setJson(const nlohmann::json& dict) {
    eventId_ = toString(dict, "id");
    eventIcon_ = toString(dict, "icon");
    restTime_ = toString(dict, "sheng_time_format");
    eventName_ = toString(dict, "name");
    submit_begin_time_format_ = toString(dict, "submit_begin_time_format");
    submit_end_time_format_ = toString(dict, "submit_end_time_format");
    distance_ = toFloat(dict, "distance");
    submit_count_ = toInt(dict, "submit_count");
    xpoint_ = toFloat(dict, "xpoint");
    ypoint_ = toFloat(dict, "ypoint");
    event_sn_ = toString(dict, "event_sn");
}

}  // namespace norvi
