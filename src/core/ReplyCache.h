#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace norvi {

class Database;

// The stored copies of replies in `data_cached`, which stand in for a reply when its transfer fails.
// Rows are keyed by a keyed digest of the request's cache text (HMAC-SHA-256 under the sealing key, so the
// key reveals nothing of the request, which carries the password), hold the reply text sealed, and are
// bounded both in rows and in total stored bytes; the oldest rows leave first.
//
// Rows are written off the main loop, by one writer thread (at a background priority) with its own
// connection to the same file; the write-ahead log lets the main connection work beside it. A store costs
// the caller its key, its sealing and a place in a queue. The queue holds one store per key (a newer reply
// of a key replaces its queued one and goes to the back, so rows keep the order of the stores) and at most
// kMaxQueued stores; a store that finds it full waits for the writer. The writer lets the stores of a short
// moment gather and writes them in one transaction, each row as if stored alone (bounds included). `get`
// answers a queued reply before the file. The process's exit (DB::closeForExit) writes every queued store
// before the file closes; a killed process loses the stores still queued: at most kMaxQueued replies,
// those of its last moment (about 20 ms). Call it from the main thread only.
class ReplyCache {
public:
    static constexpr std::int64_t kMaxRows = 1001;
    static constexpr std::int64_t kMaxBytes = std::int64_t{64} << 20;
    static constexpr std::size_t kMaxQueued = 16;

    // The row key of a cache text; nothing when no sealing key is usable (nothing is then stored or read).
    static std::optional<std::string> keyFor(const std::string& cacheText);

    // Replaces the row of cacheText before returning: the stores queued before it are written first, then
    // this one on the caller's thread. replyText must already be known to parse as a reply object: the
    // callers hold the parsed reply, and a text that does not parse must never replace a good row.
    static void insert(const std::string& cacheText, std::string_view replyText);
    // The same store, queued for the writer (the request layer stores a reply after its report).
    static void insertQueued(const std::string& cacheText, std::string replyText);
    static std::optional<std::string> get(const std::string& cacheText);
    // Returns once every queued store is written (at once while the writer has no file or is paused).
    static void waitUntilStored();

    // For DB, which owns the file. releaseFile: the writer finishes the store in hand, stops its thread,
    // writes the queued stores on the caller's thread when writeQueued (else they stay queued), closes its
    // connection, and writes nothing more until useFile names the file again, ready.
    static void releaseFile(bool writeQueued);
    static void useFile(const std::string& path);

    // Lowers the byte bound (0 restores kMaxBytes).
    static void setMaxBytesForTesting(std::int64_t bytes);
    // While paused the writer's thread takes no store: they stay queued until it goes on, or until the
    // file is released with writeQueued.
    static void pauseWriterForTesting(bool paused);
    // Runs work on the writer's connection (opened when need be), in the writer's place.
    static void onWriterConnectionForTesting(const std::function<void(Database&)>& work);
};

}  // namespace norvi
