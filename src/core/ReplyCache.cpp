#include "core/ReplyCache.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/DB.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/storage/SecretStore.h"

namespace norvi {

namespace {

// A reply up to this size is remembered after it is stored, so that storing it again unchanged can be
// skipped; larger ones are always rewritten rather than kept twice in memory.
constexpr std::size_t kRememberedReplyBytes = std::size_t{1} << 20;

std::int64_t& replyCacheMaxBytes() {
    static std::int64_t bytes = ReplyCache::kMaxBytes;
    return bytes;
}

// What the cache knows of data_cached without reading it: the row count and stored bytes (summing the
// bytes over a full table cost more than the rest of a store) and the newest row's key and reply. It is
// taken on one connection and holds while nothing but the cache has written to the file since: the
// connection's change count moves with any other write through it, and data_version with any commit of
// another connection.
struct ReplyCacheTally {
    std::uint64_t connection = 0;  // Database::openSerial() of the connection
    std::int64_t changes = -1;
    std::int64_t dataVersion = -1;
    std::int64_t rows = 0;
    std::int64_t bytes = 0;
    std::string newestKey;
    std::optional<std::string> newestReply;  // nothing when not remembered

    // version: the connection's data_version now.
    bool holdsFor(const Database& db, std::optional<std::int64_t> version) const {
        return changes >= 0 && connection == db.openSerial() && db.totalChanges() == changes && version &&
               *version == dataVersion;
    }
    void forget() {
        connection = 0;
        changes = -1;
        newestKey.clear();
        newestReply.reset();
    }
};

// Never destroyed: a store waiting on the connection runs when the connection closes, which may be late
// in the process's exit.
ReplyCacheTally& replyCacheTally() {
    static auto* tally = new ReplyCacheTally;
    return *tally;
}

// Reads a count ("n") and a byte total ("bytes") into rows and bytes.
bool countRows(Database& db, const std::string& sql, const std::vector<SqlValue>& args, std::int64_t& rows,
               std::int64_t& bytes) {
    auto counts = db.executeQuery(sql, args);
    if (!counts || !counts->next()) return false;
    rows = counts->intForColumn("n");
    bytes = counts->intForColumn("bytes");
    return true;
}

// Takes the key's old rows (one, unless an older file holds more) off the table and the tally. Counted
// first and then deleted: a delete that returns its rows builds a temporary table each time.
bool removeKeyRows(Database& db, ReplyCacheTally& tally, const std::string& key) {
    std::int64_t rows = 0;
    std::int64_t bytes = 0;
    if (!countRows(db,
                   "select count(*) as n, coalesce(sum(length(data_json)),0) as bytes from data_cached where urlmd5 =?",
                   {SqlText{key}}, rows, bytes))
        return false;
    if (rows == 0) return true;
    if (!db.executeUpdate("delete from data_cached where urlmd5 =?", {SqlText{key}})) return false;
    tally.rows -= rows;
    tally.bytes -= bytes;
    return true;
}

// Removes the oldest rows (never newestId) until the tally is within both bounds; nothing is read while
// it is. Rows are stored as BLOBs, whose length SQLite reads from the row header without loading the text.
bool trimReplyCache(Database& db, ReplyCacheTally& tally, std::int64_t newestId) {
    std::int64_t extraRows = tally.rows - ReplyCache::kMaxRows;
    std::int64_t extraBytes = tally.bytes - replyCacheMaxBytes();
    if (extraRows <= 0 && extraBytes <= 0) return true;
    std::int64_t lastId = -1;
    std::int64_t rows = 0;
    std::int64_t bytes = 0;
    {
        auto oldest = db.executeQuery("select id, length(data_json) as bytes from data_cached where id < ? order by id",
                                      {newestId});
        while ((rows < extraRows || bytes < extraBytes) && oldest && oldest->next()) {
            lastId = oldest->intForColumn("id");
            rows += 1;
            bytes += oldest->intForColumn("bytes");
        }
        if (!oldest || oldest->failed()) return false;
    }
    if (lastId < 0) return true;
    if (!db.executeUpdate("delete from data_cached where id <= ?", {lastId})) return false;
    tally.rows -= rows;
    tally.bytes -= bytes;
    return true;
}

// Whether the key's row is the newest and holds this reply already: a reload of an unchanged page, for
// which a rewrite would leave the same (only the row's id and the seal's nonce would differ).
bool holdsNewest(Database& db, const std::string& key, std::string_view replyText) {
    const ReplyCacheTally& tally = replyCacheTally();
    return tally.newestReply && tally.newestKey == key && *tally.newestReply == replyText &&
           tally.holdsFor(db, db.intForQuery("pragma data_version"));
}

// Replaces the key's row with the sealed reply on the connection db.
void writeReplyRow(Database& db, std::string key, std::string_view sealed, std::string_view replyText) {
    if (!db.isOpen()) return;
    ReplyCacheTally& tally = replyCacheTally();
    // One transaction, so an interrupted insert leaves the key with its old row or its new one.
    bool ok = db.beginTransaction();
    std::string cause;  // the first failure's message: the rollback's own would hide it
    // Looked at under the write lock, so no other connection commits between this look and the commit
    // below; the connection's own commits leave data_version as it is.
    std::optional<std::int64_t> version;
    if (ok) {
        version = db.intForQuery("pragma data_version");
        if (!tally.holdsFor(db, version))
            ok = version &&
                 countRows(db, "select count(*) as n, coalesce(sum(length(data_json)),0) as bytes from data_cached", {},
                           tally.rows, tally.bytes);
        ok = ok && removeKeyRows(db, tally, key);
        ok = ok && db.executeUpdate("insert into data_cached (urlmd5, data_json) values (?,?)",
                                    {SqlText{key}, SqlBlob{sealed}});
        std::int64_t newest = db.lastInsertRowId();
        tally.rows += 1;
        tally.bytes += static_cast<std::int64_t>(sealed.size());
        ok = ok && trimReplyCache(db, tally, newest);
        ok = ok && db.commit();
        if (!ok) {
            cause = db.lastErrorMessage();
            db.rollback();
        }
    }
    if (!ok) {
        tally.forget();
        log("Reply cache not stored: " + db.path() + ": " + (cause.empty() ? db.lastErrorMessage() : cause));
        return;
    }
    tally.connection = db.openSerial();
    tally.changes = db.totalChanges();
    tally.dataVersion = *version;
    tally.newestKey = std::move(key);
    if (replyText.size() > kRememberedReplyBytes)
        tally.newestReply.reset();
    else if (tally.newestReply)
        tally.newestReply->assign(replyText);  // keeps the buffer of the last one
    else
        tally.newestReply.emplace(replyText);
}

}  // namespace

std::optional<std::string> ReplyCache::keyFor(const std::string& cacheText) {
    return SecretStore::shared().keyedDigestHex(cacheText);
}

void ReplyCache::insert(const std::string& cacheText, std::string_view replyText) {
    auto key = keyFor(cacheText);
    if (!key) return;
    auto db = DB::initNorviDb(false);
    if (!db->isOpen() || holdsNewest(*db, *key, replyText)) return;
    // A reply can carry the user's password: it is kept sealed.
    std::optional<std::string> sealed = SecretStore::shared().seal(replyText);
    if (sealed) writeReplyRow(*db, std::move(*key), *sealed, replyText);
}

void ReplyCache::insertWhenIdle(const std::string& cacheText, std::string replyText) {
    // Key and seal are made now: the write may run as late as the process's exit, when the keychain
    // and the cipher may be gone.
    auto key = keyFor(cacheText);
    if (!key) return;
    auto db = DB::initNorviDb(false);
    if (!db->isOpen()) return;
    std::optional<std::string> sealed = SecretStore::shared().seal(replyText);
    if (!sealed) return;
    db->deferWrite(
        [key = std::move(*key), sealed = std::move(*sealed), replyText = std::move(replyText)](Database& on) mutable {
            if (!holdsNewest(on, key, replyText)) writeReplyRow(on, std::move(key), sealed, replyText);
        });
    RunLoop::main().postIdle([connection = std::weak_ptr<DB>(db)] {
        if (auto db = connection.lock()) db->runDeferredWrite();
    });
}

std::optional<std::string> ReplyCache::get(const std::string& cacheText) {
    auto key = keyFor(cacheText);
    if (!key) return std::nullopt;
    auto db = DB::initNorviDb(false);
    auto stored = db->stringForQuery("select data_json from data_cached where urlmd5 =?", {SqlText{*key}});
    if (!stored) return std::nullopt;
    return SecretStore::shared().unsealOrPlain(*stored);
}

void ReplyCache::setMaxBytesForTesting(std::int64_t bytes) { replyCacheMaxBytes() = bytes > 0 ? bytes : kMaxBytes; }

}  // namespace norvi
