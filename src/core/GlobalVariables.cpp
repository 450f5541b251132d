/*
 * Keeps the process-wide settings and the signed-in user's state. sharedInstance builds it once,
 * merging appchange.plist with the sys_conf table and deriving system_url_ from host, domain and
 * api. Each setter updates its member, writes the row through storeSysConfRows and mirrors the
 * value into config_. Secret rows are sealed through SecretStore before any database write, and
 * writes of several rows share one transaction. A fallback domain provider set before first use
 * fills in a missing domain.
 */
#include "core/GlobalVariables.h"

#include <array>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "account/UserSyncUtil.h"
#include "core/DB.h"
#include "core/DictionaryUtil.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/storage/PropertyList.h"
#include "platform/storage/SecretStore.h"

namespace norvi {

namespace {

// resetForTesting empties this pointer, and the next sharedInstance call then builds and loads a
// fresh object.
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
    // Numbers and other values print as JSON text, so a numeric api of 2 prints "2".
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
        // Plist keys are copied into config_ first; the database rows read below override them.
        for (auto& [key, value] : settings->items()) config_[key] = value;
    } else {
        // Said once, naming the file and why, so a run against the wrong server is not a mystery; the
        // launch line then names the server used instead.
        std::error_code ec;
        // Each check uses the error_code overload, so none of them throws; a path whose existence
        // cannot be checked reads as missing.
        std::string why = !std::filesystem::exists(settingsPath, ec)          ? "missing"
                          : std::filesystem::is_directory(settingsPath, ec)   ? "a folder, not a file"
                          : std::filesystem::file_size(settingsPath, ec) == 0 ? "empty"
                                                                              : "not a property list dictionary";
        log("settings " + settingsPath + ": " + why + "; the built-in defaults are used");
    }

    // Maps each sys_conf row name to the member it fills, so one loop loads all 14 fields.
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
        // The braces end the result set and this handle before the address is built.
        auto db = DB::initNorviDb(false);
        auto rows = db->executeQuery("select name,val from sys_conf");
        while (rows && rows->next()) {
            std::string name = rows->stringForColumn("name").value_or("");
            std::optional<std::string> val = rows->stringForColumn("val");
            // Secret rows pass through SecretStore before the value is used anywhere.
            if (val && isSecretRow(name)) val = SecretStore::shared().unsealOrPlain(*val);
            // An empty or null host, domain or api row leaves the plist value in place. Every
            // other row overwrites config_, with null becoming "".
            if (name == "host" || name == "domain" || name == "api") {
                if (val && !val->empty()) config_[name] = *val;
            } else {
                config_[name] = toValue(val);
            }
            for (const auto& [fieldName, member] : fields)
                if (name == fieldName) this->*member = val;
            // Records that a session row exists, so setSessionId can skip rewriting an unchanged
            // value.
            if (name == "session_id") sessionStored_ = true;
        }
    }

    auto domain = config_.find("domain");
    // The domain counts as missing when it is absent, null or empty text.
    bool noDomain =
        domain == config_.end() || domain->is_null() || (domain->is_string() && domain->get<std::string>().empty());
    if (noDomain && fallbackDomainProvider()) {
        std::string supplied = fallbackDomainProvider()();
        if (!supplied.empty()) {
            config_["domain"] = supplied;
            // An empty host selects the domain-only form of the address below.
            config_["host"] = "";
        }
    }

    std::string url = "http://";
    if (config_.contains("host") && config_["host"].is_string() && config_["host"].get<std::string>().empty())
        url += addressPiece(config_, "domain") + "/" + addressPiece(config_, "api");
    else
        url +=
            addressPiece(config_, "host") + "." + addressPiece(config_, "domain") + "/" + addressPiece(config_, "api");
    system_url_ = url;
}

std::string GlobalVariables::toValue(const std::optional<std::string>& text) {
    // A null and an empty text both give "".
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
    // Numbers and truth values come back as text through stringValue; arrays and objects give
    // nothing.
    if (it->is_number() || it->is_boolean()) return stringValue(*it);
    return std::nullopt;
}

