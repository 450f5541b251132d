/*
 * Wraps one SQLite connection, opened from a file or from a serialized image held in memory. Every
 * query goes through prepare(), which reuses a cached statement with the same SQL or compiles a
 * new one, then binds the arguments by position. release() resets the statement back into the
 * cache or finalizes it. A ResultSet holds its statement until its rows run out or it is closed,
 * and calls back into its Database, so it must not outlive it. Failures are kept by noteError as a
 * code and a message.
 */
#include "platform/storage/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/foundation/Log.h"

namespace norvi {

namespace {
// Each successful open takes a new number from a process-wide atomic counter starting at 1, so
// reopening gives a different serial.
std::uint64_t nextOpenSerial() {
    static std::atomic<std::uint64_t> opened{0};
    return ++opened;
}
}  // namespace

Database::Database(std::string path) : path_(std::move(path)) {}

Database::~Database() { close(); }

bool Database::open(bool create) {
    // An open database is left as it is, and create is ignored.
    if (db_) return true;
    if (create) {
        // SQLite creates files 0644 less the umask; the database holds the user's data, so make it
        // owner-only before SQLite ever sees it.
        int fd = ::open(path_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        // O_EXCL makes this fail on an existing file, so that file's mode is left unchanged; the
        // descriptor serves only to create the file.
        if (fd >= 0) ::close(fd);
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), nullptr);
    if (rc != SQLITE_OK) {
        noteError(rc);
        // sqlite3_open_v2 can return a connection even on failure; closing it keeps db_ null
        // whenever open() answers false.
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    // A locked database is retried for up to 2000 ms before a statement fails with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
    serial_ = nextOpenSerial();
    return true;
}

bool Database::openInMemory(std::string_view image) {
    if (db_) return false;
    int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && !image.empty()) {
        // The copy uses SQLite's allocator because FREEONCLOSE and RESIZEABLE give the buffer to
        // SQLite, which frees or grows it.
        auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
        if (!bytes) {
            rc = SQLITE_NOMEM;
        } else {
            std::memcpy(bytes, image.data(), image.size());
            // A file written in write-ahead-log form is read here as a plain one: memory has no log, and
            // the image holds everything without one.
            if (image.size() >= 20 && bytes[18] == 2 && bytes[19] == 2) bytes[18] = bytes[19] = 1;
            const auto size = static_cast<sqlite3_int64>(image.size());
            rc = sqlite3_deserialize(db_, "main", bytes, size, size,
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        }
    }
    if (rc != SQLITE_OK) {
        noteError(rc);
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    serial_ = nextOpenSerial();
    return true;
}

std::optional<std::string> Database::fileImage() {
    if (!db_) return std::nullopt;
    sqlite3_int64 size = 0;
    // Flag 0 asks for a fresh copy owned by the caller, freed below once it has been copied into
    // the string.
    unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
    if (!bytes) {
        noteError(SQLITE_NOMEM);
        return std::nullopt;
    }
    std::string image(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    return image;
}

void Database::close() {
    // Cached statements are finalized first; otherwise close_v2 would keep the connection as a
    // zombie until they were.
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    cache_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::setShouldCacheStatements(bool on) {
    cacheStatements_ = on;
    if (!on) {
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        cache_.clear();
    }
}

void Database::noteError(int code) {
    lastError_ = code;
    lastMessage_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (logsErrors_) log("DB Error: " + std::to_string(code) + " \"" + lastMessage_ + "\"");
}

sqlite3_stmt* Database::prepare(const std::string& sql, const std::vector<SqlValue>& args, bool copyText) {
    if (!db_) {
        lastError_ = SQLITE_MISUSE;
        lastMessage_ = "database not open";
        return nullptr;
    }
    if (traceExecution_) log(sql);
    sqlite3_stmt* stmt = nullptr;
    if (cacheStatements_) {
        // A linear search. A hit is taken out of the cache, so two live users never share one
        // statement, and release() puts it back.
        for (auto it = cache_.begin(); it != cache_.end(); ++it) {
            if (it->first == sql) {
                stmt = it->second;
                cache_.erase(it);
                sqlite3_reset(stmt);
                sqlite3_clear_bindings(stmt);
                break;
            }
        }
    }
    if (!stmt) {
        // Only the first statement of a string holding several is compiled.
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            noteError(rc);
            return nullptr;
        }
    }
    // Arguments bind to ?1, ?2 and so on in order; {nullptr, 5, "x"} binds NULL, 5 and 'x'.
    for (std::size_t i = 0; i < args.size(); ++i) {
        int idx = static_cast<int>(i + 1);
        const SqlValue& v = args[i];
        if (std::holds_alternative<std::nullptr_t>(v)) {
            sqlite3_bind_null(stmt, idx);
        } else if (auto p = std::get_if<std::int64_t>(&v)) {
            sqlite3_bind_int64(stmt, idx, *p);
        } else if (auto d = std::get_if<double>(&v)) {
            sqlite3_bind_double(stmt, idx, *d);
        } else if (auto s = std::get_if<std::string>(&v)) {
            // The vector outlives every step of the calls that do not copy.
            sqlite3_bind_text(stmt, idx, s->data(), static_cast<int>(s->size()),
                              copyText ? SQLITE_TRANSIENT : SQLITE_STATIC);
        } else if (auto t = std::get_if<SqlText>(&v)) {
            sqlite3_bind_text(stmt, idx, t->text.data(), static_cast<int>(t->text.size()),
                              copyText ? SQLITE_TRANSIENT : SQLITE_STATIC);
        } else {
            const auto& b = std::get<SqlBlob>(v);
            sqlite3_bind_blob(stmt, idx, b.bytes.data(), static_cast<int>(b.bytes.size()),
                              copyText ? SQLITE_TRANSIENT : SQLITE_STATIC);
        }
    }
    return stmt;
}

void Database::release(sqlite3_stmt* stmt) {
    if (!stmt) return;
    if (cacheStatements_ && db_) {
        sqlite3_reset(stmt);
        const char* sql = sqlite3_sql(stmt);
        // Statements with the same SQL can sit in the cache side by side, and the cache has no
        // size limit.
        cache_.emplace_back(sql ? sql : "", stmt);
    } else {
        sqlite3_finalize(stmt);
    }
}

bool Database::executeUpdate(const std::string& sql, const std::vector<SqlValue>& args) {
    sqlite3_stmt* stmt = prepare(sql, args, false);
    if (!stmt) return false;
    int rc;
    // Any rows an update yields are stepped past and dropped until SQLITE_DONE or an error.
    do {
        rc = sqlite3_step(stmt);
    } while (rc == SQLITE_ROW);
    bool ok = rc == SQLITE_DONE;
    if (!ok) noteError(rc);
    // Unbind before the caller's values go away: a cached statement must not keep pointing at them.
    sqlite3_clear_bindings(stmt);
    release(stmt);
    return ok;
}

std::unique_ptr<ResultSet> Database::executeQuery(const std::string& sql, const std::vector<SqlValue>& args) {
    // Text and blobs are copied, because the ResultSet outlives this call and the caller's
    // arguments.
    sqlite3_stmt* stmt = prepare(sql, args, true);
    if (!stmt) return nullptr;
    return std::unique_ptr<ResultSet>(new ResultSet(this, stmt));
}

std::optional<std::int64_t> Database::intForQuery(const std::string& sql, const std::vector<SqlValue>& args) {
    // Stepped and released here, while args still live: nothing is copied.
    sqlite3_stmt* stmt = prepare(sql, args, false);
    if (!stmt) return std::nullopt;
    // rs releases the statement when it leaves scope, after the value has been read and the
    // bindings cleared.
    ResultSet rs(this, stmt);
    if (!rs.next()) return std::nullopt;
    // Only the first column of the first row is read, and NULL reads as 0.
    std::int64_t v = sqlite3_column_int64(stmt, 0);
    sqlite3_clear_bindings(stmt);
    return v;
}

std::optional<std::string> Database::stringForQuery(const std::string& sql, const std::vector<SqlValue>& args) {
    sqlite3_stmt* stmt = prepare(sql, args, false);
    if (!stmt) return std::nullopt;
    ResultSet rs(this, stmt);
    if (!rs.next()) return std::nullopt;
    const unsigned char* t = sqlite3_column_text(stmt, 0);
    std::optional<std::string> value;
    // A NULL column gives nothing, while an empty text gives an empty string.
    if (t) value.emplace(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt, 0));
    sqlite3_clear_bindings(stmt);
    return value;
}

std::int64_t Database::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

std::int64_t Database::totalChanges() const { return db_ ? sqlite3_total_changes64(db_) : 0; }

// 'immediate' takes the write lock at once, so a busy database fails here, after the busy timeout,
// rather than at the first write.
bool Database::beginTransaction() { return executeUpdate("begin immediate transaction"); }
bool Database::commit() { return executeUpdate("commit transaction"); }
bool Database::rollback() { return executeUpdate("rollback transaction"); }

ResultSet::~ResultSet() { close(); }

void ResultSet::close() {
    // Clearing stmt_ makes sure the statement is handed back only once, however often close()
    // runs.
    if (stmt_) db_->release(stmt_);
    stmt_ = nullptr;
}

bool ResultSet::next() {
    if (!stmt_) return false;
    int rc = sqlite3_step(stmt_);
    // On SQLITE_DONE or an error the statement is released at once, so later calls answer false
    // and column reads find no statement.
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        failed_ = true;
        db_->noteError(rc);
    }
    close();
    return false;
}

int ResultSet::columnIndex(const std::string& name) const {
    if (!stmt_) return -1;
    int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i) {
        const char* c = sqlite3_column_name(stmt_, i);
        // Names match regardless of case, and the first of two equally named columns wins.
        if (c && sqlite3_stricmp(c, name.c_str()) == 0) return i;
    }
    return -1;
}

std::optional<std::string> ResultSet::stringForColumn(const std::string& name) const {
    int i = columnIndex(name);
    if (i < 0) return std::nullopt;
    const unsigned char* t = sqlite3_column_text(stmt_, i);
    if (!t) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt_, i));
}

// A missing column and a NULL both read as 0.
std::int64_t ResultSet::intForColumn(const std::string& name) const {
    int i = columnIndex(name);
    return i < 0 ? 0 : sqlite3_column_int64(stmt_, i);
}

}  // namespace norvi
