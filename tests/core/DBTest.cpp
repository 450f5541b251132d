#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/DB.h"
#include "platform/foundation/Log.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

namespace fs = std::filesystem;

std::vector<std::pair<std::string, std::string>> sysConfRows(DB& db) {
    std::vector<std::pair<std::string, std::string>> rows;
    auto rs = db.executeQuery("select name,val from sys_conf order by id");
    while (rs && rs->next())
        rows.emplace_back(rs->stringForColumn("name").value_or("?"), rs->stringForColumn("val").value_or("?"));
    return rows;
}

TEST(DBTest, FirstRunCreatesTablesIndexAndSeedRowsOwnerOnly) {
    TempEnvironment env;
    auto db = DB::initNorviDb(false);
    ASSERT_TRUE(db->isOpen());
    std::vector<std::pair<std::string, std::string>> expected = {
        {"region_version", "0"}, {"host", ""},         {"domain", ""},        {"api", ""},
        {"user_id", "0"},        {"user_name", ""},    {"user_pwd", ""},      {"user_email", ""},
        {"user_mobile", ""},     {"session_id", ""},   {"user_is_tmp", ""},   {"is_third_login", "0"},
        {"versionCode", ""},     {"user_tel", ""},     {"supplier_name", ""}, {"supplier_id", ""},
        {"the_last_time_ity", ""}, {"is_first_installation", "1"}, {"pageCount", "0"}};
    EXPECT_EQ(sysConfRows(*db), expected);
    EXPECT_EQ(db->intForQuery("select count(*) from sqlite_master where name in "
                              "('data_cached','region_conf','inx_data_cached_001')"),
              3);

    struct stat st{};
    ASSERT_EQ(::stat(DB::databasePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(env.documents().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(DBTest, LaterOpensKeepRows) {
    TempEnvironment env;
    {
        auto db = DB::initNorviDb(false);
        ASSERT_TRUE(db->executeUpdate("update sys_conf set val = ? where name = ?", {std::string("7"), std::string("user_id")}));
        ASSERT_TRUE(db->executeUpdate("insert into data_cached (urlmd5, data_json) values (?,?)",
                                      {std::string("k"), std::string("{}")}));
    }
    auto db = DB::initNorviDb(false);
    EXPECT_EQ(db->stringForQuery("select val from sys_conf where name = ?", {std::string("user_id")}), "7");
    EXPECT_EQ(db->intForQuery("select count(*) from data_cached"), 1);
    EXPECT_EQ(db->intForQuery("select count(*) from sys_conf"), 19);
}

TEST(DBTest, ShippedStartingFileIsReplacedByFreshTables) {
    TempEnvironment env;
    {
        Database shipped(env.resources() + "/norvi.db");
        ASSERT_TRUE(shipped.open());
        shipped.executeUpdate("create table sys_conf(id integer, name text, val text)");
        shipped.executeUpdate("insert into sys_conf values (1, 'user_id', '99')");
        shipped.executeUpdate("create table other(x)");
    }
    auto db = DB::initNorviDb(false);
    EXPECT_EQ(db->stringForQuery("select val from sys_conf where name = 'user_id'"), "0");
    EXPECT_EQ(db->intForQuery("select count(*) from sys_conf"), 19);
}

TEST(DBTest, FileThatIsNotADatabaseIsMovedAsideOnce) {
    TempEnvironment env;
    std::vector<std::string> lines;
    setLogSinkForTesting([&](std::string_view l) { lines.emplace_back(l); });
    std::string path = DB::databasePath();
    std::ofstream(path) << std::string(4096, 'x');

    auto db = DB::initNorviDb(false);
    ASSERT_TRUE(db->isOpen());
    EXPECT_EQ(db->stringForQuery("select val from sys_conf where name = 'is_first_installation'"), "1");
    ASSERT_EQ(lines.size(), 1u);
    int aside = 0;
    for (const auto& e : fs::directory_iterator(env.documents()))
        if (e.path().filename().string().rfind("norvi.db.damaged-", 0) == 0) {
            ++aside;
            EXPECT_EQ(fs::file_size(e.path()), 4096u);  // the old bytes are kept
        }
    EXPECT_EQ(aside, 1);
}

TEST(DBTest, UnopenableDatabaseLogsAndYieldsNothing) {
    TempEnvironment env;
    std::vector<std::string> lines;
    setLogSinkForTesting([&](std::string_view l) { lines.emplace_back(l); });
    fs::create_directories(DB::databasePath());  // a folder where the file should be
    auto db = DB::initNorviDb(false);
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(lines, std::vector<std::string>{"Failed to open database."});
    EXPECT_EQ(db->executeQuery("select name,val from sys_conf"), nullptr);
    EXPECT_FALSE(db->executeUpdate("insert into sys_conf (name, val) values (?,?)", {std::string("a"), std::string("b")}));
}

}  // namespace
}  // namespace norvi
