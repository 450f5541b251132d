#include "core/ReplyCache.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <iterator>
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

// A reply waiting for the writer, keyed and sealed on the caller's thread (the keychain and the cipher
// are the main thread's).
struct QueuedStore {
    std::string key;
    std::string sealed;
    std::string replyText;
};

// Replaces each store's key row with its sealed reply on the connection db, in order, in one transaction:
// an interrupted write leaves every key with its old row or its new one. The bounds are kept after each
// row, as if each were stored alone. False (and nothing written) when it fails; a single store's failure is
// logged with its cause.
bool writeReplyRows(Database& db, ReplyCacheTally& tally, const QueuedStore* stores, std::size_t count) {
    if (!db.isOpen() || count == 0) return count == 0;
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
        for (std::size_t i = 0; i < count && ok; ++i) {
            const QueuedStore& store = stores[i];
            ok = removeKeyRows(db, tally, store.key) &&
                 db.executeUpdate("insert into data_cached (urlmd5, data_json) values (?,?)",
                                  {SqlText{store.key}, SqlBlob{store.sealed}});
            std::int64_t newest = db.lastInsertRowId();
            tally.rows += 1;
            tally.bytes += static_cast<std::int64_t>(store.sealed.size());
            ok = ok && trimReplyCache(db, tally, newest);
        }
        ok = ok && db.commit();
        if (!ok) {
            cause = db.lastErrorMessage();
            db.rollback();
        }
    }
    if (!ok) {
        tally.forget();
        if (count == 1)
            log("Reply cache not stored: " + db.path() + ": " + (cause.empty() ? db.lastErrorMessage() : cause));
        return false;
    }
    const QueuedStore& last = stores[count - 1];
    tally.connection = db.openSerial();
    tally.changes = db.totalChanges();
    tally.dataVersion = *version;
    tally.newestKey = last.key;
    if (last.replyText.size() > kRememberedReplyBytes)
        tally.newestReply.reset();
    else if (tally.newestReply)
        tally.newestReply->assign(last.replyText);  // keeps the buffer of the last one
    else
        tally.newestReply.emplace(last.replyText);
    return true;
}

// Writes the stores (one per key, oldest first). A first store that repeats the newest row is skipped;
// the others can repeat no row, as each is of another key. When the stores fail together, each is tried
// alone, so that one that cannot be stored (a full disk and a large reply) keeps none of the others out.
void writeReplyStores(Database& db, ReplyCacheTally& tally, const std::vector<QueuedStore>& stores) {
    std::size_t from = 0;
    if (!stores.empty() && holdsNewest(db, tally, stores[0].key, stores[0].replyText)) from = 1;
    const std::size_t count = stores.size() - from;
    if (writeReplyRows(db, tally, stores.data() + from, count) || count == 1) return;
    for (std::size_t i = from; i < stores.size(); ++i) writeReplyRows(db, tally, &stores[i], 1);
}

// How long the writer lets replies gather after the first one is queued, so that a burst of them (a
// screen's requests, a reloaded page) is written in one transaction and a key stored again meanwhile is
// written once. A killed process loses what was queued in this time, at most kMaxQueued stores.
constexpr auto kGatherTime = std::chrono::milliseconds(20);

// The writer: its thread, its queue, and the connection and tally that only the holder of the turn
// (`busy`: the thread, or the caller's thread in insert and get) may use.
struct ReplyCacheWriter {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QueuedStore> queue;
    std::vector<QueuedStore> inHand;  // taken off the queue by the thread, not yet committed
    bool busy = false;
    bool paused = false;
    bool stopping = false;
    int waiters = 0;   // callers waiting for the queue to be written: the thread gathers no longer
    std::string file;  // empty while DB holds the file
    std::thread thread;

    std::unique_ptr<Database> connection;
    ReplyCacheTally tally;

    // Whether the thread takes stores now.
    bool writing() const { return !paused && !file.empty(); }
    std::deque<QueuedStore>::iterator queued(const std::string& key) {
        return std::find_if(queue.begin(), queue.end(), [&](const QueuedStore& s) { return s.key == key; });
    }
    // Waits, under lock, until the queue is written or cannot be now (the thread paused or without a file).
    void waitForQueue(std::unique_lock<std::mutex>& lock) {
        ++waiters;
        changed.notify_all();
        changed.wait(lock, [&] { return !busy && (queue.empty() || !writing()); });
        --waiters;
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
            log("Reply cache unavailable: " + file + ": " + db->lastErrorMessage());
            return nullptr;
        }
        // The log mode is the file's own; the sync level is each connection's.
        db->executeUpdate("pragma synchronous=NORMAL");
        db->setShouldCacheStatements(true);
        w.connection = std::move(db);
    }
    return w.connection.get();
}

