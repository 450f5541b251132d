#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DB.h"
#include "core/GlobalVariables.h"
#include "core/JsonUtil.h"
#include "core/NetworkManager.h"
#include "core/ReplyCache.h"
#include "core/ReplyDecoder.h"
#include "core/StringUtil.h"
#include "platform/codec/Base64.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/SecretStore.h"
#include "support/RunUntil.h"
#include "support/TempEnvironment.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

namespace norvi {
namespace {

using json = nlohmann::json;

struct Outcome {
    std::optional<json> reply;
    std::optional<NetworkError> error;
};

class RecordingDelegate : public HttpDelegate {
public:
    void requestDone(const json* reply, const NetworkError* error) override {
        outcomes.push_back({reply ? std::optional<json>(*reply) : std::nullopt,
                            error ? std::optional<NetworkError>(*error) : std::nullopt});
    }
    std::vector<Outcome> outcomes;
};

class NetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override { useSettings("NO", ""); }
    void TearDown() override {
        ReplyCache::pauseWriterForTesting(false);
        manager.reset();
        EXPECT_EQ(HttpClient::shared().inFlightCount(), 0u);
        HttpClient::shared().setIdleTimeoutForTesting(0);
    }

    void useSettings(const std::string& isAes, const std::string& key) {
        env.writeSettings({{"host", ""},
                           {"domain", server.domain()},
                           {"api", server.api()},
                           {"version_name", "3.4"},
                           {"is_aes", isAes},
                           {"aes_key", key}});
        env.restart();
        GlobalVariables::sharedInstance();
    }

    // Sends dict and waits for its report.
    Outcome roundTrip(json dict, bool cache) {
        std::size_t before = delegate->outcomes.size();
        manager->startAsynchronous(dict, true, cache);
        EXPECT_TRUE(runUntil([&] { return delegate->outcomes.size() > before; }));
        return delegate->outcomes.empty() ? Outcome{} : delegate->outcomes.back();
    }

    // Rows in the file, once the queued stores are written.
    std::int64_t cacheRows() {
        ReplyCache::waitUntilStored();
        return DB::initNorviDb(false)->intForQuery("select count(*) from data_cached").value_or(-1);
    }

    TempEnvironment env;
    TestServer server;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::unique_ptr<NetworkManager> manager = [this] {
        auto m = std::make_unique<NetworkManager>();
        m->setDelegate(delegate);
        return m;
    }();
};

TEST_F(NetworkManagerTest, EnvelopeCarriesTheCommonKeysOverTheCallersOwn) {
    server.reply("index", "*", {{"status", 1}});
    auto& app = GlobalVariables::sharedInstance();
    app.setUserInfo("8", "amy", "pw", "a@b.c", "1", "");
    app.setCurCityID(5);
    json dict = {{"ctl", "index"}, {"version", "9.9"}, {"ref_uid", "mine"}, {"page", 2}};
    manager->startAsynchronous(dict, false, false);
    // The caller's dictionary itself receives the keys.
    EXPECT_EQ(dict["version"], "3.4");
    ASSERT_TRUE(runUntil([&] { return !delegate->outcomes.empty(); }));

    RecordedRequest r = server.lastRequest();
    ASSERT_EQ(r.fields.size(), 3u);
    EXPECT_EQ(r.fields[0].first, "requestData");
    EXPECT_EQ(r.fields[1], (std::pair<std::string, std::string>{"r_type", "0"}));
    EXPECT_EQ(r.fields[2], (std::pair<std::string, std::string>{"i_type", "0"}));
    json sent = r.dict();
    EXPECT_EQ(sent, (json{{"ctl", "index"},
                          {"page", 2},
                          {"from", "ios"},
                          {"page_type", "app"},
                          {"sess_id", ""},
                          {"ref_uid", ""},
                          {"version", "3.4"},
                          {"email", "amy"},
                          {"pwd", "pw"},
                          {"city_id", "5"}}));
    EXPECT_EQ(delegate->outcomes[0].reply->value("ctl", ""), "index");
    EXPECT_FALSE(delegate->outcomes[0].error);
}

TEST_F(NetworkManagerTest, AesSettingsEncryptBothWaysAlsoForTheSynchronousSend) {
    useSettings("YES", "0123456789abcdefXYZ");
    server.setAesKey("0123456789abcdefXYZ");
    server.reply("init", "*", {{"status", 1}, {"word", "你好"}});
    Outcome o = roundTrip({{"ctl", "init"}}, false);
    ASSERT_TRUE(o.reply);
    EXPECT_EQ((*o.reply)["word"], "你好");
    EXPECT_EQ(server.lastRequest().rType, "4");
    EXPECT_EQ(server.lastRequest().iType, "4");

    json dict = {{"ctl", "init"}};
    auto reply = NetworkManager().sendAndWaitResponse(dict, true, false);
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["word"], "你好");
    EXPECT_EQ(server.lastRequest().rType, "4");
}

