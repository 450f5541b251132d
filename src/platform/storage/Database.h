#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace norvi {

// Text bound where it stands, without a copy: the viewed bytes must outlive the call that binds them
// (executeUpdate, intForQuery, stringForQuery; executeQuery copies them, as its rows are read later).
struct SqlText {
    std::string_view text;
};
// Bytes bound as a BLOB where they stand, under the same rule as SqlText.
struct SqlBlob {
    std::string_view bytes;
};

// A bound statement parameter. Values are always bound, never spliced into the SQL text.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string, SqlText, SqlBlob>;

class ResultSet;

// A thin SQLite connection: prepared statements with bound parameters, text columns by name,
// single-value queries, last row id and transactions. Queries on a closed connection give no rows and
// updates fail.
class Database {
public:
    explicit Database(std::string path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (with create, making the file owner-only when it does not exist). False when it cannot be opened.
    bool open(bool create = true);
    // Opens a database that lives in memory only (the path names it in messages), starting from `image`, the
    // bytes of a database file, or empty. False when it cannot be opened.
    bool openInMemory(std::string_view image = {});
    // The bytes a file holding this database would have; nothing when closed or failing.
    std::optional<std::string> fileImage();
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    void setShouldCacheStatements(bool on);
    void setLogsErrors(bool on) { logsErrors_ = on; }
    void setTraceExecution(bool on) { traceExecution_ = on; }

    bool executeUpdate(const std::string& sql, const std::vector<SqlValue>& args = {});
    std::unique_ptr<ResultSet> executeQuery(const std::string& sql, const std::vector<SqlValue>& args = {});
    std::optional<std::int64_t> intForQuery(const std::string& sql, const std::vector<SqlValue>& args = {});
    std::optional<std::string> stringForQuery(const std::string& sql, const std::vector<SqlValue>& args = {});
    std::int64_t lastInsertRowId() const;
    // Rows inserted, changed or deleted through this connection since it opened (rolled-back ones too).
    std::int64_t totalChanges() const;

    // An immediate transaction: the write lock is taken at once, so two writers never deadlock on an
    // upgrade and a busy file waits for the busy time-out instead.
    bool beginTransaction();
    bool commit();
    bool rollback();

    // Differs for every open() in the process: tells the connection from an earlier or later one that
    // happens to live at the same address.
    std::uint64_t openSerial() const { return serial_; }

    // The SQLite result code and message of the last failed call (SQLITE_NOTADB = 26 for a file that is
    // not a database, SQLITE_CORRUPT = 11 for a malformed one).
    int lastErrorCode() const { return lastError_; }
    const std::string& lastErrorMessage() const { return lastMessage_; }

private:
    // copyText: the statement is stepped after the call returns (executeQuery), so views are copied.
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<SqlValue>& args, bool copyText);
    void release(sqlite3_stmt* stmt);
    void noteError(int code);
    friend class ResultSet;

    std::string path_;
    sqlite3* db_ = nullptr;
    bool cacheStatements_ = false;
    bool logsErrors_ = false;
    bool traceExecution_ = false;
    int lastError_ = 0;
    std::string lastMessage_;
    std::vector<std::pair<std::string, sqlite3_stmt*>> cache_;
    std::uint64_t serial_ = 0;
};

// Rows of a query, stepped with next(). Columns are read by name as text (NULL reads as nothing).
class ResultSet {
public:
    ~ResultSet();
    bool next();
    // True once a step failed (next() then gave false without reaching the end of the rows).
    bool failed() const { return failed_; }
    std::optional<std::string> stringForColumn(const std::string& name) const;
    std::int64_t intForColumn(const std::string& name) const;
    void close();

private:
    friend class Database;
    ResultSet(Database* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    int columnIndex(const std::string& name) const;

    Database* db_;
    sqlite3_stmt* stmt_;
    bool failed_ = false;
};

}  // namespace norvi
