/*
 * Maps each HomeEvent member to its reply key in one table. setJson reads the dictionary through
 * that table and describe prints through it, so any field added to the table is both read and
 * shown.
 */
#include "home/HomeEvent.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto HomeEvent::fields() {
    using R = HomeEvent;
    // The keys id, icon, sheng_time_format and name fill eventId_, eventIcon_, restTime_ and
    // eventName_. Every other key matches its member's name.
    return std::tuple{
        field("id", &R::eventId_),
        field("icon", &R::eventIcon_),
        field("sheng_time_format", &R::restTime_),
        field("name", &R::eventName_),
        field("submit_begin_time_format", &R::submit_begin_time_format_),
        field("submit_end_time_format", &R::submit_end_time_format_),
        field("distance", &R::distance_),
        field("submit_count", &R::submit_count_),
        field("xpoint", &R::xpoint_),
        field("ypoint", &R::ypoint_),
        field("event_sn", &R::event_sn_),
    };
}

void HomeEvent::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string HomeEvent::describe() const { return describeFields("HomeEvent", *this, fields()); }

}  // namespace norvi