TEST_F(NetworkManagerTest, ANewSendSilentlyEndsThePreviousOne) {
    HostileReply slow;
    slow.kind = HostileReply::Kind::SlowDrip;
    slow.dripIntervalMs = 200;
    server.hostile("slow", "*", slow);
    server.reply("fast", "*", {{"status", 1}});
    json first = {{"ctl", "slow"}};
    json second = {{"ctl", "fast"}};
    manager->startAsynchronous(first, true, false);
    manager->startAsynchronous(second, true, false);
    ASSERT_TRUE(runUntil([&] { return !delegate->outcomes.empty(); }));
    RunLoop::main().runOnce(0.3);
    ASSERT_EQ(delegate->outcomes.size(), 1u);
    EXPECT_EQ((*delegate->outcomes[0].reply)["ctl"], "fast");
}

TEST_F(NetworkManagerTest, FailedCacheableRequestYieldsTheEarlierReplyWithTheError) {
    server.reply("goods", "*", {{"status", 1}, {"pwd_echo", "secret-pw"}});
    Outcome ok = roundTrip({{"ctl", "goods"}, {"id", 3}}, true);
    ASSERT_TRUE(ok.reply);
    EXPECT_EQ(cacheRows(), 1);
    // Replies are stored sealed: a reply can carry the user's password.
    auto stored = DB::initNorviDb(false)->stringForQuery("select data_json from data_cached");
    EXPECT_EQ(stored->find("secret-pw"), std::string::npos);

    server.stop();
    Outcome failed = roundTrip({{"ctl", "goods"}, {"id", 3}}, true);
    ASSERT_TRUE(failed.error);
    ASSERT_TRUE(failed.reply);
    EXPECT_EQ((*failed.reply)["pwd_echo"], "secret-pw");

    // Not cacheable: nothing read, nothing written.
    Outcome plain = roundTrip({{"ctl", "goods"}, {"id", 3}}, false);
    EXPECT_TRUE(plain.error);
    EXPECT_FALSE(plain.reply);
    EXPECT_EQ(cacheRows(), 1);
}

// The screen's copy is written off the main loop; it is there for a read before the writer ran, for a
// failure right after, and after the connection closes (the next launch).
TEST_F(NetworkManagerTest, CopyStoredAfterTheReportIsInPlaceForTheNextRead) {
    ReplyCache::pauseWriterForTesting(true);
    server.reply("page", "*", {{"n", 1}});
    json dict = {{"ctl", "page"}};
    Outcome first = roundTrip(dict, true);
    ASSERT_TRUE(first.reply);
    EXPECT_EQ(DB::initNorviDb(false)->intForQuery("select count(*) from data_cached"), 0);  // still queued
    auto stored = parseReplyObject(NetworkManager::getDataCache(NetworkManager::cacheTextFor(dict)));
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["n"], 1);

    // Changed, then the connection closes before the writer took it.
    server.reply("page", "*", {{"n", 2}});
    ASSERT_TRUE(roundTrip(dict, true).reply);
    env.restart();
    ReplyCache::pauseWriterForTesting(false);
    server.stop();
    Outcome failed = roundTrip(dict, true);
    ASSERT_TRUE(failed.error);
    ASSERT_TRUE(failed.reply);
    EXPECT_EQ((*failed.reply)["n"], 2);
    EXPECT_EQ(cacheRows(), 1);
}

