#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/SysConfig.h"

namespace norvi {

class UserSyncUtil;

// The one application-wide state object: merged settings, server address and configuration, the
// signed-in user and session, the current city, the phone's location and flags screens pass on.
// The storing setters also write their value to the `sys_conf` table so it survives a restart.
class GlobalVariables {
public:
    static GlobalVariables& sharedInstance();
    // Drops the shared object; the next sharedInstance() creates it again from the files.
    static void resetForTesting();
    // For a run whose settings name no server (an empty `domain` after the settings file and the stored
    // rows): the host program may supply one. The provider is asked once while the state loads; its answer
    // ("host:port") is this run's `domain`, kept in memory only. Set it before the first sharedInstance().
    static void setFallbackDomainProvider(std::function<std::string()> provider);

    // Stores a `sys_conf` row and updates `config`. The password and the session id are stored sealed.
    // A failed store (or lookup) stores nothing and writes one console line naming the file and the reason.
    void setSysConf(const std::string& name, const std::optional<std::string>& val);

    // The text itself when it is not empty, otherwise "".
    static std::string toValue(const std::optional<std::string>& text);
    static std::string toValue(const nlohmann::json& value);
    static bool isPureInt(const std::string& text);

    bool is_login() const;
    std::string getCurCityName() const;
    std::int32_t getCartNum() const { return 0; }

    // Storing setters. setUserInfo stores its six rows in one transaction; setSessionId stores only a
    // session that differs from the one held.
    void setUserInfo(const std::string& user_id, const std::string& user_name, const std::string& user_pwd,
                     const std::string& user_email, const std::string& user_mobile, const std::string& user_avatar);
    void setSessionId(const std::string& v);
    // Stores the user record of a sign-in reply (sign-in, registration, binding): first `user_is_tmp` from
    // the reply's `is_tmp` ("%d", missing is "0"), then the six user fields from `id`, `user_name`,
    // `user_pwd`, `email`, `mobile` and `user_avatar`. A record whose `id` is no positive decimal number
    // (isUserId) signs nobody in: nothing is stored and the answer is false, so a broken reply never signs
    // out the stored user.
    bool storeSignedInUser(const nlohmann::json& reply);
    // The same for a reply of a sign-in road (name and password, registration, the cart's code): it also
    // needs the token (`user_pwd`) that every request of the user will carry (isSignIn).
    bool storeSignIn(const nlohmann::json& reply);
    // A user id as a sign-in may store it: decimal digits only, a positive 32-bit value.
    static bool isUserId(const std::string& id);
    // The rule of every sign-in road: a user id and a token that is not empty. A reply that breaks it stores
    // nothing, and the road tells "服务器访问失败".
    static bool isSignIn(const std::string& id, const std::string& token) { return isUserId(id) && !token.empty(); }
    void setUserIsTmp(const std::string& v);
    void setIsThirdLogin(const std::string& v);
    void setIsFirstInstallation(const std::string& v);
    void setIsNopic(const std::string& v);
    void setTheLastTimeCity(const std::string& v);
    void setAppPageCount(const std::string& v);

    // Stored fields: plain getters and memory-only setters.
    const std::optional<std::string>& user_id() const { return user_id_; }
    void setUser_id(std::optional<std::string> v) { user_id_ = std::move(v); }
    const std::optional<std::string>& user_name() const { return user_name_; }
    void setUser_name(std::optional<std::string> v) { user_name_ = std::move(v); }
    const std::optional<std::string>& user_pwd() const { return user_pwd_; }
    void setUser_pwd(std::optional<std::string> v) { user_pwd_ = std::move(v); }
    const std::optional<std::string>& user_email() const { return user_email_; }
    void setUser_email(std::optional<std::string> v) { user_email_ = std::move(v); }
    const std::optional<std::string>& user_mobile() const { return user_mobile_; }
    void setUser_mobile(std::optional<std::string> v) { user_mobile_ = std::move(v); }
    const std::optional<std::string>& user_avatar() const { return user_avatar_; }
    void setUser_avatar(std::optional<std::string> v) { user_avatar_ = std::move(v); }
    const std::optional<std::string>& session_id() const { return session_id_; }
    void setSession_id(std::optional<std::string> v) { session_id_ = std::move(v); }
    const std::optional<std::string>& user_is_tmp() const { return user_is_tmp_; }
    void setUser_is_tmp(std::optional<std::string> v) { user_is_tmp_ = std::move(v); }
    const std::optional<std::string>& is_third_login() const { return is_third_login_; }
    void setIs_third_login(std::optional<std::string> v) { is_third_login_ = std::move(v); }
    const std::optional<std::string>& is_first_installation() const { return is_first_installation_; }
    void setIs_first_installation(std::optional<std::string> v) { is_first_installation_ = std::move(v); }
    const std::optional<std::string>& is_nopic() const { return is_nopic_; }
    void setIs_nopic(std::optional<std::string> v) { is_nopic_ = std::move(v); }
    const std::optional<std::string>& the_last_time_ity() const { return the_last_time_ity_; }
    void setThe_last_time_ity(std::optional<std::string> v) { the_last_time_ity_ = std::move(v); }
    const std::optional<std::string>& pageCount() const { return pageCount_; }
    void setPageCount(std::optional<std::string> v) { pageCount_ = std::move(v); }
    const std::optional<std::string>& tmp_tele_num() const { return tmp_tele_num_; }
    void setTmp_tele_num(std::optional<std::string> v) { tmp_tele_num_ = std::move(v); }

