#include "home/News.h"

#include "core/RecordFields.h"

namespace norvi {

namespace {

// Title and content are texts only: any other value is nothing.
void readTextOnly(const nlohmann::json& dict, std::string_view key, std::optional<std::string>& value) {
    const auto it = dict.find(key);
    if (it == dict.end() || !it->is_string())
        value.reset();
    else
        value = it->get<std::string>();
}

// The id is kept exactly as sent, a text or a number, because it goes back to the server in the same form.
// A missing id, or one of another kind, leaves the id the notice had.
void readNoticeId(const nlohmann::json& dict, std::string_view key, NoticeId& id) {
    const auto it = dict.find(key);
    if (it == dict.end()) return;
    if (it->is_string())
        id = it->get<std::string>();
    else if (it->is_number_unsigned())
        id = it->get<std::uint64_t>();
    else if (it->is_number_integer())
        id = it->get<std::int64_t>();
    else if (it->is_number_float())
        id = it->get<double>();
}

}  // namespace

std::string noticeIdText(const NoticeId& id) {
    struct Text {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int64_t n) const { return nlohmann::json(n).dump(); }
        std::string operator()(std::uint64_t n) const { return nlohmann::json(n).dump(); }
        std::string operator()(double n) const { return nlohmann::json(n).dump(); }
    };
    return std::visit(Text{}, id);
}

constexpr auto News::fields() {
    using R = News;
    return std::tuple{
        field("id", &R::newsId_, readNoticeId),
        field("name", &R::title_, readTextOnly),
        field("content", &R::content_, readTextOnly),
    };
}

void News::setJson(const nlohmann::json& dict) {
    // Anything but a dictionary leaves the notice as it was (the readers above expect a dictionary).
    if (!dict.is_object()) return;
    readFields(*this, dict, fields());
}

std::string News::describe() const { return describeFields("News", *this, fields()); }

}  // namespace norvi
