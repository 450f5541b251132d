#include "core/DB.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace norvi {

namespace {

constexpr int kSqliteNotADatabase = 26;

// Set once a damaged file has been moved aside in this run, so a file that keeps failing is never
// renamed over and over.
bool& recoveredThisRun() {
    static bool done = false;
    return done;
}

const char* const kFirstRunStatements[] = {
    "drop table if exists sys_conf;",
    "create table sys_conf(id integer PRIMARY KEY autoincrement, name nvarchar(60) NULL,val nvarchar(2000));",
    "insert into sys_conf(name,val) values('region_version','0');",
    "insert into sys_conf(name,val) values('host','')",
    "insert into sys_conf(name,val) values('domain','')",
    "insert into sys_conf(name,val) values('api','')",
    "insert into sys_conf(name,val) values('user_id','0')",
    "insert into sys_conf(name,val) values('user_name','')",
    "insert into sys_conf(name,val) values('user_pwd','')",
    "insert into sys_conf(name,val) values('user_email','')",
    "insert into sys_conf(name,val) values('user_mobile','')",
    "insert into sys_conf(name,val) values('session_id','')",
    "insert into sys_conf(name,val) values('user_is_tmp','')",
    "insert into sys_conf(name,val) values('is_third_login','0')",
    "insert into sys_conf(name,val) values('versionCode','')",
    "insert into sys_conf(name,val) values('user_tel','')",
    "insert into sys_conf(name,val) values('supplier_name','')",
    "insert into sys_conf(name,val) values('supplier_id','')",
    "insert into sys_conf(name,val) values('the_last_time_ity','')",
    "insert into sys_conf(name,val) values('is_first_installation','1')",
    "insert into sys_conf(name,val) values('pageCount','0')",
    "drop table if exists data_cached;",
    "create table data_cached(id integer PRIMARY KEY autoincrement,urlmd5 nvarchar(50) NOT NULL, data_json text);",
    "create index inx_data_cached_001 on data_cached(`urlmd5`);",
    "drop table if exists region_conf;",
    "create table region_conf(id nvarchar(50) NOT NULL PRIMARY KEY, name nvarchar(60) NULL,pid nvarchar(6) "
    "NULL,postcode nvarchar(10) NULL,py nvarchar(50) NULL);",
};

std::string timeStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Copies the shipped starting file when there is one; a client without one starts from an empty file.
void copyStartingFile(const std::string& path) {
    std::string shipped = Paths::resource("norvi.db");
    std::error_code ec;
    if (!std::filesystem::exists(shipped, ec)) return;
    std::filesystem::copy_file(shipped, path, ec);
    if (ec) {
        log("error: " + ec.message());
        return;
    }
    ::chmod(path.c_str(), 0600);
}

}  // namespace

std::string DB::databasePath() { return Paths::document("norvi.db"); }

void DB::resetForTesting() { recoveredThisRun() = false; }

std::unique_ptr<DB> DB::initNorviDb(bool trace) {
    std::string path = databasePath();
    std::error_code ec;
    bool firstRun = !std::filesystem::exists(path, ec) && !ec;
    if (firstRun) copyStartingFile(path);

    auto db = std::make_unique<DB>(path);
    db->setLogsErrors(trace);
    db->setTraceExecution(trace);
    if (!db->open()) {
        log("Failed to open database.");
        return db;
    }
    db->setShouldCacheStatements(true);

    if (!firstRun) {
        // A file that exists but is not a database would otherwise fail every read and store forever.
        // Move it aside (kept for inspection) and start afresh, as on a first run. Locked, unreadable or
        // read-only files report other codes and keep the ordinary road.
        if (!db->intForQuery("pragma schema_version") && db->lastErrorCode() == kSqliteNotADatabase &&
            !recoveredThisRun()) {
            recoveredThisRun() = true;
            db->close();
            std::string aside = path + ".damaged-" + timeStamp();
            std::filesystem::rename(path, aside, ec);
            if (ec) {
                log("norvi.db is not a database and could not be moved aside: " + ec.message());
                db->open();
                return db;
            }
            log("norvi.db is not a database; moved it to " + aside + " and started a new one");
            copyStartingFile(path);
            if (!db->open()) {
                log("Failed to open database.");
                return db;
            }
            db->setShouldCacheStatements(true);
            firstRun = true;
        }
    }

    if (firstRun) {
        for (const char* sql : kFirstRunStatements) db->executeUpdate(sql);
    }
    return db;
}

}  // namespace norvi