TEST_F(NetworkManagerTest, BrokenRepliesGiveNothingAndNothing) {
    struct Case {
        const char* ctl;
        HostileReply::Kind kind;
        std::string text;
    } cases[] = {
        {"b64", HostileReply::Kind::BadBase64, ""},
        {"html", HostileReply::Kind::Html500, ""},
        {"aes", HostileReply::Kind::BadAesPadding, ""},
        {"nested", HostileReply::Kind::DeeplyNested, ""},
        {"array", HostileReply::Kind::EncodedText, "[1,2]"},
        {"number", HostileReply::Kind::EncodedText, "42"},
        {"junk", HostileReply::Kind::EncodedText, "{not json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctl);
        HostileReply h;
        h.kind = c.kind;
        h.text = c.text;
        server.hostile(c.ctl, "*", h);
        Outcome o = roundTrip({{"ctl", c.ctl}}, true);
        EXPECT_FALSE(o.reply);
        EXPECT_FALSE(o.error);
    }
    // A reply that does not decode or parse is never stored.
    EXPECT_EQ(cacheRows(), 0);
}

TEST_F(NetworkManagerTest, TransportFailuresTakeTheFailureRoad) {
    HttpClient::shared().setIdleTimeoutForTesting(0.5);
    struct Case {
        const char* ctl;
        HostileReply::Kind kind;
    } cases[] = {{"hang", HostileReply::Kind::Hang},
                 {"trunc", HostileReply::Kind::Truncated},
                 {"huge", HostileReply::Kind::Oversized}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctl);
        HostileReply h;
        h.kind = c.kind;
        server.hostile(c.ctl, "*", h);
        Outcome o = roundTrip({{"ctl", c.ctl}}, true);
        EXPECT_TRUE(o.error);
        EXPECT_FALSE(o.reply);
    }
    EXPECT_EQ(cacheRows(), 0);  // never cached
}

TEST_F(NetworkManagerTest, SessionAndReferrerAreTakenOverFromReplies) {
    auto& app = GlobalVariables::sharedInstance();
    app.setSessionId("old");
    struct Case {
        json sess;
        std::string expected;
    } cases[] = {{"", "old"}, {nullptr, "old"}, {"s-new", "s-new"}, {12345, "12345"}};
    for (const auto& c : cases) {
        server.reply("x", "*", {{"sess_id", c.sess}, {"ref_uid", 77}});
        roundTrip({{"ctl", "x"}}, false);
        EXPECT_EQ(app.session_id(), c.expected);
    }
    EXPECT_EQ(app.ref_uid(), "77");
    env.restart();
    EXPECT_EQ(GlobalVariables::sharedInstance().session_id(), "12345");  // stored
}

TEST_F(NetworkManagerTest, ManagerWithoutDelegateSendsButNeitherReportsNorCaches) {
    server.reply("x", "*", {{"status", 1}});
    NetworkManager lonely;
    json dict = {{"ctl", "x"}};
    lonely.startAsynchronous(dict, true, true);
    ASSERT_TRUE(server.waitForRequests(1));
    runUntil([] { return HttpClient::shared().inFlightCount() == 0; });
    EXPECT_EQ(cacheRows(), 0);
}

TEST_F(NetworkManagerTest, CacheKeepsTheNewest1001RowsOnePerKey) {
    {
        auto db = DB::initNorviDb(false);
        db->beginTransaction();
        for (int i = 0; i < 1001; ++i)
            db->executeUpdate("insert into data_cached (urlmd5, data_json) values (?,?)",
                              {*ReplyCache::keyFor("req" + std::to_string(i)), std::string("{}")});
        db->commit();
    }
    NetworkManager::insertDataCache("req1001", "{\"n\":1001}");
    EXPECT_EQ(cacheRows(), 1001);
    EXPECT_FALSE(NetworkManager::getDataCache("req0"));  // the oldest went
    EXPECT_EQ(NetworkManager::getDataCache("req1001"), "{\"n\":1001}");

    // Repeating an old request moves its entry to the newest id.
    NetworkManager::insertDataCache("req1", "{\"again\":1}");
    auto db = DB::initNorviDb(false);
    EXPECT_EQ(db->intForQuery("select count(*) from data_cached where urlmd5 = ?", {*ReplyCache::keyFor("req1")}), 1);
    EXPECT_EQ(db->stringForQuery("select urlmd5 from data_cached order by id desc limit 1"),
              ReplyCache::keyFor("req1"));
    EXPECT_EQ(cacheRows(), 1001);
}

