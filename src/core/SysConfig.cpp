#include "core/SysConfig.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"

namespace norvi {

namespace {
// A list key that is missing or null keeps the previous list; a present one replaces it, also when empty.
template <typename T>
void readList(const nlohmann::json& reply, const char* key, std::optional<std::vector<T>>& list) {
    auto it = reply.find(key);
    // A value that is not a list (a broken reply) is treated like a missing one.
    if (it == reply.end() || !it->is_array()) return;
    std::vector<T> items;
    for (const auto& element : *it) {
        T item;
        item.setJson(element);
        items.push_back(std::move(item));
    }
    list = std::move(items);
}
}  // namespace

void SysConfig::setJson(const nlohmann::json& reply) {
    has_region_ = toInt(reply, "has_region");
    region_version_ = toInt(reply, "region_version");
    version_ = toFloat(reply, "version");
    page_size_ = toInt(reply, "page_size");
    city_id_ = toInt(reply, "city_id");
    about_info_ = toString(reply, "about_info");
    kf_email_ = toString(reply, "kf_email");
    kf_phone_ = toString(reply, "kf_phone");
    program_title_ = toString(reply, "program_title");
    index_logo_ = toString(reply, "index_logo");
    only_one_delivery_ = toInt(reply, "only_one_delivery");
    is_fx_ = toInt(reply, "is_fx");
    api_sina_ = toInt(reply, "api_sina");
    sina_app_key_ = toString(reply, "sina_app_key");
    sina_app_secret_ = toString(reply, "sina_app_secret");
    sina_bind_url_ = toString(reply, "sina_bind_url");
    api_qq_ = toInt(reply, "api_qq");
    qq_app_key_ = toString(reply, "qq_app_key");
    qq_app_secret_ = toString(reply, "qq_app_secret");
    api_wx_ = toInt(reply, "api_wx");
    wx_app_key_ = toString(reply, "wx_app_key");
    wx_app_secret_ = toString(reply, "wx_app_secret");
    if (!reply.is_object()) return;
    readList(reply, "citylist", city_list_);
    readList(reply, "hot_city", hot_city_list_);
    readList(reply, "start_page", start_page_);
}

}  // namespace norvi
