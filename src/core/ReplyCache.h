#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvi {

// The stored copies of replies in `data_cached`, which stand in for a reply when its transfer fails.
// Rows are keyed by a keyed digest of the request's cache text (HMAC-SHA-256 under the sealing key, so the
// key reveals nothing of the request, which carries the password), hold the reply text sealed, and are
// bounded both in rows and in total stored bytes; the oldest rows leave first. Main thread only.
class ReplyCache {
public:
    static constexpr std::int64_t kMaxRows = 1001;
    static constexpr std::int64_t kMaxBytes = std::int64_t{64} << 20;

    // The row key of a cache text; nothing when no sealing key is usable (nothing is then stored or read).
    static std::optional<std::string> keyFor(const std::string& cacheText);

    // Replaces the row of cacheText. replyText must already be known to parse as a reply object: the
    // callers hold the parsed reply, and a text that does not parse must never replace a good row.
    static void insert(const std::string& cacheText, std::string_view replyText);
    // The same store, done at the main loop's next quiet moment rather than now (the request layer stores
    // a reply after its report): the connection runs it before anything else reads or writes through it,
    // and keeps no more than one such store waiting, so a killed process loses at most that one.
    static void insertWhenIdle(const std::string& cacheText, std::string replyText);
    static std::optional<std::string> get(const std::string& cacheText);

    // Lowers the byte bound (0 restores kMaxBytes).
    static void setMaxBytesForTesting(std::int64_t bytes);
};

}  // namespace norvi
