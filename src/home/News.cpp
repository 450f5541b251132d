#include "home/News.h"

#include <nlohmann/json.hpp>

namespace norvi {

namespace {

std::optional<std::string> textOf(const nlohmann::json& dict, const char* key) {
    const auto it = dict.find(key);
    if (it == dict.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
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

void News::setJson(const nlohmann::json& dict) {
    if (!dict.is_object()) return;
    if (const auto it = dict.find("id"); it != dict.end()) {
        if (it->is_string()) newsId_ = it->get<std::string>();
        else if (it->is_number_unsigned()) newsId_ = it->get<std::uint64_t>();
        else if (it->is_number_integer()) newsId_ = it->get<std::int64_t>();
        else if (it->is_number_float()) newsId_ = it->get<double>();
    }
    title_ = textOf(dict, "name");
    content_ = textOf(dict, "content");
}

}  // namespace norvi
