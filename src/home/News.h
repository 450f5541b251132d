#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A notice id as the server gave it: a text, or a number that goes back to the server as a number.
// Empty when the notice had none (or something that is neither).
using NoticeId = std::variant<std::monostate, std::string, std::int64_t, std::uint64_t, double>;

// The id's text form ("" when empty); numbers as the server would print them.
std::string noticeIdText(const NoticeId& id);

// A notice of the notice list.
class News {
public:
    // "id", "name" and "content" of one list element, as the reply gives them.
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const NoticeId& newsId() const { return newsId_; }
    void setNewsId(NoticeId v) { newsId_ = std::move(v); }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> v) { title_ = std::move(v); }
    const std::optional<std::string>& content() const { return content_; }
    void setContent(std::optional<std::string> v) { content_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    NoticeId newsId_;
    std::optional<std::string> title_;
    std::optional<std::string> content_;
};

}  // namespace norvi
