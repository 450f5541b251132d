#include "core/ReplyCache.h"

#include "core/DB.h"
#include "platform/foundation/Log.h"
#include "platform/storage/SecretStore.h"

namespace norvi {

namespace {

std::int64_t& replyCacheMaxBytes() {
    static std::int64_t bytes = ReplyCache::kMaxBytes;
    return bytes;
}

// Removes the oldest rows (never newestId) until the stored bytes are within the bound. Rows are stored
// as BLOBs, whose length SQLite reads from the row header without loading the text.
bool trimReplyCacheBytes(DB& db, std::int64_t newestId) {
    auto total = db.intForQuery("select coalesce(sum(length(data_json)),0) from data_cached");
    if (!total) return false;
    std::int64_t excess = *total - replyCacheMaxBytes();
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
    return lastId < 0 || db.executeUpdate("delete from data_cached where id <= ?", {lastId});
}

}  // namespace

std::optional<std::string> ReplyCache::keyFor(const std::string& cacheText) {
    return SecretStore::shared().keyedDigestHex(cacheText);
}

void ReplyCache::insert(const std::string& cacheText, std::string_view replyText) {
    auto key = keyFor(cacheText);
    if (!key) return;
    // A reply can carry the user's password: it is kept sealed.
    std::optional<std::string> sealed = SecretStore::shared().seal(std::string(replyText));
    if (!sealed) return;
    auto db = DB::initNorviDb(false);
    if (!db->isOpen()) return;
    // One transaction, so an interrupted insert leaves the key with its old row or its new one.
    bool ok = db->beginTransaction();
    if (ok) {
        ok = db->executeUpdate("delete from data_cached where urlmd5 =?", {SqlText{*key}}) &&
             db->executeUpdate("insert into data_cached (urlmd5, data_json) values (?,?)",
                               {SqlText{*key}, SqlBlob{*sealed}});
        std::int64_t newest = db->lastInsertRowId();
        ok = ok && db->executeUpdate("delete from data_cached where id < ?", {newest - (kMaxRows - 1)}) &&
             trimReplyCacheBytes(*db, newest);
        ok = ok && db->commit();
        if (!ok) db->rollback();
    }
    if (!ok) log("Reply cache not stored: " + db->failureText());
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
