#include "deals/EventField.h"

#include "core/RecordFields.h"

namespace norvi {

constexpr auto EventField::fields() {
    using R = EventField;
    return std::tuple{
        field("id", &R::field_id_),
        field("event_id", &R::event_id_),
        field("field_show_name", &R::field_show_name_),
        field("field_type", &R::field_type_),
        field("result", &R::resultStr_),
        field("sort", &R::sort_),
        ownField("value_scope", &R::value_scope_),
        ownField("value", &R::value_),
    };
}

void EventField::setJson(const nlohmann::json& dict) {
    readFields(*this, dict, fields());
    // Only a choice has options: an empty list when the reply gives none.
    if (isChoice()) value_scope_ = readTextList(dict, "value_scope");
    // An earlier answer to a choice stands until the user picks again, so a sign-up that changes other
    // answers sends it as it was.
    if (isChoice() && !resultStr_.empty()) value_ = resultStr_;
}

std::string EventField::describe() const { return describeFields("EventField", *this, fields()); }

}  // namespace norvi
