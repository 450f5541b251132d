#include "core/SysConfig.h"

#include "core/RecordFields.h"

namespace norvi {

namespace {
// The configuration's lists outlive a reply that lacks them: a list key that is missing, null or not a list
// (a broken reply) keeps the previous list; a present list replaces it, also when empty. Every element
// becomes a record, as the configuration has always read them (one that is not a dictionary gives a blank
// record).
template <typename T>
void readKeptList(const nlohmann::json& reply, std::string_view key, std::optional<std::vector<T>>& list) {
    if (!reply.is_object()) return;
    const auto it = reply.find(key);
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

constexpr auto SysConfig::fields() {
    using R = SysConfig;
    return std::tuple{
        field("has_region", &R::has_region_),
        field("region_version", &R::region_version_),
        field("version", &R::version_),
        field("page_size", &R::page_size_),
        field("city_id", &R::city_id_),
        field("about_info", &R::about_info_),
        field("kf_email", &R::kf_email_),
        field("kf_phone", &R::kf_phone_),
        field("program_title", &R::program_title_),
        field("index_logo", &R::index_logo_),
        field("only_one_delivery", &R::only_one_delivery_),
        field("is_fx", &R::is_fx_),
        field("api_sina", &R::api_sina_),
        field("sina_app_key", &R::sina_app_key_),
        field("sina_app_secret", &R::sina_app_secret_),
        field("sina_bind_url", &R::sina_bind_url_),
        field("api_qq", &R::api_qq_),
        field("qq_app_key", &R::qq_app_key_),
        field("qq_app_secret", &R::qq_app_secret_),
        field("api_wx", &R::api_wx_),
        field("wx_app_key", &R::wx_app_key_),
        field("wx_app_secret", &R::wx_app_secret_),
        field("citylist", &R::city_list_, readKeptList<City>),
        field("hot_city", &R::hot_city_list_, readKeptList<City>),
        field("start_page", &R::start_page_, readKeptList<Advs>),
    };
}

void SysConfig::setJson(const nlohmann::json& reply) {
    readFields(*this, reply, fields());
    wasRead_ = true;
}

std::string SysConfig::describe() const { return describeFields("SysConfig", *this, fields()); }

}  // namespace norvi
