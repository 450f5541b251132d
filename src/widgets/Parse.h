#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace norvi {

// One markup token of a comment, message or share text: an emoticon (key = the text to replace, value =
// the picture's address, width and height of the picture), a topic or a member (key only).
class Parse {
public:
    Parse() = default;
    Parse(std::string key, std::string value, std::int32_t width = 0, std::int32_t height = 0)
        : key_(std::move(key)), value_(std::move(value)), width_(width), height_(height) {}

    // Reads "key", "value", "width" and "height"; anything but a dictionary gives empty texts and zeros.
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& key() const { return key_; }
    void setKey(std::string v) { key_ = std::move(v); }
    const std::string& value() const { return value_; }
    void setValue(std::string v) { value_ = std::move(v); }
    std::int32_t width() const { return width_; }
    void setWidth(std::int32_t v) { width_ = v; }
    std::int32_t height() const { return height_; }
    void setHeight(std::int32_t v) { height_ = v; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string key_;
    std::string value_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

// The tokens of a reply's list (the value under a record's key; null: none), in the reply's order with
// duplicates kept. Every element gives one token, so one that is not a dictionary gives an empty token (which
// marks nothing). A value that is not a list gives none. A field reader for record tables.
void readParseList(const nlohmann::json* list, std::vector<Parse>& tokens);

}  // namespace norvi