    // Memory-only fields.
    nlohmann::json& config() { return config_; }
    const nlohmann::json& config() const { return config_; }
    // config[key] as text: a text as it stands, a number or truth value as text, else nothing.
    std::optional<std::string> configText(const std::string& key) const;
    const std::string& system_url() const { return system_url_; }
    void setSystem_url(std::string v) { system_url_ = std::move(v); }
    SysConfig& sysCfg() { return *sysCfg_; }
    const SysConfig& sysCfg() const { return *sysCfg_; }
    void setSysCfg(std::shared_ptr<SysConfig> v) { sysCfg_ = v ? std::move(v) : std::make_shared<SysConfig>(); }
    std::int32_t curCityID() const { return curCityID_; }
    void setCurCityID(std::int32_t v) { curCityID_ = v; }
    float latitude() const { return latitude_; }
    void setLatitude(float v) { latitude_ = v; }
    float longitude() const { return longitude_; }
    void setLongitude(float v) { longitude_ = v; }
    const std::optional<std::string>& locateCityName() const { return locateCityName_; }
    void setLocateCityName(std::optional<std::string> v) { locateCityName_ = std::move(v); }
    const std::optional<std::string>& locateCityName2() const { return locateCityName2_; }
    void setLocateCityName2(std::optional<std::string> v) { locateCityName2_ = std::move(v); }
    const std::optional<std::string>& locateName() const { return locateName_; }
    void setLocateName(std::optional<std::string> v) { locateName_ = std::move(v); }
    const std::optional<std::string>& ios_down_url() const { return ios_down_url_; }
    void setIos_down_url(std::optional<std::string> v) { ios_down_url_ = std::move(v); }
    const std::optional<std::string>& ref_uid() const { return ref_uid_; }
    void setRef_uid(std::optional<std::string> v) { ref_uid_ = std::move(v); }
    bool isCityChanged2() const { return isCityChanged2_; }
    void setIsCityChanged2(bool v) { isCityChanged2_ = v; }
    bool isCityChanged3() const { return isCityChanged3_; }
    void setIsCityChanged3(bool v) { isCityChanged3_ = v; }
    bool is_tip_update() const { return is_tip_update_; }
    void setIs_tip_update(bool v) { is_tip_update_ = v; }
    float nav_heigth() const { return nav_heigth_; }
    void setNav_heigth(float v) { nav_heigth_ = v; }
    std::int32_t rowBigTag() const { return rowBigTag_; }
    void setRowBigTag(std::int32_t v) { rowBigTag_ = v; }
    // The account-sync registry's slot; nothing fills it unless a caller does.
    const std::shared_ptr<UserSyncUtil>& usUtil() const { return usUtil_; }
    void setUsUtil(std::shared_ptr<UserSyncUtil> v) { usUtil_ = std::move(v); }
    // Stores the JSON text of the registry's sync list in the `sys_conf` row "syncs"; nothing without a
    // registry.
    void saveUserSyncs();
    nlohmann::json& cartList() { return cartList_; }
    nlohmann::json& thirdInfo() { return thirdInfo_; }

private:
    GlobalVariables();
    void load();

    std::optional<std::string> user_id_;
    std::optional<std::string> user_name_;
    std::optional<std::string> user_pwd_;
    std::optional<std::string> user_email_;
    std::optional<std::string> user_mobile_;
    std::optional<std::string> user_avatar_;
    std::optional<std::string> session_id_;
    bool sessionStored_ = false;  // session_id_ is the stored value
    std::optional<std::string> user_is_tmp_;
    std::optional<std::string> is_third_login_;
    std::optional<std::string> is_first_installation_;
    std::optional<std::string> is_nopic_;
    std::optional<std::string> the_last_time_ity_;
    std::optional<std::string> pageCount_;
    std::optional<std::string> tmp_tele_num_;
    nlohmann::json config_ = nlohmann::json::object();
    std::string system_url_;
    std::shared_ptr<SysConfig> sysCfg_ = std::make_shared<SysConfig>();
    std::int32_t curCityID_ = 0;
    float latitude_ = 0;
    float longitude_ = 0;
    std::optional<std::string> locateCityName_, locateCityName2_, locateName_, ios_down_url_, ref_uid_;
    bool isCityChanged2_ = false;
    bool isCityChanged3_ = false;
    bool is_tip_update_ = false;
    float nav_heigth_ = 50;
    std::int32_t rowBigTag_ = 0;
    std::shared_ptr<UserSyncUtil> usUtil_;
    nlohmann::json cartList_ = nlohmann::json::object();
    nlohmann::json thirdInfo_ = nlohmann::json::object();
};

}  // namespace norvi
