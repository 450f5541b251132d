#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class EventField;

// The sign-up form's rules, over the fields alone: which answer is still missing, and the two objects the
// sign-up request carries. A choice is answered by the option picked (or the earlier answer it starts with),
// a free text by its input's text; fields of other types are never required and never sent, but their ids
// are.
class EventSignUp {
public:
    using Fields = std::vector<std::shared_ptr<EventField>>;

    // The first field, in form order, whose answer is missing; nothing when every required field is answered.
    // Each free text that passes before it gives up the keyboard.
    static const EventField* firstUnanswered(const Fields& fields);
    // "请填写" and the field's name.
    static std::string missingMessage(const EventField& field);

    // {"<id>": "<id>"} for every field.
    static nlohmann::json fieldIds(const Fields& fields);
    // {"<id>": answer} for every answered choice and free text.
    static nlohmann::json results(const Fields& fields);
};

}  // namespace norvi
