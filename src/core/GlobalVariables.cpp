#include "core/GlobalVariables.h"

#include <array>
#include <filesystem>

#include "core/DB.h"
#include "core/DictionaryUtil.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/storage/PropertyList.h"
#include "platform/storage/SecretStore.h"

namespace norvi {

namespace {

std::unique_ptr<GlobalVariables>& instance() {
    static std::unique_ptr<GlobalVariables> shared;
    return shared;
}

// Rows whose values are kept sealed at rest.
bool isSecretRow(const std::string& name) { return name == "user_pwd" || name == "session_id"; }

// How a settings value prints into the server address: a missing one prints as "(null)", so an absent
// `host` is not mistaken for an empty one.
std::string addressPiece(const nlohmann::json& config, const char* key) {
    auto it = config.find(key);
    if (it == config.end() || it->is_null()) return "(null)";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_boolean()) return it->get<bool>() ? "1" : "0";
    return it->dump();
}

}  // namespace

GlobalVariables& GlobalVariables::sharedInstance() {
    auto& shared = instance();
    if (!shared) {
        shared.reset(new GlobalVariables());
        shared->load();
    }
    return *shared;
}

void GlobalVariables::resetForTesting() { instance().reset(); }

namespace {
std::function<std::string()>& fallbackDomainProvider() {
    static std::function<std::string()> provider;
    return provider;
}
}  // namespace

void GlobalVariables::setFallbackDomainProvider(std::function<std::string()> provider) {
    fallbackDomainProvider() = std::move(provider);
}

GlobalVariables::GlobalVariables() = default;

void GlobalVariables::load() {
    const std::string settingsPath = Paths::resource("appchange.plist");
    if (auto settings = readPropertyListDictionary(settingsPath)) {
        for (auto& [key, value] : settings->items()) config_[key] = value;
    } else {
        // Said once, naming the file and why, so a run against the wrong server is not a mystery; the
        // launch line then names the server used instead.
        std::error_code ec;
        std::string why = !std::filesystem::exists(settingsPath, ec) ? "missing"
                          : std::filesystem::is_directory(settingsPath, ec) ? "a folder, not a file"
                          : std::filesystem::file_size(settingsPath, ec) == 0 ? "empty"
                                                                              : "not a property list dictionary";
        log("settings " + settingsPath + ": " + why + "; the built-in defaults are used");
    }

    const std::array<std::pair<const char*, std::optional<std::string> GlobalVariables::*>, 14> fields{{
        {"user_id", &GlobalVariables::user_id_},
        {"user_name", &GlobalVariables::user_name_},
        {"user_pwd", &GlobalVariables::user_pwd_},
        {"user_email", &GlobalVariables::user_email_},
        {"user_mobile", &GlobalVariables::user_mobile_},
        {"user_avatar", &GlobalVariables::user_avatar_},
        {"session_id", &GlobalVariables::session_id_},
        {"user_is_tmp", &GlobalVariables::user_is_tmp_},
        {"is_third_login", &GlobalVariables::is_third_login_},
        {"is_first_installation", &GlobalVariables::is_first_installation_},
        {"is_nopic", &GlobalVariables::is_nopic_},
        {"the_last_time_ity", &GlobalVariables::the_last_time_ity_},
        {"pageCount", &GlobalVariables::pageCount_},
        {"tmp_tele_num", &GlobalVariables::tmp_tele_num_},
    }};

    {
        auto db = DB::initNorviDb(false);
        auto rows = db->executeQuery("select name,val from sys_conf");
        while (rows && rows->next()) {
            std::string name = rows->stringForColumn("name").value_or("");
            std::optional<std::string> val = rows->stringForColumn("val");
            if (val && isSecretRow(name)) val = SecretStore::shared().unsealOrPlain(*val);
            if (name == "host" || name == "domain" || name == "api") {
                if (val && !val->empty()) config_[name] = *val;
            } else {
                config_[name] = toValue(val);
            }
            for (const auto& [fieldName, member] : fields)
                if (name == fieldName) this->*member = val;
        }
    }

    auto domain = config_.find("domain");
    bool noDomain = domain == config_.end() || domain->is_null() || (domain->is_string() && domain->get<std::string>().empty());
    if (noDomain && fallbackDomainProvider()) {
        std::string supplied = fallbackDomainProvider()();
        if (!supplied.empty()) {
            config_["domain"] = supplied;
            config_["host"] = "";
        }
    }

    std::string url = "http://";
    if (config_.contains("host") && config_["host"].is_string() && config_["host"].get<std::string>().empty())
        url += addressPiece(config_, "domain") + "/" + addressPiece(config_, "api");
    else
        url += addressPiece(config_, "host") + "." + addressPiece(config_, "domain") + "/" +
               addressPiece(config_, "api");
    system_url_ = url;
}

