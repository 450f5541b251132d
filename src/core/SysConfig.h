/*
 * Holds the server configuration read from a reply: integer and float switches that start at zero,
 * optional texts, and optional lists of cities and start-page records. setJson fills the fields
 * through the table in the .cpp and then marks the configuration read. describe walks the same
 * table, so a field added there is both read and described. Each setter changes one field and
 * leaves wasRead as it is, so a value set by hand does not count as a read reply.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Advs.h"
#include "core/City.h"

namespace norvi {

// The server configuration from the `init` reply: feature switches, service keys, contact data, city
// lists and start pages. Before the first setJson every text and every list is nothing.
class SysConfig {
public:
    // Reads every field named in the table from the reply. The three lists keep their old value
    // when the reply carries no list for them. wasRead is set once readFields returns, whatever
    // the reply held.
    void setJson(const nlohmann::json& reply);
    // Whether a reply has filled the configuration (an `init` reply, at launch or later).
    bool wasRead() const { return wasRead_; }
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    // A zero from these getters may be the default rather than a value the server sent; wasRead
    // tells whether any reply has been read.
    std::int32_t has_region() const { return has_region_; }
    void setHas_region(std::int32_t v) { has_region_ = v; }
    std::int32_t region_version() const { return region_version_; }
    void setRegion_version(std::int32_t v) { region_version_ = v; }
    // The version is kept as a float, so any comparison with it is subject to float rounding.
    float version() const { return version_; }
    void setVersion(float v) { version_ = v; }
    std::int32_t page_size() const { return page_size_; }
    void setPage_size(std::int32_t v) { page_size_ = v; }
    std::int32_t city_id() const { return city_id_; }
    void setCity_id(std::int32_t v) { city_id_ = v; }
    const std::optional<std::string>& about_info() const { return about_info_; }
    void setAbout_info(std::optional<std::string> v) { about_info_ = std::move(v); }
    const std::optional<std::string>& kf_email() const { return kf_email_; }
    void setKf_email(std::optional<std::string> v) { kf_email_ = std::move(v); }
    const std::optional<std::string>& kf_phone() const { return kf_phone_; }
    void setKf_phone(std::optional<std::string> v) { kf_phone_ = std::move(v); }
    const std::optional<std::string>& program_title() const { return program_title_; }
    void setProgram_title(std::optional<std::string> v) { program_title_ = std::move(v); }
    const std::optional<std::string>& index_logo() const { return index_logo_; }
    void setIndex_logo(std::optional<std::string> v) { index_logo_ = std::move(v); }
    std::int32_t only_one_delivery() const { return only_one_delivery_; }
    void setOnly_one_delivery(std::int32_t v) { only_one_delivery_ = v; }
    std::int32_t is_fx() const { return is_fx_; }
    void setIs_fx(std::int32_t v) { is_fx_ = v; }
    std::int32_t api_sina() const { return api_sina_; }
    void setApi_sina(std::int32_t v) { api_sina_ = v; }
    const std::optional<std::string>& sina_app_key() const { return sina_app_key_; }
    void setSina_app_key(std::optional<std::string> v) { sina_app_key_ = std::move(v); }
    const std::optional<std::string>& sina_app_secret() const { return sina_app_secret_; }
    void setSina_app_secret(std::optional<std::string> v) { sina_app_secret_ = std::move(v); }
    const std::optional<std::string>& sina_bind_url() const { return sina_bind_url_; }
    void setSina_bind_url(std::optional<std::string> v) { sina_bind_url_ = std::move(v); }
    std::int32_t api_qq() const { return api_qq_; }
    void setApi_qq(std::int32_t v) { api_qq_ = v; }
    const std::optional<std::string>& qq_app_key() const { return qq_app_key_; }
    void setQq_app_key(std::optional<std::string> v) { qq_app_key_ = std::move(v); }
    const std::optional<std::string>& qq_app_secret() const { return qq_app_secret_; }
    void setQq_app_secret(std::optional<std::string> v) { qq_app_secret_ = std::move(v); }
    std::int32_t api_wx() const { return api_wx_; }
    void setApi_wx(std::int32_t v) { api_wx_ = v; }
    const std::optional<std::string>& wx_app_key() const { return wx_app_key_; }
    void setWx_app_key(std::optional<std::string> v) { wx_app_key_ = std::move(v); }
    const std::optional<std::string>& wx_app_secret() const { return wx_app_secret_; }
    void setWx_app_secret(std::optional<std::string> v) { wx_app_secret_ = std::move(v); }
    // setCity_list replaces the list at once, and passing nothing clears it, unlike a reply, which
    // can only replace it with another list.
    const std::optional<std::vector<City>>& city_list() const { return city_list_; }
    void setCity_list(std::optional<std::vector<City>> v) { city_list_ = std::move(v); }
    const std::optional<std::vector<City>>& hot_city_list() const { return hot_city_list_; }
    void setHot_city_list(std::optional<std::vector<City>> v) { hot_city_list_ = std::move(v); }
    const std::optional<std::vector<Advs>>& start_page() const { return start_page_; }
    void setStart_page(std::optional<std::vector<Advs>> v) { start_page_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    // Turned true only by setJson and never turned back.
    bool wasRead_ = false;
    std::int32_t has_region_ = 0;
    std::int32_t region_version_ = 0;
    float version_ = 0;
    std::int32_t page_size_ = 0;
    std::int32_t city_id_ = 0;
    // The text getters return references into this object, whose contents change with the next
    // setJson or setter and end with the object.
    std::optional<std::string> about_info_;
    std::optional<std::string> kf_email_;
    std::optional<std::string> kf_phone_;
    std::optional<std::string> program_title_;
    std::optional<std::string> index_logo_;
    std::int32_t only_one_delivery_ = 0;
    std::int32_t is_fx_ = 0;
    std::int32_t api_sina_ = 0;
    std::optional<std::string> sina_app_key_;
    std::optional<std::string> sina_app_secret_;
    std::optional<std::string> sina_bind_url_;
    std::int32_t api_qq_ = 0;
    std::optional<std::string> qq_app_key_;
    std::optional<std::string> qq_app_secret_;
    std::int32_t api_wx_ = 0;
    std::optional<std::string> wx_app_key_;
    std::optional<std::string> wx_app_secret_;
    // An engaged empty list means a reply sent an empty list. Nothing means no reply has carried a
    // list here yet, or a setter cleared it.
    std::optional<std::vector<City>> city_list_;
    std::optional<std::vector<City>> hot_city_list_;
    std::optional<std::vector<Advs>> start_page_;
};

}  // namespace norvi
