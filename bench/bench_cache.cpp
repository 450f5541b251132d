// The reply cache's cost, each beside its floor in the same run:
//  - a small request with the cache on beside the same request with the cache off (same manager, same
//    loopback server): the difference is the cache's own store, once for a reply that repeats the stored
//    one (a reload of an unchanged page), once for a reply that differs each time, and once for a reply
//    of another request each time. The store's row is written by the cache's writer thread, which the
//    loop waits for every 64 requests;
//  - a cache insert plus read with 1,001 rows present beside bare SQLite doing the same work (delete the key's
//    row, insert, trim by id, select) on a kept connection with prepared statements, WAL and
//    synchronous=NORMAL, and the same keyed digest and sealing of the text. Like the cache, which keeps a
//    running total of the stored bytes, the floor does not sum the table's bytes on each insert.
//  - the store taken apart (1,001 rows present): the keyed digest, the sealing, the row statements in their
//    transaction, an empty transaction alone, the byte total summed over the table, and the whole store.
// Run with --benchmark_repetitions to compare medians.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ProtocolServer.h"
#include "ReplyListener.h"
#include "core/DB.h"
#include "core/GlobalVariables.h"
#include "core/NetworkManager.h"
#include "core/ReplyCache.h"
#include "platform/storage/SecretStore.h"
#include "support/RunUntil.h"
#include "support/TempEnvironment.h"

namespace {

using namespace norvi;
using json = nlohmann::json;

using CacheBenchListener = ReplyListener;

// The CPU time of the calling thread (the main loop's), in seconds.
double mainThreadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What a request's reply is on each call.
enum class Reply { Same, Changed, ChangedEachKey };

// Every 64 requests, and at the last, the loop waits until the reply cache's writer has written what is
// queued, so its work is paid inside the timed loop and never left behind. The times are the loop's wall
// time and the whole process's CPU time (the server's and the writer's threads included); "stores" counts
// the rows written per request (below 1 where a newer reply of a key replaced a queued one) and
// "main_cpu_us" the main thread's own CPU time per request.
void smallRequest(benchmark::State& state, bool cache, Reply kind = Reply::Same) {
    TempEnvironment env;
    ProtocolServer server;
    int served = 0;
    server.routes().on("small", "*", [&served, kind](const json&, const RecordedRequest&) {
        json reply = {{"status", 1}, {"info", "ok"}};
        if (kind != Reply::Same) reply["n"] = ++served;
        return reply;
    });
    server.start(0);
    env.writeSettings({{"host", ""},
                       {"domain", "127.0.0.1:" + std::to_string(server.port())},
                       {"api", "api/index.php"},
                       {"version_name", "1.0"},
                       {"is_aes", "NO"}});
    env.restart();
    GlobalVariables::sharedInstance().setSessionId("bench-session");
    auto newestId = [] {
        return DB::initNorviDb(false)->intForQuery("select coalesce(max(id),0) from data_cached").value_or(0);
    };
    const std::int64_t firstId = newestId();
    auto listener = std::make_shared<CacheBenchListener>();
    NetworkManager manager;
    manager.setDelegate(listener);
    std::int64_t sent = 0;
    const double mainBefore = mainThreadCpuSeconds();
    for (auto _ : state) {
        listener->done = false;
        json dict = {{"ctl", "small"}};
        if (kind == Reply::ChangedEachKey) dict["page"] = sent % 1001;
        manager.startAsynchronous(dict, true, cache);
        if (!runUntil([&] { return listener->done; }) || !listener->ok) {
            state.SkipWithError("request failed");
            break;
        }
        if (++sent % 64 == 0 || sent == static_cast<std::int64_t>(state.max_iterations)) ReplyCache::waitUntilStored();
    }
    state.counters["main_cpu_us"] =
        benchmark::Counter((mainThreadCpuSeconds() - mainBefore) * 1e6, benchmark::Counter::kAvgIterations);
    ReplyCache::waitUntilStored();
    state.counters["stores"] =
        benchmark::Counter(static_cast<double>(newestId() - firstId), benchmark::Counter::kAvgIterations);
}
void BM_SmallRequest_CacheOff(benchmark::State& s) { smallRequest(s, false); }
void BM_SmallRequest_CacheOn(benchmark::State& s) { smallRequest(s, true); }
void BM_SmallRequest_CacheOnChangedReply(benchmark::State& s) { smallRequest(s, true, Reply::Changed); }
// The writer's worst case: every reply is of another request, so no store replaces a queued one and the
// writer must keep up with every request (the bounded queue makes the loop wait when it does not).
void BM_SmallRequest_CacheOnChangedReplyEachKey(benchmark::State& s) { smallRequest(s, true, Reply::ChangedEachKey); }
#define NORVI_SMALL_REQUEST(name) \
    BENCHMARK(name)->MinTime(0.5)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond)
NORVI_SMALL_REQUEST(BM_SmallRequest_CacheOff);
NORVI_SMALL_REQUEST(BM_SmallRequest_CacheOn);
NORVI_SMALL_REQUEST(BM_SmallRequest_CacheOnChangedReply);
NORVI_SMALL_REQUEST(BM_SmallRequest_CacheOnChangedReplyEachKey);
#undef NORVI_SMALL_REQUEST

const std::string kCacheBenchReply = R"({"status":1,"info":"ok","item":[1,2,3],"name":"示例"})";

std::string cacheBenchText(int i) { return "http://127.0.0.1/api?requestData=key" + std::to_string(i % 1001); }