std::string GlobalVariables::toValue(const std::optional<std::string>& text) {
    return text && !text->empty() ? *text : std::string();
}

std::string GlobalVariables::toValue(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

bool GlobalVariables::isPureInt(const std::string& text) { return norvi::isPureInt(text); }

std::optional<std::string> GlobalVariables::configText(const std::string& key) const {
    auto it = config_.find(key);
    if (it == config_.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return stringValue(*it);
    return std::nullopt;
}

void GlobalVariables::setSysConf(const std::string& name, const std::optional<std::string>& val) {
    if (name.empty()) return;
    {
        auto db = DB::initNorviDb(false);
        std::optional<std::string> stored = val;
        bool ok = true;
        if (stored && isSecretRow(name)) {
            stored = SecretStore::shared().seal(*stored);
            // Never fall back to writing a secret in the clear.
            ok = stored.has_value();
        }
        if (ok) {
            SqlValue value = stored ? SqlValue(*stored) : SqlValue(nullptr);
            auto count = db->intForQuery("select count(*) from sys_conf where name = ?", {name});
            if (count.value_or(0) > 0)
                ok = db->executeUpdate("update sys_conf set val = ? where name = ?", {value, name});
            else
                ok = db->executeUpdate("insert into sys_conf (name, val) values (?,?)", {name, value});
        }
        if (!ok) log("executeUpdate error");
    }
    config_[name] = toValue(val);
}

bool GlobalVariables::is_login() const { return user_id_ && textIntValue(*user_id_) > 0; }

std::string GlobalVariables::getCurCityName() const {
    const auto& cities = sysCfg_->city_list();
    if (!cities) return {};
    for (const City& city : *cities)
        if (city.city_id() == curCityID_) return city.name().value_or("");
    return {};
}

void GlobalVariables::setUserInfo(const std::string& user_id, const std::string& user_name,
                                  const std::string& user_pwd, const std::string& user_email,
                                  const std::string& user_mobile, const std::string& user_avatar) {
    user_id_ = user_id;
    user_name_ = user_name;
    user_pwd_ = user_pwd;
    user_email_ = user_email;
    user_mobile_ = user_mobile;
    user_avatar_ = user_avatar;
    setSysConf("user_id", user_id);
    setSysConf("user_name", user_name);
    setSysConf("user_pwd", user_pwd);
    setSysConf("user_email", user_email);
    setSysConf("user_mobile", user_mobile);
    setSysConf("user_avatar", user_avatar);
}

void GlobalVariables::setSessionId(const std::string& v) {
    session_id_ = v;
    setSysConf("session_id", v);
}
void GlobalVariables::setUserIsTmp(const std::string& v) {
    user_is_tmp_ = v;
    setSysConf("user_is_tmp", v);
}
void GlobalVariables::setIsThirdLogin(const std::string& v) {
    is_third_login_ = v;
    setSysConf("is_third_login", v);
}
void GlobalVariables::setIsFirstInstallation(const std::string& v) {
    is_first_installation_ = v;
    setSysConf("is_first_installation", v);
}
void GlobalVariables::setIsNopic(const std::string& v) {
    is_nopic_ = v;
    setSysConf("is_nopic", v);
}
void GlobalVariables::setTheLastTimeCity(const std::string& v) {
    the_last_time_ity_ = v;
    setSysConf("the_last_time_ity", v);
}
void GlobalVariables::setAppPageCount(const std::string& v) {
    pageCount_ = v;
    setSysConf("pageCount", v);
}

}  // namespace norvi