void runReplyCacheWriter(ReplyCacheWriter& w) {
    // A background priority: the loop and the transfers go first. A low nice value rather than the idle
    // class, so that the writer still gets its share on a busy machine while the main thread waits for it
    // (a read, a full queue, the exit).
    ::setpriority(PRIO_PROCESS, 0, 10);
    ::pthread_setname_np(::pthread_self(), "reply-cache");
    std::unique_lock lock(w.mutex);
    for (;;) {
        w.changed.wait(lock, [&] { return w.stopping || (w.writing() && !w.queue.empty()); });
        if (w.stopping) return;
        w.changed.wait_for(lock, kGatherTime, [&] {
            return w.stopping || w.waiters > 0 || w.queue.size() >= ReplyCache::kMaxQueued || !w.writing();
        });
        if (w.stopping) return;
        // A read may hold the turn; the queue may be gone to a synchronous insert or the file released.
        w.changed.wait(lock, [&] { return w.stopping || !w.busy; });
        if (w.stopping) return;
        if (!w.writing() || w.queue.empty()) continue;
        w.inHand.assign(std::make_move_iterator(w.queue.begin()), std::make_move_iterator(w.queue.end()));
        w.queue.clear();
        w.busy = true;
        const std::string file = w.file;
        w.changed.notify_all();  // room in the queue
        lock.unlock();
        // inHand is only read until the turn is given back (get reads it too, under the lock).
        if (Database* db = writerConnection(w, file)) writeReplyStores(*db, w.tally, w.inHand);
        lock.lock();
        w.inHand.clear();
        w.busy = false;
        w.changed.notify_all();
    }
}

// Under the lock.
void startReplyCacheWriter(ReplyCacheWriter& w) {
    if (!w.thread.joinable() && !w.file.empty()) w.thread = std::thread(runReplyCacheWriter, std::ref(w));
}

// The turn taken on the caller's thread: with afterQueue, once the queued stores are written (or cannot be
// now), for a store that must follow them; else as soon as the thread is between two writes, for a read.
class WriterTurn {
public:
    WriterTurn(ReplyCacheWriter& w, bool afterQueue) : w_(w) {
        std::unique_lock lock(w_.mutex);
        if (afterQueue)
            w_.waitForQueue(lock);
        else
            w_.changed.wait(lock, [&] { return !w_.busy; });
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
    WriterTurn turn(w, true);
    Database* conn = writerConnection(w, db->path());
    if (!conn || holdsNewest(*conn, w.tally, *key, replyText)) return;
    // A reply can carry the user's password: it is kept sealed.
    std::optional<std::string> sealed = SecretStore::shared().seal(replyText);
    if (!sealed) return;
    QueuedStore store{std::move(*key), std::move(*sealed), std::string(replyText)};
    writeReplyRows(*conn, w.tally, &store, 1);
}

void ReplyCache::insertQueued(const std::string& cacheText, std::string replyText) {
    auto key = keyFor(cacheText);
    if (!key) return;
    if (!DB::initNorviDb(false)->isOpen()) return;
    std::optional<std::string> sealed = SecretStore::shared().seal(replyText);
    if (!sealed) return;
    ReplyCacheWriter& w = replyCacheWriter();
    std::unique_lock lock(w.mutex);
    const bool wasEmpty = w.queue.empty();
    if (auto same = w.queued(*key); same != w.queue.end()) {
        w.queue.erase(same);
    } else if (w.queue.size() >= kMaxQueued && w.writing()) {
        ++w.waiters;
        w.changed.notify_all();
        w.changed.wait(lock, [&] { return w.queue.size() < kMaxQueued || !w.writing(); });
        --w.waiters;
    }
    w.queue.push_back({std::move(*key), std::move(*sealed), std::move(replyText)});
    // The thread is woken by the first store of a gathering (and a full queue) only.
    if (wasEmpty || w.queue.size() >= kMaxQueued) {
        startReplyCacheWriter(w);
        w.changed.notify_all();
    }
}

std::optional<std::string> ReplyCache::get(const std::string& cacheText) {
    auto key = keyFor(cacheText);
    if (!key) return std::nullopt;
    ReplyCacheWriter& w = replyCacheWriter();
    {
        std::lock_guard lock(w.mutex);
        if (auto same = w.queued(*key); same != w.queue.end()) return same->replyText;
        for (const QueuedStore& store : w.inHand)
            if (store.key == *key) return store.replyText;
    }
    // Read through the writer's connection, which wrote the rows.
    auto db = DB::initNorviDb(false);
    if (!db->isOpen()) return std::nullopt;
    std::optional<std::string> stored;
    {
        WriterTurn turn(w, false);
        if (Database* conn = writerConnection(w, db->path()))
            stored = conn->stringForQuery("select data_json from data_cached where urlmd5 =?", {SqlText{*key}});
    }
    if (!stored) return std::nullopt;
    return SecretStore::shared().unsealOrPlain(*stored);
}

void ReplyCache::waitUntilStored() {
    ReplyCacheWriter& w = replyCacheWriter();
    std::unique_lock lock(w.mutex);
    w.waitForQueue(lock);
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
    std::vector<QueuedStore> rest;
    std::string file;
    {
        std::lock_guard lock(w.mutex);
        w.stopping = false;
        file = std::move(w.file);
        w.file.clear();
        if (writeQueued && !file.empty()) {
            rest.assign(std::make_move_iterator(w.queue.begin()), std::make_move_iterator(w.queue.end()));
            w.queue.clear();
        }
    }
    if (!rest.empty())
        if (Database* db = writerConnection(w, file)) writeReplyStores(*db, w.tally, rest);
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
    WriterTurn turn(w, false);
    if (Database* conn = writerConnection(w, db->path())) work(*conn);
}

}  // namespace norvi