namespace {

// The stored form of a row's value: secrets sealed (never written in the clear; an empty secret may stand
// as it is when no key is usable). Nothing when the value cannot be stored safely.
std::optional<SqlValue> storedFormOf(const std::string& name, const std::optional<std::string>& val) {
    // A null value is stored as SQL NULL, whether the row is secret or not.
    if (!val) return SqlValue(nullptr);
    if (!isSecretRow(name)) return SqlValue(*val);
    if (auto sealed = SecretStore::shared().seal(*val)) return SqlValue(std::move(*sealed));
    // Sealing failed: an empty secret may still be stored as empty text, but a non-empty one is
    // refused.
    if (val->empty()) return SqlValue(std::string());
    return std::nullopt;
}

// Updates the row, or inserts it when the lookup found none. A failed lookup stores nothing: taking it
// for "no row" would add a second row of that name.
bool storeSysConfRow(DB& db, const std::string& name, const SqlValue& value) {
    // An empty result here means the lookup failed, which differs from a count of 0.
    auto count = db.intForQuery("select count(*) from sys_conf where name = ?", {SqlText{name}});
    if (!count) return false;
    if (*count > 0) return db.executeUpdate("update sys_conf set val = ? where name = ?", {value, SqlText{name}});
    return db.executeUpdate("insert into sys_conf (name, val) values (?,?)", {SqlText{name}, value});
}

// Stores the rows together: a kill or a failure leaves all of them as they were or all of them new.
bool storeSysConfRows(const std::vector<std::pair<std::string, std::optional<std::string>>>& rows) {
    // Every value is prepared before the database opens, so one value that cannot be sealed stops
    // the whole group with nothing written.
    std::vector<SqlValue> values;
    values.reserve(rows.size());
    for (const auto& [name, val] : rows) {
        auto value = storedFormOf(name, val);
        if (!value) {
            log("executeUpdate error: " + name + " could not be sealed; nothing stored");
            return false;
        }
        values.push_back(std::move(*value));
    }
    auto db = DB::initNorviDb(false);
    // A single row needs no transaction, because its one statement commits on its own.
    bool group = rows.size() > 1;
    bool ok = !group || db->beginTransaction();
    // ok ends the loop at the first failed row.
    for (std::size_t i = 0; ok && i < rows.size(); ++i) ok = storeSysConfRow(*db, rows[i].first, values[i]);
    if (ok && group) ok = db->commit();
    if (!ok) {
        log("executeUpdate error: " + db->failureText());
        // Only a group is rolled back; a single failed statement leaves nothing to undo.
        if (group) db->rollback();
    }
    return ok;
}

}  // namespace

void GlobalVariables::setSysConf(const std::string& name, const std::optional<std::string>& val) {
    if (name.empty()) return;
    storeSysConfRows({{name, val}});
    // config_ is updated even when the store fails, so the in-memory value can differ from the
    // table.
    config_[name] = toValue(val);
}

// textIntValue reads the leading digits, so "12abc" counts as signed in, while "", "0" or "abc" do
// not.
bool GlobalVariables::is_login() const { return user_id_ && textIntValue(*user_id_) > 0; }

std::string GlobalVariables::getCurCityName() const {
    const auto& cities = sysCfg_->city_list();
    if (!cities) return {};
    for (const City& city : *cities)
        if (city.city_id() == curCityID_) return city.name().value_or("");
    return {};
}

void GlobalVariables::setUserInfo(const std::string& user_id, const std::string& user_name, const std::string& user_pwd,
                                  const std::string& user_email, const std::string& user_mobile,
                                  const std::string& user_avatar) {
    user_id_ = user_id;
    user_name_ = user_name;
    user_pwd_ = user_pwd;
    user_email_ = user_email;
    user_mobile_ = user_mobile;
    user_avatar_ = user_avatar;
    // One group: a sign-in never stores the fields of two users, and a sign-out never keeps the password.
    std::vector<std::pair<std::string, std::optional<std::string>>> rows = {
        {"user_id", user_id},       {"user_name", user_name},     {"user_pwd", user_pwd},
        {"user_email", user_email}, {"user_mobile", user_mobile}, {"user_avatar", user_avatar}};
    storeSysConfRows(rows);
    for (const auto& [name, val] : rows) config_[name] = toValue(val);
}

bool GlobalVariables::isUserId(const std::string& id) {
    // Accepts 1 to 10 ASCII digits with a value from 1 to 2147483647, so "007" passes as 7 and
    // "2147483648" fails. Ten digits fit in int64, so the sum cannot overflow.
    if (id.empty() || id.size() > 10) return false;
    std::int64_t value = 0;
    for (char c : id) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value > 0 && value <= INT32_MAX;
}

bool GlobalVariables::storeSignIn(const nlohmann::json& reply) {
    // isSignIn must accept the reply's id and password text first; storeSignedInUser skips that
    // check.
    if (!isSignIn(norvi::toString(reply, "id"), norvi::toString(reply, "user_pwd"))) return false;
    return storeSignedInUser(reply);
}

bool GlobalVariables::storeSignedInUser(const nlohmann::json& reply) {
    const std::string id = norvi::toString(reply, "id");
    if (!isUserId(id)) return false;
    // is_tmp is stored as the decimal text of its integer reading, so a missing flag stores "0".
    // This row is written on its own, before the group of user fields.
    setUserIsTmp(std::to_string(norvi::toInt(reply, "is_tmp")));
    setUserInfo(id, norvi::toString(reply, "user_name"), norvi::toString(reply, "user_pwd"),
                norvi::toString(reply, "email"), norvi::toString(reply, "mobile"),
                norvi::toString(reply, "user_avatar"));
    return true;
}

void GlobalVariables::saveUserSyncs() {
    if (!usUtil_) return;
    // dump(-1) writes compact JSON, and the replace handler substitutes invalid UTF-8 instead of
    // throwing.
    setSysConf("syncs", usUtil_->getSyncList().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void GlobalVariables::setSessionId(const std::string& v) {
    // Most replies carry the session they already have: store only a change (a sealed write each time
    // cost milliseconds a request).
    bool changed = session_id_ != v;
    session_id_ = v;
    // A failed store leaves sessionStored_ false, so the next call stores again even when the
    // value is unchanged.
    if (changed || !sessionStored_) sessionStored_ = storeSysConfRows({{"session_id", v}});
    config_["session_id"] = v;
}
// Each setter from here on sets its member and passes the value to setSysConf, which stores the
// row and mirrors it into config_.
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
