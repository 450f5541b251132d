// The request layer's own cost: a round trip through NetworkManager beside a bare libcurl POST of the same
// bytes to the same loopback server (connection reused in both), and the reply cache beside bare SQLite.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ProtocolCodec.h"
#include "ProtocolServer.h"
#include "ReplyListener.h"
#include "core/DB.h"
#include "core/GlobalVariables.h"
#include "core/NetworkManager.h"
#include "core/StringUtil.h"
#include "platform/foundation/RunLoop.h"
#include "support/RunUntil.h"
#include "support/TempEnvironment.h"

namespace {

using namespace norvi;
using json = nlohmann::json;

// The server and the client settings are given the same key, so encrypted requests and replies can
// be read on both sides.
const char* kAesKey = "bench-key-0123456789";

// A loopback server answering "small" with a short object and "big" with about 100 KB.
struct Setup {
    // The routes and the key are set before start. start(0) must run before writeSettings, because
    // the domain written there uses the port the server reports after starting.
    explicit Setup(bool aes) {
        server.routes().on("small", "*", [](const json&, const RecordedRequest&) {
            return json{{"status", 1}, {"info", "ok"}};
        });
        server.routes().on("big", "*", [](const json&, const RecordedRequest&) {
            json items = json::array();
            for (int i = 0; i < 1000; ++i)
                items.push_back({{"id", i},
                                 {"name", "商品名称 goods name " + std::to_string(i)},
                                 {"price", 12.5},
                                 {"icon", "http://127.0.0.1/pictures/goods/" + std::to_string(i) + ".jpg"}});
            return json{{"status", 1}, {"item", items}};
        });
        server.setAesKey(kAesKey);
        server.start(0);
        env.writeSettings({{"host", ""},
                           {"domain", "127.0.0.1:" + std::to_string(server.port())},
                           {"api", "api/index.php"},
                           {"version_name", "1.0"},
                           {"is_aes", aes ? "YES" : "NO"},
                           {"aes_key", kAesKey}});
        env.restart();
        GlobalVariables::sharedInstance();
    }
    // Members are built before the constructor body runs and destroyed in reverse order, so the
    // server stops before the temporary environment is torn down.
    TempEnvironment env;
    ProtocolServer server;
};

using Listener = ReplyListener;

// libcurl write callback: it appends each chunk to the std::string given as CURLOPT_WRITEDATA.
// Returning size * count tells libcurl the whole chunk was taken; any other value aborts the
// transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// Bare libcurl: the same form bytes the request layer would post, to the same server.
void bareCurl(benchmark::State& state, bool aes, const char* ctl) {
    Setup s(aes);
    json dict = {{"ctl", ctl}};
    // The payload is cut from the request layer's own cache text. 13 is the length of
    // "?requestData=", so encoded holds exactly what follows it.
    std::string cacheText = NetworkManager::cacheTextFor(dict);
    std::string encoded = cacheText.substr(cacheText.find("?requestData=") + 13);
    CURL* easy = curl_easy_init();
    // The encoded payload is URL-escaped for the form body. The escaped copy is appended into form
    // and then released with curl_free.
    char* escaped = curl_easy_escape(easy, encoded.c_str(), static_cast<int>(encoded.size()));
    // The same type code goes into both r_type and i_type, chosen by whether encryption is on.
    std::string type = aes ? "4" : "0";
    std::string form = std::string("requestData=") + escaped + "&r_type=" + type + "&i_type=" + type;
    curl_free(escaped);
    std::string url = GlobalVariables::sharedInstance().system_url();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // libcurl does not copy CURLOPT_POSTFIELDS, so form must stay alive until the last transfer;
    // it lives to the end of the function.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    // One easy handle serves every iteration. The body is cleared first because collect only
    // appends.
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK) {
            state.SkipWithError("transfer failed");
            break;
        }
        benchmark::DoNotOptimize(body.data());
    }
    curl_easy_cleanup(easy);
}

void throughManager(benchmark::State& state, bool aes, const char* ctl, bool cache) {
    Setup s(aes);
    // The listener is the manager's delegate. Each iteration clears done, starts the request, then
    // runs runUntil until the listener reports done.
    auto listener = std::make_shared<Listener>();
    NetworkManager manager;
    manager.setDelegate(listener);
    for (auto _ : state) {
        listener->done = false;
        json dict = {{"ctl", ctl}};
        manager.startAsynchronous(dict, true, cache);
        // A runUntil that gives up, or a reply the listener marks as failed, ends the run with an
        // error instead of timing a broken round trip.
        if (!runUntil([&] { return listener->done; }) || !listener->ok) {
            state.SkipWithError("request failed");
            break;
        }
    }
}

