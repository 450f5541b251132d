/*
 * Reads an event from the event-detail reply and writes it back as one descriptive line.
 * infoFields names the keys read from the nested "event_info" object, and replyFields names those
 * read from the reply itself. setJson applies the first only when "event_info" is an object, then
 * fills the form's field list, then applies the second. describe joins both lists, so a field
 * added to either list is both read and described.
 */
#include "deals/Event.h"

#include "core/RecordFields.h"
#include "deals/EventField.h"
#include "social/GoodsComment.h"

namespace norvi {

// A field's key string is the reply key it is read from, and the name describe prints.
constexpr auto Event::infoFields() {
    using R = Event;
    return std::tuple{
        field("id", &R::event_id_),
        field("name", &R::name_),
        field("icon", &R::icon_),
        field("event_begin_time", &R::event_begin_time_),
        field("event_end_time", &R::event_end_time_),
        field("event_begin_time_format", &R::event_begin_time_format_),
        field("event_end_time_format", &R::event_end_time_format_),
        field("submit_begin_time", &R::submit_begin_time_),
        field("submit_end_time", &R::submit_end_time_),
        field("submit_begin_time_format", &R::submit_begin_time_format_),
        field("submit_end_time_format", &R::submit_end_time_format_),
        field("submit_count", &R::submit_count_),
        field("total_count", &R::total_count_),
        field("score_limit", &R::score_limit_),
        field("point_limit", &R::point_limit_),
        field("supplier_info_name", &R::supplier_info_name_),
        field("content", &R::content_),
        field("address", &R::address_),
        field("avg_point", &R::avg_point_),
        field("share_url", &R::share_url_),
        ownField("event_fields", &R::field_list_),
    };
}

constexpr auto Event::replyFields() {
    using R = Event;
    // The comments sit beside "event_info", at the top of the reply.
    return std::tuple{field("dp_list", &R::commentArray_)};
}

void Event::setJson(const nlohmann::json& reply) {
    // An "event_info" that is not a dictionary counts as absent: the event's own fields keep what they hold.
    if (reply.is_object()) {
        const auto info = reply.find("event_info");
        if (info != reply.end() && info->is_object()) {
            readFields(*this, *info, infoFields());
            // Runs whenever "event_info" is an object, so the form list is replaced on each such
            // reply.
            field_list_ = readSharedList<EventField>(*info, "event_fields");
        }
    }
    readFields(*this, reply, replyFields());
}

std::string Event::describe() const {
    // Info fields come first, then the comments, in the order the two lists give.
    return describeFields("Event", *this, std::tuple_cat(infoFields(), replyFields()));
}

}  // namespace norvi