void fillCacheRows() {
    for (int i = 0; i < 1001; ++i) ReplyCache::insert(cacheBenchText(i), kCacheBenchReply);
}

void BM_Cache_InsertAndRead1001(benchmark::State& state) {
    TempEnvironment env;
    fillCacheRows();
    int i = 0;
    for (auto _ : state) {
        std::string text = cacheBenchText(i++);
        ReplyCache::insert(text, kCacheBenchReply);
        benchmark::DoNotOptimize(ReplyCache::get(text));
    }
}
BENCHMARK(BM_Cache_InsertAndRead1001)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

struct BareStatements {
    explicit BareStatements(sqlite3* db) {
        const char* texts[] = {"begin immediate",
                               "delete from data_cached where urlmd5 =?",
                               "insert into data_cached (urlmd5, data_json) values (?,?)",
                               "delete from data_cached where id < ?",
                               "commit",
                               "select data_json from data_cached where urlmd5 =?"};
        for (int k = 0; k < 6; ++k) sqlite3_prepare_v2(db, texts[k], -1, &st[k], nullptr);
    }
    ~BareStatements() {
        for (auto* s : st) sqlite3_finalize(s);
    }
    sqlite3_stmt* st[6]{};
};

void stepOnce(sqlite3_stmt* s) {
    sqlite3_step(s);
    sqlite3_reset(s);
}

void BM_Cache_BareSqliteKept1001(benchmark::State& state) {
    TempEnvironment env;
    fillCacheRows();
    DB::resetForTesting();  // the floor owns the only connection
    sqlite3* db = nullptr;
    sqlite3_open(DB::databasePath().c_str(), &db);
    sqlite3_exec(db, "pragma journal_mode=WAL; pragma synchronous=NORMAL", nullptr, nullptr, nullptr);
    BareStatements b(db);
    SecretStore& secrets = SecretStore::shared();
    int i = 0;
    for (auto _ : state) {
        std::string key = *secrets.keyedDigestHex(cacheBenchText(i++));
        std::string sealed = *secrets.seal(kCacheBenchReply);
        stepOnce(b.st[0]);
        sqlite3_bind_text(b.st[1], 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        stepOnce(b.st[1]);
        sqlite3_bind_text(b.st[2], 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(b.st[2], 2, sealed.data(), static_cast<int>(sealed.size()), SQLITE_STATIC);
        stepOnce(b.st[2]);
        sqlite3_bind_int64(b.st[3], 1, sqlite3_last_insert_rowid(db) - 1000);
        stepOnce(b.st[3]);
        stepOnce(b.st[4]);
        sqlite3_bind_text(b.st[5], 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (sqlite3_step(b.st[5]) == SQLITE_ROW) {
            std::string stored(reinterpret_cast<const char*>(sqlite3_column_text(b.st[5], 0)),
                               static_cast<std::size_t>(sqlite3_column_bytes(b.st[5], 0)));
            benchmark::DoNotOptimize(secrets.unsealOrPlain(stored));
        }
        sqlite3_reset(b.st[5]);
    }
    // `b` finalizes its statements after this: close_v2 lets the connection go then, where sqlite3_close
    // would refuse and leave it open (and its memory leaked).
    sqlite3_close_v2(db);
}
BENCHMARK(BM_Cache_BareSqliteKept1001)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

// The store's parts, each alone, with the cache full.
enum class StorePart { Key, Seal, RowStatements, EmptyTransaction, ByteSum, Whole };

void storePart(benchmark::State& state, StorePart part) {
    TempEnvironment env;
    fillCacheRows();
    auto db = DB::initNorviDb(false);
    SecretStore& secrets = SecretStore::shared();
    const std::string sealed = *secrets.seal(kCacheBenchReply);
    int i = 0;
    for (auto _ : state) {
        std::string text = cacheBenchText(i++);
        switch (part) {
            case StorePart::Key:
                benchmark::DoNotOptimize(ReplyCache::keyFor(text));
                break;
            case StorePart::Seal:
                benchmark::DoNotOptimize(secrets.seal(kCacheBenchReply));
                break;
            case StorePart::RowStatements: {
                std::string key = std::to_string(i % 1001);
                db->beginTransaction();
                db->executeUpdate("delete from data_cached where urlmd5 =?", {SqlText{key}});
                db->executeUpdate("insert into data_cached (urlmd5, data_json) values (?,?)",
                                  {SqlText{key}, SqlBlob{sealed}});
                db->commit();
                break;
            }
            case StorePart::EmptyTransaction:
                db->beginTransaction();
                db->commit();
                break;
            case StorePart::ByteSum:
                benchmark::DoNotOptimize(db->intForQuery("select coalesce(sum(length(data_json)),0) from data_cached"));
                break;
            case StorePart::Whole:
                // A reply that differs from the stored one, so nothing can be skipped.
                ReplyCache::insert(text, R"({"status":1,"n":)" + std::to_string(i) + "}");
                break;
        }
    }
}
#define NORVI_STORE_PART(part) \
    BENCHMARK_CAPTURE(storePart, part, StorePart::part)->MinTime(0.2)->Unit(benchmark::kMicrosecond)
NORVI_STORE_PART(Key);
NORVI_STORE_PART(Seal);
NORVI_STORE_PART(RowStatements);
NORVI_STORE_PART(EmptyTransaction);
NORVI_STORE_PART(ByteSum);
NORVI_STORE_PART(Whole);
#undef NORVI_STORE_PART

}  // namespace

BENCHMARK_MAIN();