// A completed reply that does not decode or parse never replaces the stored good one: the next failure
// still finds it.
TEST_F(NetworkManagerTest, BrokenReplyKeepsTheEarlierCachedCopy) {
    struct Case {
        HostileReply::Kind kind;
        std::string text;
    } cases[] = {
        {HostileReply::Kind::Html500, ""},
        {HostileReply::Kind::BadBase64, ""},
        {HostileReply::Kind::DeeplyNested, ""},
        {HostileReply::Kind::EncodedText, "[1]"},
        {HostileReply::Kind::EncodedText, "{not json"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(round);
        std::string ctl = "city" + std::to_string(round++);
        server.reply(ctl, "*", {{"status", 1}, {"city_id", 9}});
        ASSERT_TRUE(roundTrip({{"ctl", ctl}}, true).reply);
        HostileReply h;
        h.kind = c.kind;
        h.text = c.text;
        server.hostile(ctl, "*", h);
        EXPECT_FALSE(roundTrip({{"ctl", ctl}}, true).reply);
        json dict = {{"ctl", ctl}};
        auto kept = parseReplyObject(NetworkManager::getDataCache(NetworkManager::cacheTextFor(dict)));
        ASSERT_TRUE(kept);
        EXPECT_EQ((*kept)["city_id"], 9);
    }
    // The synchronous send keeps it too.
    server.hostile("city0", "*", HostileReply::Kind::Html500);
    json again = {{"ctl", "city0"}};
    EXPECT_FALSE(NetworkManager().sendAndWaitResponse(again, true, true));
    json dict = {{"ctl", "city0"}};
    EXPECT_TRUE(parseReplyObject(NetworkManager::getDataCache(NetworkManager::cacheTextFor(dict))));
}

// The row key is a keyed digest: from the database alone (where the user name is in the clear and the
// request's other fields are guessable) the request text, and so the password, cannot be tried against it.
TEST_F(NetworkManagerTest, CacheKeyIsKeyedAndNotTheDigestOfTheRequest) {
    GlobalVariables::sharedInstance().setUserInfo("5", "amy", "pw-secret", "", "", "");
    server.reply("goods", "*", {{"status", 1}});
    ASSERT_TRUE(roundTrip({{"ctl", "goods"}}, true).reply);
    ReplyCache::waitUntilStored();
    json dict = {{"ctl", "goods"}};
    std::string cacheText = NetworkManager::cacheTextFor(dict);
    auto key = DB::initNorviDb(false)->stringForQuery("select urlmd5 from data_cached");
    ASSERT_TRUE(key);
    EXPECT_NE(*key, MD5Hash(cacheText));
    EXPECT_EQ(key->size(), 64u);
    EXPECT_EQ(key->find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(
        DB::initNorviDb(false)->intForQuery("select count(*) from data_cached where urlmd5 = ?", {MD5Hash(cacheText)}),
        0);
    // Another keychain gives another key for the same request.
    TempFolder otherKeychain;
    SecretStore other(otherKeychain.path());
    EXPECT_NE(other.keyedDigestHex(cacheText), key);
}

// Besides 1001 rows, the cache holds a bounded amount of text; the oldest rows leave first.
TEST_F(NetworkManagerTest, CacheIsBoundedInBytes) {
    ReplyCache::setMaxBytesForTesting(20000);
    const std::string reply = "{\"blob\":\"" + std::string(3000, 'b') + "\"}";
    for (int i = 0; i < 12; ++i) NetworkManager::insertDataCache("req" + std::to_string(i), reply);
    auto db = DB::initNorviDb(false);
    EXPECT_LE(db->intForQuery("select sum(length(data_json)) from data_cached"), 20000);
    EXPECT_GE(cacheRows(), 4);
    EXPECT_FALSE(NetworkManager::getDataCache("req0"));
    EXPECT_EQ(NetworkManager::getDataCache("req11"), reply);
    EXPECT_EQ(NetworkManager::getDataCache("req10"), reply);
    ReplyCache::setMaxBytesForTesting(0);
}

TEST_F(NetworkManagerTest, CacheFlagDoesNotChangeTheCacheText) {
    json a = {{"ctl", "x"}, {"k", 1}};
    json b = {{"ctl", "x"}, {"k", 1}};
    EXPECT_EQ(NetworkManager::cacheTextFor(a), NetworkManager::cacheTextFor(b));
    EXPECT_EQ(
        NetworkManager::cacheTextFor(a).rfind(GlobalVariables::sharedInstance().system_url() + "?requestData=", 0), 0u);
}

TEST_F(NetworkManagerTest, UploadsPostFileParts) {
    // JPEG bytes, as the photo files hold.
    const std::string jpeg("\xFF\xD8\xFF\xE0", 4);
    for (int i = 0; i < 3; ++i)
        std::ofstream(env.documents() + "/image_" + std::to_string(i) + ".jpg", std::ios::binary) << jpeg << i;
    server.reply("upload", "*", {{"status", 1}});
    json dict = {{"ctl", "upload"}};
    manager->startAsynImageResponse(dict, 3);
    ASSERT_TRUE(runUntil([&] { return !delegate->outcomes.empty(); }));
    RecordedRequest r = server.lastRequest();
    ASSERT_EQ(r.files.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.files[i].name, "file[]");
        EXPECT_EQ(r.files[i].fileName, "image_" + std::to_string(i) + ".jpg");
        EXPECT_EQ(r.files[i].contentType, "image/jpeg");
        EXPECT_EQ(r.files[i].content, jpeg + std::to_string(i));
    }
    EXPECT_EQ(r.field("requestData").has_value(), true);
    EXPECT_EQ(cacheRows(), 0);

    // The path variant logs the address without the request, which carries the password.
    std::vector<std::string> lines;
    setLogSinkForTesting([&](std::string_view l) { lines.emplace_back(l); });
    GlobalVariables::sharedInstance().setUserInfo("1", "amy", "topsecret", "", "", "");
    // A JPEG in a file named ".png" is declared by its bytes; its name travels as it stands.
    std::string photo = env.documents() + "/shot.png";
    std::ofstream(photo, std::ios::binary) << jpeg;
    json share = {{"ctl", "upload"}};
    manager->startAsynImageResponse(share, photo, "image");
    ASSERT_TRUE(runUntil([&] { return delegate->outcomes.size() == 2; }));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], GlobalVariables::sharedInstance().system_url() + "&r_type=2");
    r = server.lastRequest();
    ASSERT_EQ(r.files.size(), 1u);
    EXPECT_EQ(r.files[0].name, "image");
    EXPECT_EQ(r.files[0].fileName, "shot.png");
    EXPECT_EQ(r.files[0].contentType, "image/jpeg");
}

