#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class Button;
class TextField;

// One field of an event's sign-up form: a free text (type 0) or a choice among fixed options (type 1); other
// types are shown as free text but neither required nor sent. Filled by setJson from one element of the
// event's "event_fields". While the form is on screen the field also holds the control that shows it (`btn`
// for a choice, `text` for a text) and the option picked (`value`), so the screen checks and collects the
// answers from the fields alone. A choice answered in an earlier sign-up starts with that answer as its value.
class EventField {
public:
    static constexpr std::int32_t kText = 0;
    static constexpr std::int32_t kChoice = 1;

    void setJson(const nlohmann::json& dict);
    // One line naming every reply field and the value picked, for test failure messages and the console.
    std::string describe() const;

    std::int32_t field_id() const { return field_id_; }
    void setField_id(std::int32_t v) { field_id_ = v; }
    std::int32_t event_id() const { return event_id_; }
    void setEvent_id(std::int32_t v) { event_id_ = v; }
    const std::string& field_show_name() const { return field_show_name_; }
    void setField_show_name(std::string v) { field_show_name_ = std::move(v); }
    std::int32_t field_type() const { return field_type_; }
    void setField_type(std::int32_t v) { field_type_ = v; }
    // The answer of an earlier sign-up; empty when none.
    const std::string& resultStr() const { return resultStr_; }
    void setResultStr(std::string v) { resultStr_ = std::move(v); }
    std::int32_t sort() const { return sort_; }
    void setSort(std::int32_t v) { sort_ = v; }
    // The options of a choice, in reply order; unset for the other types.
    const std::optional<std::vector<std::string>>& value_scope() const { return value_scope_; }
    void setValue_scope(std::optional<std::vector<std::string>> v) { value_scope_ = std::move(v); }

    // Runtime members, written by the detail screen.
    const std::optional<std::string>& value() const { return value_; }
    void setValue(std::optional<std::string> v) { value_ = std::move(v); }
    const std::shared_ptr<Button>& btn() const { return btn_; }
    void setBtn(std::shared_ptr<Button> v) { btn_ = std::move(v); }
    const std::shared_ptr<TextField>& text() const { return text_; }
    void setText(std::shared_ptr<TextField> v) { text_ = std::move(v); }

    bool isChoice() const { return field_type_ == kChoice; }
    bool isText() const { return field_type_ == kText; }

private:
    static constexpr auto fields();

    std::int32_t field_id_ = 0;
    std::int32_t event_id_ = 0;
    std::string field_show_name_;
    std::int32_t field_type_ = 0;
    std::string resultStr_;
    std::int32_t sort_ = 0;
    std::optional<std::vector<std::string>> value_scope_;
    std::optional<std::string> value_;
    std::shared_ptr<Button> btn_;
    std::shared_ptr<TextField> text_;
};

}  // namespace norvi
