#include "core/ReplyCache.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/DB.h"
#include "platform/foundation/Log.h"
#include "platform/storage/Database.h"
#include "platform/storage/SecretStore.h"

namespace norvi {

namespace {

// A reply up to this size is remembered after it is stored, so that storing it again unchanged can be
// skipped; larger ones are always rewritten rather than kept twice in memory.
constexpr std::size_t kRememberedReplyBytes = std::size_t{1} << 20;

// Read by the writer, set by tests.
std::atomic<std::int64_t>& replyCacheMaxBytes() {
    static std::atomic<std::int64_t> bytes{ReplyCache::kMaxBytes};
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
bool holdsNewest(Database& db, const ReplyCacheTally& tally, const std::string& key, std::string_view replyText) {
    return tally.newestReply && tally.newestKey == key && *tally.newestReply == replyText &&
           tally.holdsFor(db, db.intForQuery("pragma data_version"));
}

// Replaces the key's row with the sealed reply on the connection db.
void writeReplyRow(Database& db, ReplyCacheTally& tally, const std::string& key, std::string_view sealed,
                   std::string_view replyText) {
    if (!db.isOpen()) return;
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
    tally.newestKey = key;
    if (replyText.size() > kRememberedReplyBytes)
        tally.newestReply.reset();
    else if (tally.newestReply)
        tally.newestReply->assign(replyText);  // keeps the buffer of the last one
    else
        tally.newestReply.emplace(replyText);
}

// A reply waiting for the writer, keyed and sealed on the caller's thread (the keychain and the cipher
// are the main thread's).
struct QueuedStore {
    std::string key;
    std::string sealed;
    std::string replyText;
};

// The writer: its thread, its queue, and the connection and tally that only the holder of the turn
// (`busy`: the thread, or a synchronous insert on the caller's thread) may use.
struct ReplyCacheWriter {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QueuedStore> queue;
    std::optional<QueuedStore> inHand;  // taken off the queue by the thread, not yet committed
    bool busy = false;
    bool paused = false;
    bool stopping = false;
    std::string file;  // empty while DB holds the file
    std::thread thread;

    std::unique_ptr<Database> connection;
    ReplyCacheTally tally;

    // Whether the thread takes stores now.
    bool writing() const { return !paused && !file.empty(); }
    std::deque<QueuedStore>::iterator queued(const std::string& key) {
        return std::find_if(queue.begin(), queue.end(), [&](const QueuedStore& s) { return s.key == key; });
    }
};

// Never destroyed: the thread may still wait on it while the process's statics go.
ReplyCacheWriter& replyCacheWriter() {
    static auto* writer = new ReplyCacheWriter;
    return *writer;
}

// The turn's connection to file, opened when it has none or one to another file. It never creates the
// file: only DB builds one, complete.
Database* writerConnection(ReplyCacheWriter& w, const std::string& file) {
    if (w.connection && w.connection->path() != file) w.connection.reset();
    if (!w.connection) {
        auto db = std::make_unique<Database>(file);
        if (!db->open(false)) {
            log("Reply cache not stored: " + file + ": " + db->lastErrorMessage());
            return nullptr;
        }
        // The log mode is the file's own; the sync level is each connection's.
        db->executeUpdate("pragma synchronous=NORMAL");
        db->setShouldCacheStatements(true);
        w.connection = std::move(db);
    }
    return w.connection.get();
}

void writeQueuedStore(Database& db, ReplyCacheTally& tally, const QueuedStore& store) {
    if (!holdsNewest(db, tally, store.key, store.replyText))
        writeReplyRow(db, tally, store.key, store.sealed, store.replyText);
}

void runReplyCacheWriter(ReplyCacheWriter& w) {
    std::unique_lock lock(w.mutex);
    for (;;) {
        w.changed.wait(lock, [&] { return w.stopping || (w.writing() && !w.busy && !w.queue.empty()); });
        if (w.stopping) return;
        w.inHand = std::move(w.queue.front());
        w.queue.pop_front();
        w.busy = true;
        const std::string file = w.file;
        w.changed.notify_all();  // room in the queue
        lock.unlock();
        // inHand is only read while the turn is held (get reads it too, under the lock).
        if (Database* db = writerConnection(w, file)) writeQueuedStore(*db, w.tally, *w.inHand);
        lock.lock();
        w.inHand.reset();
        w.busy = false;
        w.changed.notify_all();
    }
}

// Under the lock.
void startReplyCacheWriter(ReplyCacheWriter& w) {
    if (!w.thread.joinable() && !w.file.empty()) w.thread = std::thread(runReplyCacheWriter, std::ref(w));
}

// The turn taken on the caller's thread once the queue is written (or cannot be now), for a write that must
// be done before the caller goes on.
class WriterTurn {
public:
    explicit WriterTurn(ReplyCacheWriter& w) : w_(w) {
        std::unique_lock lock(w_.mutex);
        w_.changed.wait(lock, [&] { return !w_.busy && (w_.queue.empty() || !w_.writing()); });
        w_.busy = true;
    }
    ~WriterTurn() {
        std::lock_guard lock(w_.mutex);
        w_.busy = false;
        w_.changed.notify_all();
    }
    WriterTurn(const WriterTurn&) = delete;
    WriterTurn& operator=(const WriterTurn&) = delete;

private:
    ReplyCacheWriter& w_;
};

}  // namespace

std::optional<std::string> ReplyCache::keyFor(const std::string& cacheText) {
    return SecretStore::shared().keyedDigestHex(cacheText);
}

void ReplyCache::insert(const std::string& cacheText, std::string_view replyText) {
    auto key = keyFor(cacheText);
    if (!key) return;
    auto db = DB::initNorviDb(false);
    if (!db->isOpen()) return;
    ReplyCacheWriter& w = replyCacheWriter();
    {
        // A queued reply of the key is older than this one, which replaces it.
        std::lock_guard lock(w.mutex);
        if (auto same = w.queued(*key); same != w.queue.end()) w.queue.erase(same);
    }
    WriterTurn turn(w);
    Database* conn = writerConnection(w, db->path());
    if (!conn || holdsNewest(*conn, w.tally, *key, replyText)) return;
    // A reply can carry the user's password: it is kept sealed.
    std::optional<std::string> sealed = SecretStore::shared().seal(replyText);
    if (sealed) writeReplyRow(*conn, w.tally, *key, *sealed, replyText);
}

void ReplyCache::insertQueued(const std::string& cacheText, std::string replyText) {
    auto key = keyFor(cacheText);
    if (!key) return;
    if (!DB::initNorviDb(false)->isOpen()) return;
    std::optional<std::string> sealed = SecretStore::shared().seal(replyText);
    if (!sealed) return;
    ReplyCacheWriter& w = replyCacheWriter();
    std::unique_lock lock(w.mutex);
    if (auto same = w.queued(*key); same != w.queue.end())
        w.queue.erase(same);
    else
        w.changed.wait(lock, [&] { return w.queue.size() < kMaxQueued || !w.writing(); });
    w.queue.push_back({std::move(*key), std::move(*sealed), std::move(replyText)});
    startReplyCacheWriter(w);
    w.changed.notify_all();
}

std::optional<std::string> ReplyCache::get(const std::string& cacheText) {
    auto key = keyFor(cacheText);
    if (!key) return std::nullopt;
    {
        ReplyCacheWriter& w = replyCacheWriter();
        std::lock_guard lock(w.mutex);
        if (auto same = w.queued(*key); same != w.queue.end()) return same->replyText;
        if (w.inHand && w.inHand->key == *key) return w.inHand->replyText;
    }
    auto db = DB::initNorviDb(false);
    auto stored = db->stringForQuery("select data_json from data_cached where urlmd5 =?", {SqlText{*key}});
    if (!stored) return std::nullopt;
    return SecretStore::shared().unsealOrPlain(*stored);
}

void ReplyCache::waitUntilStored() {
    ReplyCacheWriter& w = replyCacheWriter();
    std::unique_lock lock(w.mutex);
    w.changed.wait(lock, [&] { return !w.busy && (w.queue.empty() || !w.writing()); });
}

void ReplyCache::releaseFile(bool writeQueued) {
    ReplyCacheWriter& w = replyCacheWriter();
    std::thread thread;
    {
        std::unique_lock lock(w.mutex);
        w.changed.wait(lock, [&] { return !w.busy; });
        w.stopping = true;
        thread = std::move(w.thread);
        w.changed.notify_all();
    }
    if (thread.joinable()) thread.join();
    // The thread is gone: what is left is written here, and nothing else uses the connection.
    std::deque<QueuedStore> rest;
    std::string file;
    {
        std::lock_guard lock(w.mutex);
        w.stopping = false;
        file = std::move(w.file);
        w.file.clear();
        if (writeQueued && !file.empty()) rest.swap(w.queue);
    }
    if (!rest.empty())
        if (Database* db = writerConnection(w, file))
            for (const QueuedStore& store : rest) writeQueuedStore(*db, w.tally, store);
    w.connection.reset();
}

void ReplyCache::useFile(const std::string& path) {
    ReplyCacheWriter& w = replyCacheWriter();
    std::lock_guard lock(w.mutex);
    w.file = path;
    if (!w.queue.empty()) startReplyCacheWriter(w);
    w.changed.notify_all();
}

void ReplyCache::setMaxBytesForTesting(std::int64_t bytes) { replyCacheMaxBytes() = bytes > 0 ? bytes : kMaxBytes; }

void ReplyCache::pauseWriterForTesting(bool paused) {
    ReplyCacheWriter& w = replyCacheWriter();
    std::lock_guard lock(w.mutex);
    w.paused = paused;
    if (!w.queue.empty()) startReplyCacheWriter(w);
    w.changed.notify_all();
}

void ReplyCache::onWriterConnectionForTesting(const std::function<void(Database&)>& work) {
    auto db = DB::initNorviDb(false);
    ReplyCacheWriter& w = replyCacheWriter();
    WriterTurn turn(w);
    if (Database* conn = writerConnection(w, db->path())) work(*conn);
}

}  // namespace norvi
