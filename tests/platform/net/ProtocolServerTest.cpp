/*
 * Tests the protocol server that the client tests talk to. It covers the codec that turns a
 * request dictionary into the requestData form field and back, which is Base64 with optional AES
 * under the first 16 bytes of a key text. It also covers routing by ctl and act to handlers or to
 * JSON files in a data folder, the recorded-request log, the server's limits and its shutdown.
 * Requests go through HttpClient::sendSync and replies are decoded with the same codec, so each
 * direction checks the other. A few tests start ProtocolServer directly, or the server program in
 * a child process, instead of the fixture's TestServer.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ProtocolCodec.h"
#include "SampleData.h"
#include "TrackedHttpServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "support/RunUntil.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Known answers made outside the project with the openssl command line, e.g.
//   printf '{"ctl":"init","device_type":"ios"}' | openssl enc -aes-128-ecb -K <hex of key> -base64 -A
struct Vector {
    const char* keyText;
    const char* plain;
    const char* encoded;
    // When false, encoded is only the Base64 of plain, and the key text plays no part.
    bool aes;
};
// Every vector is checked in both directions; the plain vector also carries non-ASCII text and the
// characters '+', '/' and '?' through unchanged.
const Vector kVectors[] = {
    // Key text of 19 bytes: only "norvi-test-key-2" (16 bytes) is used.
    {"norvi-test-key-2026", R"({"ctl":"init","device_type":"ios"})",
     "lIFC6g6BMkkPiM4CicXEhMWcGsuzdIwKKaHAUU4w4yvkM0L415HcK1LgM1UQ7Azt", true},
    // Key text of 3 bytes, zero padded to 16.
    {"abc", "{\"city\":\"福州\"}", "Theet48SUFherk4SZPN9PMFa3D4IDK44FDWZ4hL4nrY=", true},
    {"", R"({"ctl":"index","name":"福州 + a/b?"})", "eyJjdGwiOiJpbmRleCIsIm5hbWUiOiLnpo/lt54gKyBhL2I/In0=", false},
};

TEST(ProtocolServerCodec, DecodesAndEncodesTheKnownAnswers) {
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.plain);
        // Comparing the optional result with a std::string passes only when a value is present and
        // the text is equal.
        EXPECT_EQ(ProtocolCodec::decodeRequestData(v.encoded, v.aes, v.keyText), std::string(v.plain));
        // ECB uses no random IV, so encryption is deterministic and the exact ciphertext can be
        // compared.
        EXPECT_EQ(ProtocolCodec::encodeReplyText(v.plain, v.aes, v.keyText), std::string(v.encoded));
    }
    // Bytes after the 16th of the key text do not matter.
    EXPECT_EQ(ProtocolCodec::decodeRequestData(kVectors[0].encoded, true, "norvi-test-key-2"),
              std::string(kVectors[0].plain));
    // Under a wrong key the decode fails as a whole, giving an empty optional rather than some
    // other text.
    EXPECT_FALSE(ProtocolCodec::decodeRequestData(kVectors[0].encoded, true, "another key"));
}

// Only fully padded input in the standard alphabet is accepted, and CR and LF are skipped;
// anything else gives no value at all, never a partial result.
TEST(ProtocolServerCodec, Base64DecoderIsStrict) {
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // An expected value of nullopt means the decoder must reject the text.
    const Case cases[] = {
        {"", std::string()},
        {"YQ==", std::string("a")},
        {"YWI=", std::string("ab")},
        {"YWJj", std::string("abc")},
        {"YWJj\r\nZGVm", std::string("abcdef")},  // line breaks are skipped
        {"YQ", std::nullopt},                     // padding missing
        {"YWJ j", std::nullopt},                  // a space: a '+' that arrived unescaped
        {"YW*j", std::nullopt},
        {"YQ==YWJj", std::nullopt},  // data after the padding
        {"Y===", std::nullopt},
        {"=YWJ", std::nullopt},
    };
    // The streamed text names the failing input in the test output.
    for (const Case& c : cases) EXPECT_EQ(ProtocolCodec::decodeBase64(c.text), c.bytes) << c.text;
    std::string all;
    // 256 bytes cover both symbols beyond letters and digits, and since 256 mod 3 is 1, the last
    // group holds one byte and needs "==" padding.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(ProtocolCodec::decodeBase64(ProtocolCodec::encodeBase64(all)), all);
}

// Twelve Base64 characters ending in one '=' decode to 9 - 1 = 8 bytes, which is less than one
// 16-byte block, so AES decoding refuses it. The bytes C3 28 are rejected as plain text because a
// C3 lead byte needs a continuation byte in 80..BF.
TEST(ProtocolServerCodec, RefusesCiphertextThatIsNotWholeBlocksOrNotUtf8) {
    // 8 bytes of ciphertext: not a whole block.
    EXPECT_FALSE(ProtocolCodec::decodeRequestData("AAAAAAAAAAA=", true, "k"));
    // Valid Base64 of bytes that are not UTF-8.
    EXPECT_FALSE(ProtocolCodec::decodeRequestData(ProtocolCodec::encodeBase64("\xC3\x28"), false, ""));
}

// Each test gets a fresh temporary data folder and its own TestServer, and SetUp resets the main
// run loop that is shared across tests.
class ProtocolServerTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().resetForTesting(); }

    // Sends the request dictionary the way the client does and answers the decoded reply text.
    std::optional<std::string> send(const json& dict, bool aes = false, const std::string& key = "") {
        FormRequest r;
        r.url = server.url();
        r.fields = {{"requestData", *ProtocolCodec::encodeReplyText(dict.dump(), aes, key)},
                    {"r_type", aes ? "4" : "0"},
                    {"i_type", aes ? "4" : "0"}};
        HttpResult result = HttpClient::shared().sendSync(r);
        if (!result.ok) return std::nullopt;
        return ProtocolCodec::decodeRequestData(result.body, aes, key);
    }
    json sendJson(const json& dict, bool aes = false, const std::string& key = "") {
        auto text = send(dict, aes, key);
        // Parsing is done with exceptions off, so unparseable text becomes a discarded value and a
        // failed send becomes null JSON; a test then fails on its comparison instead of throwing.
        return text ? json::parse(*text, nullptr, false) : json();
    }
    void writeFile(const std::string& name, const std::string& text) {
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before any request reads it.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }

    TempFolder data{"norvi-protocol-server"};
    // Must stay declared after data, since it is initialised from data.path().
    const std::string dir = data.path();
    TestServer server;
};

// Order shown here: an exact ctl/act handler beats the files, ctl_act.json beats ctl.json, and an
// exact act beats "*" whatever order they were registered in. Object replies get the request's ctl
// and act added where the keys are missing.
TEST_F(ProtocolServerTest, RoutesByCtlAndActAndEchoesThem) {
    server.setDataDir(dir);
    writeFile("goods.json", R"({"status":1,"from":"ctl file"})");
    writeFile("goods_detail.json", R"({"status":1,"from":"act file","ctl":"fixed"})");
    writeFile("broken.json", "{not json");
    server.on("goods", "buy", [](const json& req, const RecordedRequest&) {
        return json{{"status", 1}, {"from", "handler"}, {"id", req["id"]}};
    });
    server.on("cart", "*", [](const json&, const RecordedRequest&) { return json{{"from", "any act"}}; });
    server.on("cart", "add", [](const json&, const RecordedRequest&) { return json{{"from", "exact act"}}; });
    server.on("list", "", [](const json&, const RecordedRequest&) { return json::array({1, 2}); });

    // The handler's reply comes back with ctl and act added.
    EXPECT_EQ(sendJson({{"ctl", "goods"}, {"act", "buy"}, {"id", 7}}),
              (json{{"status", 1}, {"from", "handler"}, {"id", 7}, {"ctl", "goods"}, {"act", "buy"}}));
    // The file's own "ctl" is kept; only keys that are missing get added.
    EXPECT_EQ(sendJson({{"ctl", "goods"}, {"act", "detail"}}),
              (json{{"status", 1}, {"from", "act file"}, {"ctl", "fixed"}, {"act", "detail"}}));
    // With no goods_other.json the lookup falls back to goods.json, and the same happens when
    // there is no act.
    EXPECT_EQ(sendJson({{"ctl", "goods"}, {"act", "other"}})["from"], "ctl file");
    EXPECT_EQ(sendJson({{"ctl", "goods"}})["from"], "ctl file");
    EXPECT_EQ(sendJson({{"ctl", "cart"}, {"act", "add"}})["from"], "exact act");
    EXPECT_EQ(sendJson({{"ctl", "cart"}, {"act", "del"}})["from"], "any act");
    // A handler registered with an empty act answers a request that has no act, and an array reply
    // passes through with nothing added to it.
    EXPECT_EQ(sendJson({{"ctl", "list"}}), json::array({1, 2}));
    // A file that is not valid JSON gives this reply instead of failing the request.
    EXPECT_EQ(sendJson({{"ctl", "broken"}})["info"], "bad fixture");
    EXPECT_EQ(sendJson({{"ctl", "nothing"}, {"act", "here"}}),
              (json{{"status", 0}, {"info", "unknown request"}, {"ctl", "nothing"}, {"act", "here"}}));

    // Every request is recorded, unknown and broken ones included, so nine sends give nine
    // records, oldest first.
    auto recs = server.requests();
    ASSERT_EQ(recs.size(), 9u);
    EXPECT_EQ(recs[0].ctl, "goods");
    EXPECT_EQ(recs[0].act, "buy");
    EXPECT_EQ(recs[0].dict()["id"], 7);
    EXPECT_EQ(recs[0].rType, "0");
    // rType holds the r_type form field, and the path is the one the client posts to.
    EXPECT_EQ(recs[0].path, "/api/index.php");
}

// secret.json sits one level above the data folder, so "../secret" would reach it if names went to
// the file system unchecked. Every one of these names must instead be answered as an unknown
// request.
TEST_F(ProtocolServerTest, NamesThatAreNotPlainNeverReachTheFileSystem) {
    server.setDataDir(dir + "/inner");
    std::filesystem::create_directories(dir + "/inner");
    writeFile("secret.json", R"({"status":1,"info":"outside the data folder"})");
    for (const char* ctl : {"../secret", "..", "/etc/passwd", "inner/../../secret"})
        EXPECT_EQ(sendJson({{"ctl", ctl}})["info"], "unknown request") << ctl;
    EXPECT_EQ(sendJson({{"ctl", "x"}, {"act", "../../secret"}})["info"], "unknown request");
}

// The 19-byte key also checks that the server, like the codec, uses only the first 16 bytes.
TEST_F(ProtocolServerTest, AnAesRequestGetsAnAesReply) {
    const std::string key = "0123456789abcdefXYZ";
    server.setAesKey(key);
    server.reply("init", "", json{{"status", 1}, {"sess_id", "s1"}});
    EXPECT_EQ(sendJson({{"ctl", "init"}}, true, key), (json{{"status", 1}, {"sess_id", "s1"}, {"ctl", "init"}}));
    RecordedRequest rec = server.lastRequest();
    EXPECT_EQ(rec.rType, "4");
    EXPECT_EQ(rec.iType, "4");
    EXPECT_TRUE(rec.decoded);
    // Encrypted under another key: the server cannot read it and says so, in its own encoding.
    FormRequest r;
    r.url = server.url();
    r.fields = {{"requestData", *ProtocolCodec::encodeReplyText(R"({"ctl":"init"})", true, "wrong key")},
                {"r_type", "4"},
                {"i_type", "4"}};
    HttpResult result = HttpClient::shared().sendSync(r);
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(server.lastRequest().decoded);
    auto text = ProtocolCodec::decodeRequestData(result.body, true, key);
    ASSERT_TRUE(text);
    EXPECT_EQ(json::parse(*text, nullptr, false)["info"], "bad request");
}

// Text that is not Base64 is still recorded with its raw field, and it is answered with status 0
// and no ctl or act, since nothing was decoded.
TEST_F(ProtocolServerTest, AnUndecodableRequestIsRecordedAndAnsweredAsABadRequest) {
    FormRequest r;
    r.url = server.url();
    r.fields = {{"requestData", "not base64!"}, {"r_type", "0"}, {"i_type", "0"}};
    HttpResult result = HttpClient::shared().sendSync(r);
    ASSERT_TRUE(result.ok);
    auto text = ProtocolCodec::decodeRequestData(result.body, false, "");
    ASSERT_TRUE(text);
    EXPECT_EQ(json::parse(*text), (json{{"status", 0}, {"info", "bad request"}}));
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_FALSE(server.lastRequest().decoded);
    EXPECT_EQ(server.lastRequest().field("requestData"), "not base64!");
}

// waitForRequests(2) ensures both requests are inside the server before stop. Without it, stop
// could run before one of them arrives and the test would prove nothing. Each thread writes only
// its own element of the presized vector, and both joins come before the results are read.
TEST_F(ProtocolServerTest, StopEndsHangingAndDrippingReplies) {
    server.hostile("hang", "*", HostileReply::Kind::Hang);
    HostileReply drip;
    drip.kind = HostileReply::Kind::SlowDrip;
    drip.dripIntervalMs = 60000;
    server.hostile("drip", "*", drip);
    std::vector<HttpResult> results(2);
    std::thread a([&] {
        FormRequest r;
        r.url = server.url();
        r.fields = {{"requestData", ProtocolCodec::encodeBase64(R"({"ctl":"hang"})")}};
        results[0] = HttpClient::shared().sendSync(r);
    });
    std::thread b([&] {
        FormRequest r;
        r.url = server.url();
        r.fields = {{"requestData", ProtocolCodec::encodeBase64(R"({"ctl":"drip"})")}};
        results[1] = HttpClient::shared().sendSync(r);
    });
    ASSERT_TRUE(server.waitForRequests(2));
    server.stop();  // returns although both replies were meant to last a minute
    a.join();
    b.join();
    // A hang may end with an error or with a non-200 status; the drip may end only with an error,
    // since its body never completes.
    EXPECT_FALSE(results[0].ok && results[0].status == 200);
    EXPECT_FALSE(results[1].ok);
}

TEST(SampleData, InitReplyCarriesTheServerConfiguration) {
    // Port 0 lets the system choose a free port, which port() then reports.
    ProtocolServer server;  // the compiled-in sample data folder
    ASSERT_TRUE(server.start(0));
    FormRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/api/index.php";
    r.fields = {{"requestData", ProtocolCodec::encodeBase64(R"({"ctl":"init","device_type":"ios"})")},
                {"r_type", "0"},
                {"i_type", "0"}};
    HttpResult result = HttpClient::shared().sendSync(r);
    ASSERT_TRUE(result.ok) << result.errorText;
    auto text = ProtocolCodec::decodeRequestData(result.body, false, "");
    ASSERT_TRUE(text);
    json reply = json::parse(*text, nullptr, false);
    ASSERT_TRUE(reply.is_object());
    EXPECT_EQ(reply["status"], 1);
    EXPECT_EQ(reply["ctl"], "init");
    ASSERT_TRUE(reply["citylist"].is_array());
    ASSERT_GE(reply["citylist"].size(), 4u);
    // The whole first entry is compared, so the sample data fixes its id, name and py.
    EXPECT_EQ(reply["citylist"][0], (json{{"id", "1"}, {"name", "北京"}, {"py", "beijing"}}));
    EXPECT_TRUE(reply["sess_id"].is_string());
    EXPECT_EQ(reply["user"], json::object());
    EXPECT_EQ(reply["start_page"], json::array());
    // Only the presence of these configuration keys is checked, not their values.
    for (const char* key : {"has_region",        "region_version", "version",    "page_size",     "city_id",
                            "about_info",        "kf_email",       "kf_phone",   "program_title", "index_logo",
                            "only_one_delivery", "is_fx",          "api_sina",   "sina_app_key",  "sina_app_secret",
                            "sina_bind_url",     "api_qq",         "qq_app_key", "qq_app_secret", "api_wx",
                            "wx_app_key",        "wx_app_secret",  "hot_city"})
        EXPECT_TRUE(reply.contains(key)) << key;
}

// One set of routes behind two servers: a route added while both run answers on both, and each server
// records only the requests it got.
TEST(SharedRoutes, OneSetOfRoutesServesEveryServerThatHasIt) {
    auto routes = std::make_shared<ProtocolRoutes>();
    routes->setDataDir("");
    // Both servers hold the same routes object, so the route added below after both started
    // answers on each. Request counts belong to each server, not to the routes.
    ProtocolServer first(routes), second(routes);
    ASSERT_TRUE(first.start(0));
    ASSERT_TRUE(second.start(0));
    routes->on("ping", "*", [](const json& req, const RecordedRequest&) { return json{{"pong", req["n"]}}; });
    auto ask = [](const ProtocolServer& server, int n) {
        FormRequest r;
        r.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/api/index.php";
        r.fields = {{"requestData", ProtocolCodec::encodeBase64(json{{"ctl", "ping"}, {"n", n}}.dump())}};
        HttpResult result = HttpClient::shared().sendSync(r);
        auto text = result.ok ? ProtocolCodec::decodeRequestData(result.body, false, "") : std::nullopt;
        return text ? json::parse(*text, nullptr, false) : json();
    };
    EXPECT_EQ(ask(first, 1)["pong"], 1);
    EXPECT_EQ(ask(second, 2)["pong"], 2);
    EXPECT_EQ(ask(second, 3)["pong"], 3);
    EXPECT_EQ(first.requestCount(), 1u);
    EXPECT_EQ(second.requestCount(), 2u);
    EXPECT_EQ(&first.routes(), routes.get());
}

// The sample routes on their own, without a server: the index reply's addresses point at the origin they
// were given, pictures under its static pages, and the coming deals start a day after the reply.
TEST(SampleData, IndexReplyPointsItsAddressesAtTheGivenOrigin) {
    ProtocolRoutes routes;
    // The origin comes from a function, and the reply is asked for directly, with a
    // RecordedRequest marked decoded whose ctl matches the dictionary.
    installSampleRoutes(routes, NORVI_SAMPLE_DATA_DIR, [] { return std::string("http://127.0.0.1:9/"); });
    RecordedRequest rec;
    rec.decoded = true;
    rec.ctl = "index";
    const json request = {{"ctl", "index"}};
    const ProtocolRoutes::Reply reply = routes.reply(request, rec);
    EXPECT_FALSE(reply.hostile);
    // The host sample.invalid must appear nowhere in the reply text.
    EXPECT_EQ(reply.text.find("sample.invalid"), std::string::npos);
    json dict = json::parse(reply.text, nullptr, false);
    ASSERT_TRUE(dict.is_object());
    EXPECT_EQ(dict["status"], 1);
    EXPECT_EQ(dict["ctl"], "index");
    // begin_time must be exactly 86400 seconds, one day, after now_time.
    EXPECT_EQ(dict["begin_time"].get<long long>(), dict["now_time"].get<long long>() + 86400);
    ASSERT_TRUE(dict["advs"].is_array() && !dict["advs"].empty());
    EXPECT_EQ(dict["advs"][0]["img"], "http://127.0.0.1:9/html/pictures/adv1.png");
    // Another ctl still comes from the data folder's files.
    rec.ctl = "init";
    EXPECT_EQ(json::parse(routes.reply(json{{"ctl", "init"}}, rec).text, nullptr, false)["status"], 1);
}

// The program prints its port, answers, and ends cleanly on SIGTERM.
TEST(SampleServerProgram, ServesAndStopsOnSigterm) {
    // The child's stdout becomes the pipe's write end. _exit(127) ends a child whose exec failed
    // without running the parent's atexit handlers or flushing its copied stdio buffers.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl(NORVI_SAMPLE_SERVER_EXE, NORVI_SAMPLE_SERVER_EXE, "--port", "0", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its write end, so fgets sees end of file if the child dies before
    // printing, instead of blocking.
    close(out[1]);
    // Whatever fails below, the program does not outlive the test.
    struct Reaper {
        pid_t pid;
        bool reaped = false;
        ~Reaper() {
            if (reaped) return;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } reaper{pid};
    FILE* stream = fdopen(out[0], "r");
    char line[128] = {0};
    ASSERT_NE(fgets(line, sizeof line, stream), nullptr);
    int port = 0;
    // The program was given port 0, so the port it chose is read from its first output line.
    ASSERT_EQ(std::sscanf(line, "listening on 127.0.0.1:%d", &port), 1) << line;

    FormRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(port) + "/api/index.php";
    r.fields = {{"requestData", ProtocolCodec::encodeBase64(R"({"ctl":"init"})")}};
    HttpResult result = HttpClient::shared().sendSync(r);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.status, 200);

    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    reaper.reaped = true;
    EXPECT_TRUE(WIFEXITED(status));
    // SIGTERM must lead to a normal exit with status 0, not to death by the signal.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Closing the stream also closes out[0].
    fclose(stream);
}

// The server's own limits: a backlog that takes a burst of picture downloads, a bounded request body, and
// only the last requests kept for the tests to read.
TEST_F(ProtocolServerTest, ListensWithAWideBacklog) { EXPECT_GE(server.server().listenBacklogForTesting(), 64); }

// A field one byte past kMaxRequestBody, plus its form encoding, puts the body past the bound. It
// gets 413, is not recorded, and the next request is served as usual.
TEST_F(ProtocolServerTest, ARequestBodyPastTheBoundIsRefusedAndTheServerGoesOn) {
    FormRequest big;
    big.url = server.url();
    big.fields = {{"requestData", std::string(TrackedHttpServer::kMaxRequestBody + 1, 'A')}};
    HttpResult refused = HttpClient::shared().sendSync(big);
    ASSERT_TRUE(refused.ok) << refused.errorText;
    EXPECT_EQ(refused.status, 413);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(sendJson({{"ctl", "x"}})["info"], "unknown request");
}

// After kKeptRequests + 5 requests the count covers them all, but only the last kKeptRequests are
// kept, so the oldest kept one has i = 5. waitForRequests succeeds with 0 as its second argument
// because the count has already been reached, and clearRequests resets the count to zero.
TEST_F(ProtocolServerTest, KeepsTheLastRequestsAndCountsThemAll) {
    const std::size_t total = ProtocolServer::kKeptRequests + 5;
    for (std::size_t i = 0; i < total; ++i) ASSERT_TRUE(send({{"ctl", "n"}, {"i", i}}));
    EXPECT_EQ(server.requestCount(), total);
    EXPECT_TRUE(server.waitForRequests(total, 0));
    auto kept = server.requests();
    ASSERT_EQ(kept.size(), ProtocolServer::kKeptRequests);
    EXPECT_EQ(kept.front().dict()["i"], 5);
    EXPECT_EQ(server.lastRequest().dict()["i"], total - 1);
    server.clearRequests();
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
}  // namespace norvi
