/*
 * Tests the process-wide GlobalVariables state. That state is loaded from a settings file written
 * by TempEnvironment and overlaid with rows of the sys_conf table in the Norvi database. Tests
 * write settings, take the shared instance, and often call env.restart() so the next
 * sharedInstance() loads again from the files, as a new start would. What a value reads after that
 * restart is therefore what the setters stored. The storedValue and storeRow helpers reach
 * sys_conf directly, past GlobalVariables, to inspect raw stored text or to plant rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/DB.h"
#include "core/GlobalVariables.h"
#include "platform/foundation/Log.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

std::map<std::string, std::string> baseSettings() {
    return {{"host", ""},
            {"domain", "example.test:8080"},
            {"api", "mapi/index.php"},
            {"version_name", "2.1"},
            {"is_aes", "NO"}};
}

// Reads the val column as stored, so sealed secrets come back in their sealed text, not as the
// setters took them.
std::optional<std::string> storedValue(const std::string& name) {
    auto db = DB::initNorviDb(false);
    return db->stringForQuery("select val from sys_conf where name = ?", {name});
}

// An update, not an insert, so it only changes a row that already exists; tests first take
// sharedInstance() so that the first run has created and seeded the table.
void storeRow(const std::string& name, const std::string& val) {
    auto db = DB::initNorviDb(false);
    db->executeUpdate("update sys_conf set val = ? where name = ?", {val, name});
}

TEST(GlobalVariablesTest, ServerAddressForms) {
    struct Case {
        std::map<std::string, std::string> settings;
        bool dropHost;
        std::string url;
    } cases[] = {
        {baseSettings(), false, "http://example.test:8080/mapi/index.php"},
        {{{"host", "www"}, {"domain", "shop.cn"}, {"api", "mapi/index.php"}},
         false,
         "http://www.shop.cn/mapi/index.php"},
        // A missing host is not an empty one: it selects the dotted form.
        {{{"domain", "shop.cn"}, {"api", "a"}}, true, "http://(null).shop.cn/a"},
    };
    // A fresh environment per case, so the shared instance loads only that case's settings.
    for (const auto& c : cases) {
        TempEnvironment env;
        env.writeSettings(c.settings);
        EXPECT_EQ(GlobalVariables::sharedInstance().system_url(), c.url);
    }
}

TEST(GlobalVariablesTest, StoredRowsOverlayTheSettingsFile) {
    TempEnvironment env;
    env.writeSettings(baseSettings());
    GlobalVariables::sharedInstance();  // first run: creates and seeds the database
    // The seeded row is empty, so the overlay below keeps the file's empty host and the address
    // stays host-less.
    storeRow("host", "");               // seeded empty: never replaces the file's host
    storeRow("domain", "stored.test");  // non-empty: replaces it
    {
        auto db = DB::initNorviDb(false);
        db->executeUpdate("insert into sys_conf (name, val) values ('version_name', '')");
        db->executeUpdate("insert into sys_conf (name, val) values ('custom', NULL)");
    }
    // Reloads, so the rows changed or inserted above overlay the file on this load.
    env.restart();
    auto& g = GlobalVariables::sharedInstance();
    EXPECT_EQ(g.system_url(), "http://stored.test/mapi/index.php");
    EXPECT_EQ(g.config()["version_name"], "");  // an empty stored value still replaces
    EXPECT_EQ(g.config()["custom"], "");
    // Seeded rows alone give these values: is_first_installation "1", user id "0" with no avatar,
    // and so no login.
    EXPECT_EQ(g.config()["is_first_installation"], "1");
    EXPECT_EQ(g.user_id(), "0");
    EXPECT_FALSE(g.user_avatar().has_value());
    EXPECT_FALSE(g.is_login());
}

// Setters write through to sys_conf; the checks before the restart look at the raw rows, those
// after it at the reloaded state.
TEST(GlobalVariablesTest, StoringSettersSurviveARestartAndSecretsAreSealed) {
    TempEnvironment env;
    env.writeSettings(baseSettings());
    auto& g = GlobalVariables::sharedInstance();
    g.setUserInfo("12", "amy", "pa55", "a@b.c", "138", "http://x/a.png");
    g.setSessionId("sess-1");
    g.setAppPageCount("2");
    g.setIsNopic("1");
    EXPECT_TRUE(g.is_login());
    EXPECT_EQ(g.config()["user_pwd"], "pa55");

    // The password and session id never reach the file in the clear.
    for (const char* name : {"user_pwd", "session_id"}) {
        auto stored = storedValue(name);
        ASSERT_TRUE(stored.has_value());
        // rfind at position 0 tests for the prefix: the stored text must start with the sealed
        // marker.
        EXPECT_EQ(stored->rfind("sealed:v1:", 0), 0u) << name;
    }
    // Fields that are not secret are stored as given.
    EXPECT_EQ(storedValue("user_name"), "amy");

    env.restart();
    auto& again = GlobalVariables::sharedInstance();
    // Loading unseals the stored secrets back to the values first set.
    EXPECT_EQ(again.user_pwd(), "pa55");
    EXPECT_EQ(again.session_id(), "sess-1");
    EXPECT_EQ(again.pageCount(), "2");
    EXPECT_EQ(again.is_nopic(), "1");
    EXPECT_EQ(again.user_avatar(), "http://x/a.png");
    EXPECT_EQ(again.config()["session_id"], "sess-1");
}

// A plain-text password row from before sealing is read as it stands; the next store replaces it
// with sealed text.
TEST(GlobalVariablesTest, OlderUnsealedSecretIsReadAndSealedOnNextStore) {
    TempEnvironment env;
    env.writeSettings(baseSettings());
    GlobalVariables::sharedInstance();
    storeRow("user_pwd", "old-clear");
    env.restart();
    auto& g = GlobalVariables::sharedInstance();
    EXPECT_EQ(g.user_pwd(), "old-clear");
    g.setUserInfo("3", "bo", "new", "", "", "");
    EXPECT_EQ(storedValue("user_pwd")->rfind("sealed:v1:", 0), 0u);
}

TEST(GlobalVariablesTest, SmallOperations) {
    TempEnvironment env;
    env.writeSettings(baseSettings());
    auto& g = GlobalVariables::sharedInstance();

    // toValue turns no value, a JSON null and an empty string alike into "", and keeps "0" as it
    // is.
    EXPECT_EQ(GlobalVariables::toValue(std::optional<std::string>()), "");
    EXPECT_EQ(GlobalVariables::toValue(nlohmann::json(nullptr)), "");
    EXPECT_EQ(GlobalVariables::toValue(std::optional<std::string>("")), "");
    EXPECT_EQ(GlobalVariables::toValue(std::optional<std::string>("0")), "0");

    // Only a stored id reads as a login: "0", empty, non-numeric and negative ids all count as
    // logged out, as does no id.
    for (const char* id : {"0", "", "abc", "-4"}) {
        g.setUser_id(std::string(id));
        EXPECT_FALSE(g.is_login()) << id;
    }
    g.setUser_id(std::nullopt);
    EXPECT_FALSE(g.is_login());
    g.setUser_id(std::string("12"));
    EXPECT_TRUE(g.is_login());

    // Replaces the system config with a two-city list; setCurCityID(2) then selects the second
    // entry's name, and an id found in no entry gives "".
    g.sysCfg().setJson({{"citylist", {{{"id", 1}, {"name", "北京"}}, {{"id", 2}, {"name", "上海"}}}}});
    g.setCurCityID(2);
    EXPECT_EQ(g.getCurCityName(), "上海");
    g.setCurCityID(-1);
    EXPECT_EQ(g.getCurCityName(), "");
    EXPECT_EQ(g.getCartNum(), 0);
    EXPECT_FLOAT_EQ(g.nav_heigth(), 50.0f);

    // An empty name changes neither the table nor the settings.
    auto before = g.config();
    // A call with an empty name is dropped before either the table or the in-memory config is
    // touched.
    g.setSysConf("", std::string("x"));
    EXPECT_EQ(g.config(), before);
    auto db = DB::initNorviDb(false);
    EXPECT_EQ(db->intForQuery("select count(*) from sys_conf where name = ''"), 0);

    // The server address is fixed for the run.
    std::string url = g.system_url();
    // system_url was fixed when the state loaded; a later domain change only updates config().
    g.setSysConf("domain", std::string("elsewhere"));
    EXPECT_EQ(g.system_url(), url);
    EXPECT_EQ(g.config()["domain"], "elsewhere");
}

// Most replies carry the session already held: only a change is written (each write seals anew, so an
// unchanged sealed text shows that nothing was written).
TEST(GlobalVariablesTest, SessionIsStoredOnlyWhenItChanges) {
    TempEnvironment env;
    env.writeSettings(baseSettings());
    auto& g = GlobalVariables::sharedInstance();
    g.setSessionId("s1");
    auto first = storedValue("session_id");
    g.setSessionId("s1");
    // Setting the same id again leaves the sealed text unchanged, which shows nothing was written.
    EXPECT_EQ(storedValue("session_id"), first);
    g.setSessionId("s2");
    EXPECT_NE(storedValue("session_id"), first);
    env.restart();
    EXPECT_EQ(GlobalVariables::sharedInstance().session_id(), "s2");
}

TEST(GlobalVariablesTest, MissingSettingsAndUnopenableDatabaseDoNotCrash) {
    TempEnvironment env;
    std::filesystem::remove(env.resources() + "/appchange.plist");
    std::vector<std::string> lines;
    setLogSinkForTesting([&](std::string_view l) { lines.emplace_back(l); });
    // A directory at the database path keeps the database from opening as a file, so every write
    // fails and is logged.
    std::filesystem::create_directories(DB::databasePath());
    auto& g = GlobalVariables::sharedInstance();
    EXPECT_FALSE(g.user_id().has_value());
    EXPECT_FALSE(g.is_login());
    EXPECT_TRUE(g.config().empty());
    // Even with writes failing, the session is kept in memory for this run.
    g.setSessionId("s");
    EXPECT_EQ(g.session_id(), "s");
    EXPECT_EQ(g.config()["session_id"], "s");
    // The line says which file failed and why.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) {
                               return l.rfind("executeUpdate error", 0) == 0 &&
                                      l.find(DB::databasePath()) != std::string::npos;
                           }),
              lines.end());
}

// A truncated plist yields no settings at all, so only seeded rows remain: no "api", and
// "pageCount" from its seeded row.
TEST(GlobalVariablesTest, BrokenSettingsFileLeavesOnlyStoredRows) {
    TempEnvironment env;
    std::ofstream(env.resources() + "/appchange.plist") << "<plist><dict><key>host</key>";
    auto& g = GlobalVariables::sharedInstance();
    EXPECT_FALSE(g.config().contains("api"));
    EXPECT_EQ(g.config()["pageCount"], "0");
}

}  // namespace
}  // namespace norvi