void BM_Bare_Small(benchmark::State& s) { bareCurl(s, false, "small"); }
void BM_Manager_Small(benchmark::State& s) { throughManager(s, false, "small", false); }
void BM_Bare_Big(benchmark::State& s) { bareCurl(s, false, "big"); }
void BM_Manager_Big(benchmark::State& s) { throughManager(s, false, "big", false); }
void BM_Bare_SmallAes(benchmark::State& s) { bareCurl(s, true, "small"); }
void BM_Manager_SmallAes(benchmark::State& s) { throughManager(s, true, "small", false); }
void BM_Manager_SmallCached(benchmark::State& s) { throughManager(s, false, "small", true); }
void BM_Manager_BigCached(benchmark::State& s) { throughManager(s, false, "big", true); }
BENCHMARK(BM_Bare_Small)->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Manager_Small)->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bare_Big)->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Manager_Big)->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bare_SmallAes)->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Manager_SmallAes)->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Manager_SmallCached)->MinTime(0.5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Manager_BigCached)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

// The manager's own work without the network: building the envelope, and decoding plus parsing a reply.
void BM_Manager_EnvelopeOnly(benchmark::State& state) {
    Setup s(false);
    for (auto _ : state) {
        json dict = {{"ctl", "small"}};
        benchmark::DoNotOptimize(NetworkManager::cacheTextFor(dict));
    }
}
BENCHMARK(BM_Manager_EnvelopeOnly)->MinTime(0.3)->Unit(benchmark::kMicrosecond);

void BM_Manager_DecodeOnly(benchmark::State& state) {
    Setup s(false);
    // The reply is encoded once, unencrypted with an empty key, so the loop times only decoding
    // and parsing.
    std::string body = *ProtocolCodec::encodeReplyText(R"({"status":1,"info":"ok","ctl":"small"})", false, "");
    for (auto _ : state) benchmark::DoNotOptimize(parseReplyObject(decodeReplyText(body)));
}
BENCHMARK(BM_Manager_DecodeOnly)->MinTime(0.3)->Unit(benchmark::kMicrosecond);

// --- the reply cache with 1001 rows present -------------------------------------------------------------

const std::string kReply = R"({"status":1,"info":"ok","item":[1,2,3],"name":"示例"})";

// The parameter is unused; taking it means a TempEnvironment already exists when the cache is
// filled. Each of the 1,001 rows stores the MD5Hash of "key" followed by its index.
void fillCache(TempEnvironment&) {
    auto db = DB::initNorviDb(false);
    db->beginTransaction();
    for (int i = 0; i < 1001; ++i)
        db->executeUpdate("insert into data_cached (urlmd5, data_json) values (?,?)",
                          {MD5Hash("key" + std::to_string(i)), kReply});
    db->commit();
}

void BM_Cache_InsertAndRead(benchmark::State& state) {
    TempEnvironment env;
    fillCache(env);
    int i = 0;
    for (auto _ : state) {
        // Keys cycle through the same 1,001 names fillCache used, so every insert meets a row that
        // already exists.
        std::string key = "key" + std::to_string(i++ % 1001);
        NetworkManager::insertDataCache(key, kReply);
        auto got = NetworkManager::getDataCache(key);
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_Cache_InsertAndRead)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

// Bare SQLite on the same file and rows: open, delete, insert, trim, close; open, select, close.
void BM_Cache_BareSqlite(benchmark::State& state) {
    TempEnvironment env;
    fillCache(env);
    std::string path = DB::databasePath();
    int i = 0;
    for (auto _ : state) {
        // The key is hashed with MD5Hash because urlmd5 holds hashes, matching the rows fillCache
        // wrote.
        std::string key = MD5Hash("key" + std::to_string(i++ % 1001));
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "delete from data_cached where urlmd5 =?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, "insert into data_cached (urlmd5, data_json) values (?,?)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kReply.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
        // n is the rowid of the row just inserted. The trim below deletes every id under n - 1000;
        // for n = 2002 it removes ids under 1002.
        sqlite3_int64 n = sqlite3_last_insert_rowid(db);
        sqlite3_prepare_v2(db, "delete from data_cached where id < ?", -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, n - 1000);
        sqlite3_step(st);
        sqlite3_finalize(st);
        // The connection is closed and reopened between the write and the read, so each half pays
        // for its own open.
        sqlite3_close(db);
        sqlite3_open(path.c_str(), &db);
        sqlite3_prepare_v2(db, "select data_json from data_cached where urlmd5 =?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The column is read only when the select returns a row.
        if (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_Cache_BareSqlite)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
