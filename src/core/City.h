#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A city of the server configuration's city lists.
class City {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t city_id() const { return city_id_; }
    void setCity_id(std::int32_t v) { city_id_ = v; }
    // Name and pinyin as the server sent them; nothing when the key was missing or not a text.
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> v) { name_ = std::move(v); }
    const std::optional<std::string>& py() const { return py_; }
    void setPy(std::optional<std::string> v) { py_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t city_id_ = 0;
    std::optional<std::string> name_;
    std::optional<std::string> py_;
};

}  // namespace norvi