TEST_F(NetworkManagerTest, SynchronousSendCachesAndFallsBackToTheCache) {
    server.reply("init", "*", {{"status", 1}, {"city_id", 3}});
    json dict = {{"ctl", "init"}};
    auto reply = NetworkManager().sendAndWaitResponse(dict, true, true);
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["city_id"], 3);
    server.stop();
    json again = {{"ctl", "init"}};
    auto cached = NetworkManager().sendAndWaitResponse(again, true, true);
    ASSERT_TRUE(cached);
    EXPECT_EQ((*cached)["city_id"], 3);
    json uncached = {{"ctl", "init"}};
    EXPECT_FALSE(NetworkManager().sendAndWaitResponse(uncached, true, false));
}

// The launch's reply copy is written off the main thread; closing at exit writes the copies still queued
// and folds the log into the file. Either way the copies and the session are there.
TEST_F(NetworkManagerTest, LaunchCopyStoredOffTheMainThreadSurvivesTheExitClose) {
    for (bool writtenFirst : {true, false}) {
        SCOPED_TRACE(writtenFirst ? "written before exit" : "still queued at exit");
        const std::string session = writtenFirst ? "s-3" : "s-4";
        GlobalVariables::sharedInstance().setSessionId(session);
        server.reply("init", "*", {{"status", 1}, {"city_id", writtenFirst ? 3 : 4}});
        server.reply("home", "*", {{"status", 1}, {"city_id", writtenFirst ? 3 : 4}});
        ReplyCache::pauseWriterForTesting(!writtenFirst);
        json dict = {{"ctl", "init"}};
        ASSERT_TRUE(NetworkManager().sendAndWaitResponse(dict, true, true));
        json home = {{"ctl", "home"}};
        ASSERT_TRUE(NetworkManager().sendAndWaitResponse(home, true, true));
        if (writtenFirst) ReplyCache::waitUntilStored();
        DB::closeForExit();
        ReplyCache::pauseWriterForTesting(false);
        // The log is folded in: the file alone holds everything.
        EXPECT_FALSE(std::filesystem::exists(DB::databasePath() + "-wal"));

        // A plain reader of the file, as the next start is.
        Database reader(DB::databasePath());
        ASSERT_TRUE(reader.open());
        auto stored = reader.stringForQuery("select val from sys_conf where name = 'session_id'");
        ASSERT_TRUE(stored);
        EXPECT_EQ(SecretStore::shared().unsealOrPlain(*stored), session);
        for (json* request : {&dict, &home}) {
            auto key = ReplyCache::keyFor(NetworkManager::cacheTextFor(*request));
            ASSERT_TRUE(key);
            auto copy = reader.stringForQuery("select data_json from data_cached where urlmd5 = ?", {SqlText{*key}});
            ASSERT_TRUE(copy);
            auto reply = parseReplyObject(SecretStore::shared().unsealOrPlain(*copy));
            ASSERT_TRUE(reply);
            EXPECT_EQ((*reply)["city_id"], writtenFirst ? 3 : 4);
        }
    }
}

