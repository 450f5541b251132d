/*
 * Checks and gathers a sign-up form's answers from its fields. answerOf gives a choice's picked
 * value, a free text's input text, or nothing for any other type. firstUnanswered stops at the
 * first empty answer, results sends only the answers that are not empty, and fieldIds lists every
 * non-null field whatever its type.
 */
#include "deals/EventSignUp.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "deals/EventField.h"
#include "platform/ui/TextField.h"

namespace norvi {

namespace {

// The answer a field gives now; nothing for a field whose type is neither a choice nor a free text.
std::optional<std::string> answerOf(const EventField& field) {
    // A choice never picked and with no earlier answer counts as empty, so it is reported missing.
    if (field.isChoice()) return field.value().value_or("");
    // A free text whose input was never made counts as empty.
    if (field.isText()) return field.text() ? field.text()->text() : std::string();
    return std::nullopt;
}

}  // namespace

const EventField* EventSignUp::firstUnanswered(const Fields& fields) {
    for (const auto& field : fields) {
        if (!field) continue;
        const auto answer = answerOf(*field);
        // No answer, which comes from another type, never stops the scan.
        if (answer && answer->empty()) return field.get();
        if (field->isText() && field->text()) field->text()->resignFirstResponder();
    }
    return nullptr;
}

std::string EventSignUp::missingMessage(const EventField& field) { return "请填写" + field.field_show_name(); }

nlohmann::json EventSignUp::fieldIds(const Fields& fields) {
    nlohmann::json ids = nlohmann::json::object();
    for (const auto& field : fields) {
        if (!field) continue;
        const std::string id = std::to_string(field->field_id());
        // Two fields with the same id give a single entry.
        ids[id] = id;
    }
    return ids;
}

nlohmann::json EventSignUp::results(const Fields& fields) {
    nlohmann::json answers = nlohmann::json::object();
    for (const auto& field : fields) {
        if (!field) continue;
        const auto answer = answerOf(*field);
        // Keys are the field id as text: field 7 answered "A" gives {"7": "A"}.
        if (answer && !answer->empty()) answers[std::to_string(field->field_id())] = *answer;
    }
    return answers;
}

}  // namespace norvi
