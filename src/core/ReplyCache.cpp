#include "core/ReplyCache.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/DB.h"
#include "platform/foundation/Log.h"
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
    std::weak_ptr<DB> connection;
    std::int64_t changes = -1;
    std::int64_t dataVersion = -1;
    std::int64_t rows = 0;
    std::int64_t bytes = 0;
    std::string newestKey;
    std::optional<std::string> newestReply;  // nothing when not remembered

    bool holdsFor(const std::shared_ptr<DB>& db) const {
        if (changes < 0 || connection.lock() != db || db->totalChanges() != changes) return false;
        auto version = db->intForQuery("pragma data_version");
        return version && *version == dataVersion;
    }
    void forget() {
        connection.reset();
        changes = -1;
        newestKey.clear();
        newestReply.reset();
    }
};

ReplyCacheTally& replyCacheTally() {
    static ReplyCacheTally tally;
    return tally;
}

// Runs a delete that returns the length of each removed row (as "bytes") and takes them off the tally.
bool deleteCounted(DB& db, ReplyCacheTally& tally, const std::string& sql, const std::vector<SqlValue>& args) {
    auto removed = db.executeQuery(sql, args);
    if (!removed) return false;
    while (removed->next()) {
        tally.rows -= 1;
        tally.bytes -= removed->intForColumn("bytes");
    }
    return !removed->failed();
}

bool recount(DB& db, ReplyCacheTally& tally) {
    auto counts =
        db.executeQuery("select count(*) as n, coalesce(sum(length(data_json)),0) as bytes from data_cached");
    if (!counts || !counts->next()) return false;
    tally.rows = counts->intForColumn("n");
    tally.bytes = counts->intForColumn("bytes");
    return true;
}

// Removes the oldest rows (never newestId) until the tally is within both bounds. Rows are stored as
// BLOBs, whose length SQLite reads from the row header without loading the text.
bool trimReplyCache(DB& db, ReplyCacheTally& tally, std::int64_t newestId) {
    if (tally.rows > ReplyCache::kMaxRows &&
        !deleteCounted(db, tally,
                       "delete from data_cached where id in (select id from data_cached order by id limit ?) "
                       "returning length(data_json) as bytes",
                       {tally.rows - ReplyCache::kMaxRows}))
        return false;
    std::int64_t excess = tally.bytes - replyCacheMaxBytes();
    if (excess <= 0) return true;
    std::int64_t lastId = -1;
    {
        auto rows = db.executeQuery("select id, length(data_json) as bytes from data_cached where id < ? order by id",
                                    {newestId});
        while (excess > 0 && rows && rows->next()) {
            lastId = rows->intForColumn("id");
            excess -= rows->intForColumn("bytes");
        }
    }
    return lastId < 0 ||
           deleteCounted(db, tally, "delete from data_cached where id <= ? returning length(data_json) as bytes",
                         {lastId});
}

}  // namespace

std::optional<std::string> ReplyCache::keyFor(const std::string& cacheText) {
    return SecretStore::shared().keyedDigestHex(cacheText);
}

void ReplyCache::insert(const std::string& cacheText, std::string_view replyText) {
    auto key = keyFor(cacheText);
    if (!key) return;
    auto db = DB::initNorviDb(false);
    if (!db->isOpen()) return;
    ReplyCacheTally& tally = replyCacheTally();
    // A reload of an unchanged page: its row is already the newest and holds this reply, which is what a
    // rewrite would leave (only the row's id and the seal's nonce would differ).
    if (tally.newestReply && tally.newestKey == *key && *tally.newestReply == replyText && tally.holdsFor(db))
        return;
    // A reply can carry the user's password: it is kept sealed.
    std::optional<std::string> sealed = SecretStore::shared().seal(replyText);
    if (!sealed) return;
    // One transaction, so an interrupted insert leaves the key with its old row or its new one.
    bool ok = db->beginTransaction();
    if (ok) {
        // Looked at under the write lock: nobody can commit between this look and the commit below.
        if (!tally.holdsFor(db)) ok = recount(*db, tally);
        ok = ok && deleteCounted(*db, tally,
                                 "delete from data_cached where urlmd5 =? returning length(data_json) as bytes",
                                 {SqlText{*key}});
        ok = ok && db->executeUpdate("insert into data_cached (urlmd5, data_json) values (?,?)",
                                     {SqlText{*key}, SqlBlob{*sealed}});
        std::int64_t newest = db->lastInsertRowId();
        tally.rows += 1;
        tally.bytes += static_cast<std::int64_t>(sealed->size());
        ok = ok && trimReplyCache(*db, tally, newest);
        ok = ok && db->commit();
        if (!ok) db->rollback();
    }
    if (!ok) {
        tally.forget();
        log("Reply cache not stored: " + db->failureText());
        return;
    }
    auto version = db->intForQuery("pragma data_version");
    if (!version) {
        tally.forget();
        return;
    }
    tally.connection = db;
    tally.changes = db->totalChanges();
    tally.dataVersion = *version;
    tally.newestKey = std::move(*key);
    if (replyText.size() > kRememberedReplyBytes)
        tally.newestReply.reset();
    else if (tally.newestReply)
        tally.newestReply->assign(replyText);  // keeps the buffer of the last one
    else
        tally.newestReply.emplace(replyText);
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