TEST_F(NetworkManagerTest, DestroyingTheManagerCancelsItsReport) {
    server.reply("x", "*", {{"status", 1}});
    json dict = {{"ctl", "x"}};
    manager->startAsynchronous(dict, true, false);
    ASSERT_TRUE(server.waitForRequests(1));
    manager.reset();
    RunLoop::main().runOnce(0.3);
    EXPECT_TRUE(delegate->outcomes.empty());
}

// A reply body large enough to be decoded on the worker.
json largeReply(const std::string& tag) {
    json items = json::array();
    for (int i = 0; i < 8000; ++i) items.push_back({{"id", i}, {"name", "商品 goods " + std::to_string(i)}});
    return json{{"status", 1}, {"tag", tag}, {"item", items}};
}

// Drives the transfers until n reports are queued on the main loop, without running them.
bool queueReports(std::size_t n) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (RunLoop::main().pendingPostedCount() < n && std::chrono::steady_clock::now() < deadline)
        HttpClient::shared().performForTesting(0.002);
    return RunLoop::main().pendingPostedCount() == n;
}

TEST_F(NetworkManagerTest, AReplyOfTooManyValuesCountsAsOneThatDoesNotParse) {
    std::string wide = "{\"item\":[";
    for (std::size_t i = 0; i < kMaxJsonElements; ++i) wide += i ? ",{}" : "{}";
    wide += "]}";
    HostileReply h;
    h.kind = HostileReply::Kind::EncodedText;
    h.text = wide;
    server.hostile("wide", "*", h);
    Outcome o = roundTrip({{"ctl", "wide"}}, false);
    EXPECT_FALSE(o.reply);
    EXPECT_FALSE(o.error);
}

// A large reply is decoded off the main loop; a small reply that came after it still reports after it.
TEST_F(NetworkManagerTest, ALargeReplyDecodedOnTheWorkerKeepsItsPlaceAmongTheReports) {
    server.reply("big", "*", largeReply("big"));
    server.reply("small", "*", {{"status", 1}, {"tag", "small"}});
    server.reply("fail", "*", {{"status", 1}});
    NetworkManager second, third;
    second.setDelegate(delegate);
    third.setDelegate(delegate);
    json big = {{"ctl", "big"}}, small = {{"ctl", "small"}}, lost = {{"ctl", "fail"}};
    manager->startAsynchronous(big, true, false);
    ASSERT_TRUE(queueReports(1));
    second.startAsynchronous(small, true, false);
    ASSERT_TRUE(queueReports(2));
    server.stop();
    third.startAsynchronous(lost, true, false);
    ASSERT_TRUE(queueReports(3));
    RunLoop::main().drainPosted();
    // The large body is on the worker (or just back from it); nothing has jumped the line.
    if (delegate->outcomes.empty())
        EXPECT_TRUE(manager->isRequestInFlight());
    else
        EXPECT_EQ(delegate->outcomes[0].reply.value_or(json::object()).value("tag", ""), "big");
    ASSERT_TRUE(runUntil([&] { return delegate->outcomes.size() == 3; }));
    ASSERT_TRUE(delegate->outcomes[0].reply);
    EXPECT_EQ((*delegate->outcomes[0].reply)["tag"], "big");
    EXPECT_EQ((*delegate->outcomes[0].reply)["item"].size(), 8000u);
    ASSERT_TRUE(delegate->outcomes[1].reply);
    EXPECT_EQ((*delegate->outcomes[1].reply)["tag"], "small");
    EXPECT_TRUE(delegate->outcomes[2].error);
    EXPECT_FALSE(manager->isRequestInFlight());
}

