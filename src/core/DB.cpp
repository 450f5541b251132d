#include "core/DB.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "core/ReplyCache.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace norvi {

namespace {

namespace fs = std::filesystem;

constexpr int kDbSqliteCorrupt = 11;
constexpr int kDbSqliteNotADatabase = 26;

// Set once a damaged file has been moved aside in this run, so a file that keeps failing is never
// renamed over and over.
bool& recoveredThisRun() {
    static bool done = false;
    return done;
}

std::shared_ptr<DB>& keptConnection() {
    static std::shared_ptr<DB> kept;
    return kept;
}

const char* const kDbTableStatements[] = {
    "create table if not exists sys_conf(id integer PRIMARY KEY autoincrement, name nvarchar(60) NULL,"
    "val nvarchar(2000));",
    "create table if not exists data_cached(id integer PRIMARY KEY autoincrement,urlmd5 nvarchar(50) NOT NULL, "
    "data_json text);",
    "create index if not exists inx_data_cached_001 on data_cached(`urlmd5`);",
    "create table if not exists region_conf(id nvarchar(50) NOT NULL PRIMARY KEY, name nvarchar(60) NULL,"
    "pid nvarchar(6) NULL,postcode nvarchar(10) NULL,py nvarchar(50) NULL);",
};

// The rows a new database starts with, in their order.
const std::pair<const char*, const char*> kDbSeedRows[] = {
    {"region_version", "0"},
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
    {"pageCount", "0"},
};

// Columns the client reads and writes; a table without them would fail every statement.
const char* const kDbSysConfColumns[] = {"id", "name", "val", nullptr};
const char* const kDbDataCachedColumns[] = {"id", "urlmd5", "data_json", nullptr};
const std::pair<const char*, const char* const*> kDbRequiredColumns[] = {
    {"sys_conf", kDbSysConfColumns},
    {"data_cached", kDbDataCachedColumns},
};

std::string dbTimeStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

void removeDbFiles(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
}

void useWriteAheadLog(DB& db) {
    db.executeUpdate("pragma journal_mode=WAL");
    db.executeUpdate("pragma synchronous=NORMAL");
}

// Starts the log of a file built in this run. The first commit into a new log would otherwise flush the
// log's header and the folder to the disk, two waits on the launch path. Neither guards anything here:
// the header flush keeps a torn header from mixing with frames an older log left behind, and a new log has
// none; without the folder flush a power loss can forget the log, which only drops its last commits, as
// synchronous=NORMAL allows (a file that a power loss left empty or short is rebuilt at the next start, see
// buildFreshFile). The write changes nothing (user_version keeps its value); later commits and checkpoints
// sync as NORMAL says.
void startLogUnsynced(DB& db) {
    db.executeUpdate("pragma synchronous=OFF");
    auto version = db.intForQuery("pragma user_version");
    db.executeUpdate("pragma user_version=" + std::to_string(version.value_or(0)));
    db.executeUpdate("pragma synchronous=NORMAL");
}

// Adds the tables and seed rows that are missing, in one transaction: a kill leaves all of them or none.
bool ensureSchema(DB& db) {
    if (!db.beginTransaction()) return false;
    bool ok = true;
    for (const char* sql : kDbTableStatements) ok = ok && db.executeUpdate(sql);
    for (const auto& [name, val] : kDbSeedRows)
        ok = ok && db.executeUpdate(
                       "insert into sys_conf(name,val) select ?1,?2 where not exists "
                       "(select 1 from sys_conf where name = ?1)",
                       {SqlText{name}, SqlText{val}});
    if (ok) ok = db.commit();
    if (!ok) {
        log("Failed to prepare database: " + db.failureText());
        db.rollback();
    }
    return ok;
}

// Writes the bytes to a new owner-only file at path.
bool writeNewFile(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (!ok) log("Failed to write the new database " + path + ": " + std::strerror(errno));
    if (fd >= 0) ::close(fd);
    return ok;
}

// Builds a complete new database at path: the shipped starting file when there is one (its own tables
// of ours replaced by fresh ones), else an empty one. It is put together in memory, written under a
// temporary name and renamed into place, so a launch killed half-way never leaves a file that looks started
// but is not. The file is not synced before the rename: it holds nothing but the starting rows, and a power
// loss that caught it unwritten leaves an empty or short file, which the next start's damage check moves
// aside and builds again, to the same rows. Syncing cost a first launch a wait on the disk.
bool buildFreshFile(const std::string& path) {
    std::string temp = path + ".new";
    removeDbFiles(temp);
    std::string start;
    if (std::ifstream shipped{Paths::resource("norvi.db"), std::ios::binary})
        start.assign(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>());

    DB db(path);
    bool ok = db.openInMemory(start);
    // The seed rows share one statement: prepared once, not once a row.
    db.setShouldCacheStatements(true);
    // The shipped file's own copies of our tables are replaced; its other tables stay.
    ok = ok && db.beginTransaction() && db.executeUpdate("drop table if exists sys_conf") &&
         db.executeUpdate("drop table if exists data_cached") && db.executeUpdate("drop table if exists region_conf") &&
         db.commit();
    ok = ok && ensureSchema(db);
    std::optional<std::string> image = ok ? db.fileImage() : std::nullopt;
    if (!image) log("Failed to start database " + db.failureText());
    db.close();
    ok = image && image->size() >= 100;
    if (ok) {
        // Born in write-ahead-log form (the header's read and write versions), as every open sets it:
        // switching a plain file over would take a journal and two syncs.
        (*image)[18] = (*image)[19] = 2;
        ok = writeNewFile(temp, *image);
    }
    std::error_code ec;
    if (ok) {
        fs::rename(temp, path, ec);
        if (ec) log("Failed to move the new database into place: " + path + ": " + ec.message());
        ok = !ec;
    }
    if (!ok) removeDbFiles(temp);
    return ok;
}

// Why an opened file cannot serve as the database, or "" when it can (or fails for another reason,
// such as a lock, which keeps the ordinary road).
std::string damageOf(DB& db) {
    std::error_code ec;
    if (fs::file_size(db.path(), ec) == 0 && !ec) return "is empty";
    auto version = db.intForQuery("pragma schema_version");
    if (!version) {
        int code = db.lastErrorCode() & 0xff;
        if (code == kDbSqliteNotADatabase) return "is not a database";
        if (code == kDbSqliteCorrupt) return "is malformed";
        return {};
    }
    auto check = db.stringForQuery("pragma quick_check(1)");
    if (!check) {
        int code = db.lastErrorCode() & 0xff;
        return code == kDbSqliteCorrupt || code == kDbSqliteNotADatabase ? "is malformed" : "";
    }
    if (*check != "ok") return "is malformed";
    for (const auto& [table, columns] : kDbRequiredColumns) {
        auto present =
            db.intForQuery("select count(*) from sqlite_master where type='table' and name=?", {SqlText{table}});
        if (!present || *present == 0) continue;  // a missing table is simply created
        for (const char* const* column = columns; *column; ++column) {
            auto found = db.intForQuery("select count(*) from pragma_table_info(?) where name=?",
                                        {SqlText{table}, SqlText{*column}});
            if (found && *found == 0) return std::string("has a ") + table + " table without its columns";
        }
    }
    return {};
}

// Moves the write-ahead log of path (if any) to aside + "-wal" and removes its index, so a new file at path
// never replays it. A log that cannot be moved is removed.
void moveOldLogAside(const std::string& path, const std::string& aside) {
    std::error_code ec;
    if (fs::exists(path + "-wal", ec)) {
        fs::rename(path + "-wal", aside + "-wal", ec);
        if (ec) {
            log("Failed to move the old log " + path + "-wal aside: " + ec.message());
            fs::remove(path + "-wal", ec);
        }
    }
    fs::remove(path + "-shm", ec);
}

std::shared_ptr<DB> openReady(const std::string& path, bool trace) {
    std::error_code ec;
    const bool missing = !fs::exists(path, ec) && !ec;
    // A log left beside a missing file belongs to a file that is gone: opened with the new file, it would be
    // replayed into it (old rows over the fresh ones). Keep it aside for inspection, as the damaged-file road
    // does, and drop its index.
    if (missing) moveOldLogAside(path, path + ".orphaned-" + dbTimeStamp());
    // A file built just now is known whole and complete: it needs neither the damage check nor the schema.
    const bool built = missing && buildFreshFile(path);
    // A log that could not be moved away is not new: its first commit keeps the ordinary flushes.
    const bool newLog = built && !fs::exists(path + "-wal", ec) && !ec;

    auto db = std::make_shared<DB>(path);
    db->setLogsErrors(trace);
    db->setTraceExecution(trace);
    if (!db->open()) {
        log("Failed to open database.");
        return db;
    }

    std::string damage = built ? std::string() : damageOf(*db);
    if (!damage.empty() && !recoveredThisRun()) {
        // A damaged file would otherwise fail or lose every store from now on. Keep it for inspection
        // (with its log, which must never be replayed into the new file) and start afresh.
        recoveredThisRun() = true;
        db->close();
        std::string aside = path + ".damaged-" + dbTimeStamp();
        fs::rename(path, aside, ec);
        if (ec) {
            log("norvi.db " + damage + " and could not be moved aside: " + ec.message());
            db->open();
            return db;
        }
        moveOldLogAside(path, aside);
        log("norvi.db " + damage + "; moved it to " + aside + " and started a new one");
        buildFreshFile(path);
        if (!db->open()) {
            log("Failed to open database.");
            return db;
        }
    }
    useWriteAheadLog(*db);
    if (newLog) startLogUnsynced(*db);
    // Set before the schema: its seed rows share one statement, prepared once.
    db->setShouldCacheStatements(true);
    if (!built) ensureSchema(*db);
    return db;
}

}  // namespace

std::string DB::databasePath() { return Paths::document("norvi.db"); }

void DB::resetForTesting() {
    ReplyCache::releaseFile(true);
    recoveredThisRun() = false;
    keptConnection().reset();
}

void DB::closeForExit() {
    // The writer's connection closes first: the last one to close folds the log into the file.
    ReplyCache::releaseFile(true);
    auto& kept = keptConnection();
    if (kept) kept->close();
    kept.reset();
}

std::string DB::failureText() const { return path() + ": " + lastErrorMessage(); }

std::shared_ptr<DB> DB::initNorviDb(bool trace) {
    // The kept connection is returned without looking at the folder again (finding the documents folder
    // checks and fixes its mode, which cost more than a cached statement).
    auto& kept = keptConnection();
    if (kept && kept->isOpen()) {
        kept->setLogsErrors(trace);
        kept->setTraceExecution(trace);
        return kept;
    }
    kept.reset();
    // The file may be built, moved aside or rebuilt below: no other connection of ours may hold it then.
    ReplyCache::releaseFile(false);
    auto db = openReady(databasePath(), trace);
    if (db->isOpen()) {
        kept = db;
        ReplyCache::useFile(db->path());
    }
    return db;
}

}  // namespace norvi
