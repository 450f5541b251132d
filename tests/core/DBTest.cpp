/*
 * Exercises DB::initNorviDb, which opens or builds the process's database, against fresh,
 * reopened, shipped, damaged, partly seeded and orphaned-log files inside a TempEnvironment. Each
 * test first lays out files, either directly with Database or through writeStartingFile and
 * fillRows. It then calls initNorviDb and checks the tables, the sys_conf seed rows, file modes,
 * journal settings and the console lines captured by setLogSinkForTesting. Tests that open twice
 * call env.restart() between launches, and DB::closeForExit runs first when a test needs the log
 * folded into the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/DB.h"
#include "platform/foundation/Log.h"
#include "support/TempEnvironment.h"

namespace norvi {
namespace {

namespace fs = std::filesystem;

// Reads sys_conf as (name, val) pairs ordered by id, so a comparison checks seed order as well as
// content. A null column becomes "?" so it can never equal an empty seed value, and a null result
// set gives an empty vector.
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
    std::vector<std::pair<std::string, std::string>> expected = {{"region_version", "0"},
                                                                 {"host", ""},
                                                                 {"domain", ""},
                                                                 {"api", ""},
                                                                 {"user_id", "0"},
                                                                 {"user_name", ""},
                                                                 {"user_pwd", ""},
                                                                 {"user_email", ""},
                                                                 {"user_mobile", ""},
                                                                 {"session_id", ""},
                                                                 {"user_is_tmp", ""},
                                                                 {"is_third_login", "0"},
                                                                 {"versionCode", ""},
                                                                 {"user_tel", ""},
                                                                 {"supplier_name", ""},
                                                                 {"supplier_id", ""},
                                                                 {"the_last_time_ity", ""},
                                                                 {"is_first_installation", "1"},
                                                                 {"pageCount", "0"}};
    // Vector equality is element by element, so an extra, missing or reordered seed row fails
    // here.
    EXPECT_EQ(sysConfRows(*db), expected);
    // Counts the three named objects in sqlite_master; 3 means both tables and the index
    // inx_data_cached_001 exist.
    EXPECT_EQ(db->intForQuery("select count(*) from sqlite_master where name in "
                              "('data_cached','region_conf','inx_data_cached_001')"),
              3);

    struct stat st {};
    ASSERT_EQ(::stat(DB::databasePath().c_str(), &st), 0);
    // Masking with 0777 keeps only the permission bits: 0600 is read and write for the owner
    // alone, and the folder's 0700 adds execute so the owner can enter it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(env.documents().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Two launches in one environment; the inner scope ends the first handle before the second open.
// The second open must keep the edited seed row and the cached row.
TEST(DBTest, LaterOpensKeepRows) {
    TempEnvironment env;
    {
        auto db = DB::initNorviDb(false);
        ASSERT_TRUE(db->executeUpdate("update sys_conf set val = ? where name = ?",
                                      {std::string("7"), std::string("user_id")}));
        ASSERT_TRUE(db->executeUpdate("insert into data_cached (urlmd5, data_json) values (?,?)",
                                      {std::string("k"), std::string("{}")}));
    }
    auto db = DB::initNorviDb(false);
    EXPECT_EQ(db->stringForQuery("select val from sys_conf where name = ?", {std::string("user_id")}), "7");
    EXPECT_EQ(db->intForQuery("select count(*) from data_cached"), 1);
    // 19 is the seed count from the first test, so a reopen that inserted the seeds again would
    // push it higher.
    EXPECT_EQ(db->intForQuery("select count(*) from sys_conf"), 19);
}

// The starting database that ships beside the program, made of these statements.
void writeStartingFile(const TempEnvironment& env, const std::vector<std::string>& statements) {
    // Writes resources()/norvi.db, the starting file initNorviDb reads on a first launch. An
    // ASSERT inside this void helper only returns from the helper, so the calling test keeps
    // running after a failed statement.
    Database shipped(env.resources() + "/norvi.db");
    ASSERT_TRUE(shipped.open());
    for (const auto& sql : statements) ASSERT_TRUE(shipped.executeUpdate(sql)) << sql;
}

TEST(DBTest, ShippedStartingFileIsReplacedByFreshTables) {
    TempEnvironment env;
    // The shipped sys_conf has only three columns and a user_id of 99. The test expects neither to
    // survive: user_id is the seed's "0" and there are exactly 19 rows.
    writeStartingFile(env, {"create table sys_conf(id integer, name text, val text)",
                            "insert into sys_conf values (1, 'user_id', '99')", "create table other(x)"});
    auto db = DB::initNorviDb(false);
    EXPECT_EQ(db->stringForQuery("select val from sys_conf where name = 'user_id'"), "0");
    EXPECT_EQ(db->intForQuery("select count(*) from sys_conf"), 19);
}

// A starting file saved in write-ahead-log form is read whole (it ships without its log).
TEST(DBTest, ShippedStartingFileInLogFormKeepsItsOtherTables) {
    TempEnvironment env;
    // journal_mode=WAL runs first, so the fixture's header is written in log form before the table
    // is added.
    writeStartingFile(env, {"pragma journal_mode=WAL", "create table other(x)", "insert into other values (42)"});
    std::ifstream shipped(env.resources() + "/norvi.db", std::ios::binary);
    char header[20] = {};
    ASSERT_TRUE(shipped.read(header, sizeof header));
    // Offset 18 of an SQLite header is the file format write version, where 2 marks WAL.
    ASSERT_EQ(header[18], 2);  // the fixture is in log form
    auto db = DB::initNorviDb(false);
    // The row 42 must come from the starting file, while sys_conf is still seeded with 19 rows and
    // the connection runs in WAL mode.
    EXPECT_EQ(db->intForQuery("select x from other"), 42);
    EXPECT_EQ(db->intForQuery("select count(*) from sys_conf"), 19);
    EXPECT_EQ(db->stringForQuery("pragma journal_mode"), "wal");
}

// A 4096-byte file of 'x' sits where the database should be. The test expects a fresh seeded
// database, exactly one log line, and one norvi.db.damaged-… file keeping the old bytes.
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

// A directory at the database path makes the open fail. The test expects one exact log line, a
// closed handle, a null query result and a false update, and no crash.
TEST(DBTest, UnopenableDatabaseLogsAndYieldsNothing) {
    TempEnvironment env;
    std::vector<std::string> lines;
    setLogSinkForTesting([&](std::string_view l) { lines.emplace_back(l); });
    fs::create_directories(DB::databasePath());  // a folder where the file should be
    auto db = DB::initNorviDb(false);
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(lines, std::vector<std::string>{"Failed to open database."});
    EXPECT_EQ(db->executeQuery("select name,val from sys_conf"), nullptr);
    EXPECT_FALSE(
        db->executeUpdate("insert into sys_conf (name, val) values (?,?)", {std::string("a"), std::string("b")}));
}

// A database of our shape with one table filled with rows of the given size, spanning many pages.
void fillRows(const std::string& path, const std::string& table, const std::string& columns, int rows,
              std::size_t size) {
    // Creates the table with an autoincrement id plus the given columns, which must name exactly
    // two, to match the two placeholders. All inserts run inside one transaction. Row i binds i as
    // text and size copies of a letter cycling a to z; row 27 gets 'b', since 27 % 26 = 1.
    Database d(path);
    ASSERT_TRUE(d.open());
    d.executeUpdate("create table " + table + "(id integer primary key autoincrement, " + columns + ")");
    d.beginTransaction();
    for (int i = 0; i < rows; ++i)
        d.executeUpdate("insert into " + table + "(" + columns + ") values (?, ?)",
                        {std::to_string(i), std::string(size, static_cast<char>('a' + i % 26))});
    d.commit();
}

// Files that exist but cannot serve: each is moved aside (its bytes kept) once, with one console line, and a
// complete new database takes its place, which then stores.
TEST(DBTest, DamagedFilesAreMovedAsideAndANewOneStarted) {
    // Each case pairs a label for SCOPED_TRACE with a maker that spoils the file at the given path
    // before initNorviDb runs.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"not a database", [](const std::string& p) { std::ofstream(p) << std::string(4096, 'x'); }},
        {"zero length", [](const std::string& p) { std::ofstream{p}; }},
        {"truncated",
         [](const std::string& p) {
             // About 200 × 3000 bytes of rows, so halving the file cuts away pages the schema
             // still points to.
             fillRows(p, "data_cached", "urlmd5, data_json", 200, 3000);
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"damaged page",
         [](const std::string& p) {
             // With SQLite's default 4096-byte page, offset 12296 is 8 bytes into the fourth page.
             // 600 bytes of 0xA5 then overwrite part of a sys_conf page filled by 400 rows of 200
             // bytes.
             fillRows(p, "sys_conf", "name, val", 400, 200);
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096 * 3 + 8);  // inside a page of the table, past the header
             std::string junk(600, '\xA5');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"sys_conf with other columns",
         [](const std::string& p) {
             // This file opens without error, but sys_conf has columns k and v instead of name and
             // val. The test expects it to be moved aside just like the corrupt files.
             Database d(p);
             ASSERT_TRUE(d.open());
             d.executeUpdate("create table sys_conf(id integer primary key, k text, v text)");
             d.executeUpdate("insert into sys_conf(k, v) values ('user_id', '5')");
         }},
    };
    // Each case gets a fresh TempEnvironment and its own log capture, so counts of lines and
    // moved-aside files start from zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempEnvironment env;
        std::vector<std::string> lines;
        setLogSinkForTesting([&](std::string_view l) { lines.emplace_back(l); });
        std::string path = DB::databasePath();
        c.make(path);
        // The size is taken before the open, to compare with the moved-aside copy and show its
        // bytes are unchanged.
        auto before = fs::file_size(path);

        auto db = DB::initNorviDb(false);
        ASSERT_TRUE(db->isOpen());
        // The replacement must hold the 19 seed rows and accept a write to data_cached.
        EXPECT_EQ(db->intForQuery("select count(*) from sys_conf"), 19);
        EXPECT_TRUE(db->executeUpdate("insert into data_cached (urlmd5, data_json) values ('k', '{}')"));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("moved it to"), std::string::npos) << lines[0];
        int aside = 0;
        for (const auto& e : fs::directory_iterator(env.documents()))
            if (e.path().filename().string().rfind("norvi.db.damaged-", 0) == 0 &&
                e.path().filename().string().find("-wal") == std::string::npos) {
                ++aside;
                EXPECT_EQ(fs::file_size(e.path()), before);
            }
        EXPECT_EQ(aside, 1);

        // The next launch finds a sound file: nothing more is moved or said.
        env.restart();
        // The count 1 is the row inserted above, so the replacement survived the restart. lines
        // staying at one shows the second open logged nothing.
        EXPECT_EQ(DB::initNorviDb(false)->intForQuery("select count(*) from data_cached"), 1);
        EXPECT_EQ(lines.size(), 1u);
    }
}

// A file that lost part of its tables or rows (an older launch killed while seeding) gets what it lacks,
// and keeps what it has.
TEST(DBTest, MissingTablesAndSeedRowsAreAddedExistingRowsKept) {
    // Builds a file with only sys_conf and three rows, one of them user_avatar, which is not a
    // seed name. region_version and user_id are 2 of the 19 seeds, so 17 are added, giving 3 + 17
    // = 20 rows. The edited user_id and the extra user_avatar must be kept.
    TempEnvironment env;
    {
        Database d(DB::databasePath());
        ASSERT_TRUE(d.open());
        d.executeUpdate(
            "create table sys_conf(id integer PRIMARY KEY autoincrement, name nvarchar(60) NULL,val nvarchar(2000))");
        d.executeUpdate("insert into sys_conf(name,val) values('region_version','0')");
        d.executeUpdate("insert into sys_conf(name,val) values('user_id','42')");
        d.executeUpdate("insert into sys_conf(name,val) values('user_avatar','a.png')");
    }
    auto db = DB::initNorviDb(false);
    EXPECT_EQ(db->stringForQuery("select val from sys_conf where name = 'user_id'"), "42");
    EXPECT_EQ(db->stringForQuery("select val from sys_conf where name = 'user_avatar'"), "a.png");
    EXPECT_EQ(db->stringForQuery("select val from sys_conf where name = 'is_first_installation'"), "1");
    EXPECT_EQ(db->intForQuery("select count(*) from sys_conf"), 20);
    EXPECT_EQ(db->intForQuery("select count(*) from sqlite_master where name in "
                              "('data_cached','region_conf','inx_data_cached_001')"),
              3);
}

// One connection for the process, in write-ahead-log mode with NORMAL sync; its files stay owner-only.
// A file built on a first launch starts its log with a write of its own: the file's version stays as the
// starting file had it, the connection keeps the ordinary sync level, and the next start reads every store.
TEST(DBTest, NewFileKeepsItsVersionAndSyncLevelAndItsStores) {
    TempEnvironment env;
    // The starting file carries user_version 7 and an extra table. Both must survive the first
    // launch and a reopen.
    writeStartingFile(env, {"create table other(x)", "pragma user_version=7"});
    auto db = DB::initNorviDb(false);
    EXPECT_EQ(db->intForQuery("pragma user_version"), 7);
    // A synchronous value of 1 is NORMAL in SQLite's numbering.
    EXPECT_EQ(db->intForQuery("pragma synchronous"), 1);
    ASSERT_TRUE(db->executeUpdate("update sys_conf set val = '5' where name = 'pageCount'"));
    // The connection is closed for exit before the restart, so the next open reads only what
    // reached disk.
    DB::closeForExit();
    env.restart();
    auto next = DB::initNorviDb(false);
    EXPECT_EQ(next->intForQuery("pragma user_version"), 7);
    EXPECT_EQ(next->stringForQuery("select val from sys_conf where name = 'pageCount'"), "5");
    EXPECT_EQ(next->intForQuery("select count(*) from sqlite_master where name = 'other'"), 1);
}

// A clean exit folds the log into the file; a log left beside a missing file (an older exit's, or one copied
// back) is moved aside, never replayed into the new file, whose rows are then the starting ones.
TEST(DBTest, ExitFoldsTheLogAndALogWithoutItsFileIsNeverReplayed) {
    TempEnvironment env;
    const std::string path = DB::databasePath();
    std::string oldLog;
    {
        auto db = DB::initNorviDb(false);
        // These edits make the log easy to tell apart: user_id 7, is_first_installation empty and
        // every other row deleted. Replaying it would leave one row, not 19.
        ASSERT_TRUE(db->executeUpdate("update sys_conf set val = '7' where name = 'user_id'"));
        ASSERT_TRUE(db->executeUpdate("update sys_conf set val = '' where name = 'is_first_installation'"));
        ASSERT_TRUE(db->executeUpdate("delete from sys_conf where name <> 'user_id'"));
        // The log is copied while the connection is still open. A non-empty log shows the updates
        // were written there, and its bytes are kept to put back later.
        std::ifstream log(path + "-wal", std::ios::binary);
        oldLog.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
        ASSERT_FALSE(oldLog.empty());
    }
    DB::closeForExit();
    // After closeForExit neither the log nor the shared-memory index may remain. A plain reader
    // then sees user_id 7 in the main file alone.
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));
    {
        Database reader(path);
        ASSERT_TRUE(reader.open());
        EXPECT_EQ(reader.stringForQuery("select val from sys_conf where name = 'user_id'"), "7");
    }

    // The file goes; its log (and a stale index) stay behind.
    env.restart();
    // The main file is removed and the saved log is put back with a zeroed 32768-byte -shm, so
    // initNorviDb meets a log with no file of its own.
    fs::remove(path);
    std::ofstream(path + "-wal", std::ios::binary) << oldLog;
    std::ofstream(path + "-shm", std::ios::binary) << std::string(32768, '\0');
    auto db = DB::initNorviDb(false);
    ASSERT_TRUE(db->isOpen());
    // A replayed log would give one row with user_id 7. 19 rows, user_id "0" and
    // is_first_installation "1" mean a fresh seed.
    EXPECT_EQ(db->intForQuery("select count(*) from sys_conf"), 19);
    EXPECT_EQ(db->stringForQuery("select val from sys_conf where name = 'user_id'"), "0");
    EXPECT_EQ(db->stringForQuery("select val from sys_conf where name = 'is_first_installation'"), "1");
    int aside = 0;
    for (const auto& e : fs::directory_iterator(env.documents())) {
        const std::string name = e.path().filename().string();
        // Matches norvi.db.orphaned-…-wal; the length check keeps substr from running on a name
        // shorter than its four-character suffix.
        if (name.rfind("norvi.db.orphaned-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == "-wal") {
            ++aside;
            EXPECT_EQ(fs::file_size(e.path()), oldLog.size());
        }
    }
    EXPECT_EQ(aside, 1);
}

TEST(DBTest, OneKeptConnectionInWriteAheadLogMode) {
    TempEnvironment env;
    auto first = DB::initNorviDb(false);
    // Both calls must return the same object, so every caller shares one connection.
    EXPECT_EQ(DB::initNorviDb(false).get(), first.get());
    EXPECT_EQ(first->stringForQuery("pragma journal_mode"), "wal");
    EXPECT_EQ(first->intForQuery("pragma synchronous"), 1);
    ASSERT_TRUE(first->executeUpdate("update sys_conf set val = '3' where name = 'pageCount'"));
    // After a committed write the main file, its -wal and its -shm all exist, and each must be
    // 0600.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat st {};
        ASSERT_EQ(::stat((DB::databasePath() + suffix).c_str(), &st), 0) << suffix;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << suffix;
    }
    // Another launch's connection reads what this one committed.
    Database other(DB::databasePath());
    // A separate Database on the same path must see the committed "3".
    ASSERT_TRUE(other.open());
    EXPECT_EQ(other.stringForQuery("select val from sys_conf where name = 'pageCount'"), "3");
}

// Text bound without a copy is read correctly, also by a query whose rows are stepped later.
TEST(DBTest, TextBoundInPlaceAndCopiedForLaterRows) {
    TempEnvironment env;
    auto db = DB::initNorviDb(false);
    std::string name = "custom";
    // The value goes in as SqlBlob and is compared as text below, so stringForQuery has to read
    // the blob back as "v1".
    ASSERT_TRUE(db->executeUpdate("insert into sys_conf(name,val) values(?,?)", {SqlText{name}, SqlBlob{"v1"}}));
    EXPECT_EQ(db->stringForQuery("select val from sys_conf where name = ?", {SqlText{name}}), "v1");
    // The bound text is a temporary that ends with this statement, before next() steps the query.
    // "v1" comes back only if executeQuery kept its own copy of it.
    auto rows = db->executeQuery("select val from sys_conf where name = ?", {SqlText{std::string("cus") + "tom"}});
    std::string noise(64, 'z');  // reuses the freed temporary's memory
    ASSERT_TRUE(rows && rows->next());
    EXPECT_EQ(rows->stringForColumn("val"), "v1");
}

}  // namespace
}  // namespace norvi