// Ending the request, by a new send or by destroying the manager, while its large reply is on the worker:
// that reply is never reported, and what waited behind it goes on.
TEST_F(NetworkManagerTest, NoReportOfALargeReplyAfterItsRequestEnded) {
    server.reply("big", "*", largeReply("big"));
    server.reply("small", "*", {{"status", 1}, {"tag", "small"}});
    // The large body waits undecoded until its request has ended, however fast the worker is.
    struct WorkerHold {
        WorkerHold() { ReplyDecoder::shared().holdWorkerForTesting(true); }
        ~WorkerHold() { release(); }
        void release() { ReplyDecoder::shared().holdWorkerForTesting(false); }
    };
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "manager destroyed" : "new send");
        delegate->outcomes.clear();
        WorkerHold hold;
        auto other = std::make_unique<NetworkManager>();
        other->setDelegate(delegate);
        json big = {{"ctl", "big"}}, small = {{"ctl", "small"}};
        other->startAsynchronous(big, true, false);
        ASSERT_TRUE(queueReports(1));
        manager->startAsynchronous(small, true, false);
        ASSERT_TRUE(queueReports(2));
        RunLoop::main().drainPosted();
        ASSERT_EQ(ReplyDecoder::shared().waitingForWorkerCount(), 1u);
        if (destroy) {
            other.reset();
        } else {
            json again = {{"ctl", "small"}};
            server.reply("small", "*", {{"status", 1}, {"tag", "again"}});
            other->startAsynchronous(again, true, false);
        }
        // Nobody waits for the large body any more: the worker never decodes it (nor reports it to the main
        // loop, where it would land among the next request's reports).
        EXPECT_EQ(ReplyDecoder::shared().waitingForWorkerCount(), 0u);
        hold.release();
        ASSERT_TRUE(runUntil(
            [&] { return ReplyDecoder::shared().pendingCount() == 0 && HttpClient::shared().inFlightCount() == 0; }));
        RunLoop::main().runOnce(0.05);
        std::vector<std::string> tags;
        for (const auto& o : delegate->outcomes) tags.push_back(o.reply ? o.reply->value("tag", "") : "none");
        const std::vector<std::string> want =
            destroy ? std::vector<std::string>{"small"} : std::vector<std::string>{"small", "again"};
        EXPECT_EQ(tags, want);
        server.reply("small", "*", {{"status", 1}, {"tag", "small"}});
    }
}

// The process exits while the decoder's worker reads a large body: the exit waits for the worker, and what the
// worker reads with (the JSON reader's state) is still there meanwhile, though this process read its first text
// only after the decoder was made. The exit runs in a fresh child process, where nothing was read before.
TEST(ReplyDecoderExitTest, AnExitWhileTheWorkerReadsABodyLeavesTheReaderInPlaceForIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ReplyDecoder& decoder = ReplyDecoder::shared();
            decoder.holdWorkerForTesting(true);
            const std::string body = base64Encode(largeReply("exit").dump());
            auto ticket = decoder.submit(body, false, std::nullopt, [](auto&, auto&) {});
            // Made after the decoder and before the first text read below, so the exit ends it between the
            // two: it lets the worker take the body and waits until it has.
            struct ReleaseAtExit {
                ~ReleaseAtExit() {
                    ReplyDecoder::shared().holdWorkerForTesting(false);
                    while (ReplyDecoder::shared().waitingForWorkerCount() > 0) std::this_thread::yield();
                }
            };
            static ReleaseAtExit release;
            std::exit(JSONValue("{\"read\":1}") && body.size() > ReplyDecoder::kWorkerThreshold ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// The launch request blocks the main thread: its overall bound holds beside the 20 s of silence.
TEST_F(NetworkManagerTest, TheSynchronousSendEndsAtItsOverallBoundAndFallsBackToTheCache) {
    server.reply("init", "*", {{"status", 1}, {"city_id", 3}});
    json first = {{"ctl", "init"}};
    ASSERT_TRUE(NetworkManager().sendAndWaitResponse(first, true, true));
    HostileReply drip;
    drip.kind = HostileReply::Kind::SlowDrip;
    drip.dripIntervalMs = 100;
    server.hostile("init", "*", drip);
    HttpClient::shared().setSyncTotalTimeoutForTesting(0.5);
    json again = {{"ctl", "init"}};
    auto cached = NetworkManager().sendAndWaitResponse(again, true, true);
    HttpClient::shared().setSyncTotalTimeoutForTesting(0);
    ASSERT_TRUE(cached);
    EXPECT_EQ((*cached)["city_id"], 3);
}

}  // namespace
}  // namespace norvi
