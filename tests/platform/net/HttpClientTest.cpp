/*
 * Drives HttpClient::shared() against a local TestServer, which decodes the protocol fields and
 * records each request, and against a PictureServer for plain GETs. Asynchronous requests report
 * through the main RunLoop, so tests pump it with runUntil or drainPosted, or move transfers along
 * directly with performForTesting. The fixture puts the loop on a manual clock before each test.
 * After each test it requires that no request is in flight and that no transfer is still active.
 * The tests cover hostile replies such as stalls, slow drips, truncated, oversized and undecodable
 * bodies, as well as cancellation, shutdown, connection reuse, the per-host connection limit and
 * synchronous sends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "ProtocolCodec.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/net/FilePartType.h"
#include "platform/net/HttpClient.h"
#include "support/PictureServer.h"
#include "support/RunUntil.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

namespace norvi {
namespace {

using Kind = HostileReply::Kind;
using json = nlohmann::json;

// The three protocol fields for a plain (Base64) request.
std::vector<std::pair<std::string, std::string>> protocolFields(const json& request) {
    // The server's recorded fields are compared against these field for field, so their order
    // matters.
    return {{"requestData", ProtocolCodec::encodeBase64(request.dump())}, {"r_type", "0"}, {"i_type", "0"}};
}

// The reply body decoded with the server's codec and parsed; discarded when it does not decode.
json decodedReply(const HttpResult& r) {
    // When either the decoding or the JSON parse fails, the result is a discarded value rather
    // than an exception: parse is called with allow_exceptions set to false. Tests can therefore
    // compare the result directly.
    auto text = ProtocolCodec::decodeRequestData(r.body, false, "");
    if (!text) return json(json::value_t::discarded);
    return json::parse(*text, nullptr, false);
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTesting();
        // With the manual clock, loop timers do not follow wall time unless a test switches to the
        // real clock, as ASlowReplyHoldsNeitherTimersNorOtherTransfers does.
        RunLoop::main().useManualClock();
    }
    void TearDown() override {
        // A transfer can still be ending after its report came, so the count of active transfers
        // is waited on, while the in-flight count must already be zero.
        EXPECT_EQ(HttpClient::shared().inFlightCount(), 0u);
        EXPECT_TRUE(runUntil([] { return HttpClient::shared().activeTransferCount() == 0; }));
        RunLoop::main().resetForTesting();
    }

    // By default a request allows 20 seconds of silence from the server before it times out.
    FormRequest request(const json& dict, double idle = 20) {
        FormRequest r;
        r.url = server.url();
        r.fields = protocolFields(dict);
        r.idleTimeout = idle;
        return r;
    }

    // Starts the request and pumps the main loop until its report came.
    std::optional<HttpResult> run(FormRequest r) {
        std::optional<HttpResult> result;
        // The task handle must live until runUntil returns, because a dropped handle cancels the
        // request and no report would come.
        auto task = HttpClient::shared().start(std::move(r), [&](const HttpResult& res) { result = res; });
        // If no report comes before runUntil gives up, the caller gets nullopt.
        runUntil([&] { return result.has_value(); });
        return result;
    }

    TestServer server;
    TempFolder folder{"norvi-http"};  // the files that requests upload
};

TEST_F(HttpClientTest, UrlEncodedFieldsArriveInOrderAndTheReportRunsOnTheMainLoop) {
    // The server adds the request's ctl and act to the reply, as the expected JSON below shows.
    server.reply("index", "*", json{{"status", 1}, {"info", "你好"}});
    FormRequest r = request(json{{"ctl", "index"}, {"act", "list"}, {"name", "福州 + a/b?&="}});
    // Values containing +, space, &, = and %, together with an empty value, must survive URL
    // encoding and keep their order.
    r.fields.emplace_back("zeta", "a+b c&d=e%");
    r.fields.emplace_back("alpha", "");

    std::optional<HttpResult> result;
    std::thread::id reportThread;
    auto task = HttpClient::shared().start(r, [&](const HttpResult& res) {
        result = res;
        reportThread = std::this_thread::get_id();
    });
    // The request counts as in flight as soon as start returns, before the loop has turned.
    EXPECT_EQ(HttpClient::shared().inFlightCount(), 1u);
    ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
    // The report runs on the thread that pumps the main loop, which is this test thread.
    EXPECT_EQ(reportThread, std::this_thread::get_id());
    EXPECT_TRUE(task->isFinished());

    ASSERT_TRUE(result->ok) << result->errorText;
    EXPECT_EQ(result->status, 200);
    json reply = decodedReply(*result);
    EXPECT_EQ(reply, (json{{"status", 1}, {"info", "你好"}, {"ctl", "index"}, {"act", "list"}}));

    ASSERT_EQ(server.requestCount(), 1u);
    RecordedRequest rec = server.lastRequest();
    EXPECT_EQ(rec.fields, r.fields);
    EXPECT_TRUE(rec.decoded);
    EXPECT_EQ(rec.dict()["name"], "福州 + a/b?&=");
    EXPECT_EQ(rec.contentType.rfind("application/x-www-form-urlencoded", 0), 0u) << rec.contentType;
}

TEST_F(HttpClientTest, MultipartSendsFieldsThenFilePartsWithNamesAndTypes) {
    const std::string& dir = folder.path();
    struct File {
        std::string name, content;
    };
    // The explicit length keeps the embedded NUL byte and the two bytes after it in the string.
    const std::string jpeg("\xFF\xD8\xFF\0jpeg", 8);
    std::vector<File> files = {{"image_0.jpg", jpeg},
                               {"photo.PNG", std::string("\x89PNG\r\n\x1A\npng", 11)},
                               {"anim.gif", "GIF89a"},
                               {"notes.txt", ""},
                               {"data.bin", std::string(70000, 'x')},
                               {"tmpyhfile2.png", jpeg},
                               {"image_1.jpg", "jpg1"}};
    for (const auto& f : files) std::ofstream(dir + "/" + f.name, std::ios::binary) << f.content;

    FormRequest r = request(json{{"ctl", "uc_center"}, {"act", "upload"}});
    // Each part gives a field name, a path, a file name to show (empty means the file's own name)
    // and the sender's type.
    r.files = {{"file[]", dir + "/image_0.jpg", "", "image/jpeg"},
               {"file[]", dir + "/photo.PNG", "", ""},
               {"pic", dir + "/anim.gif", "shown.gif", ""},
               {"doc", dir + "/notes.txt", "", ""},
               {"blob", dir + "/data.bin", "", "application/x-custom"},
               {"image_1", dir + "/tmpyhfile2.png", "", ""},
               {"file[]", dir + "/image_1.jpg", "", "image/jpeg"}};
    auto result = run(r);
    ASSERT_TRUE(result && result->ok) << (result ? result->errorText : "no report");
    EXPECT_EQ(result->status, 200);

    RecordedRequest rec = server.lastRequest();
    EXPECT_EQ(rec.contentType.rfind("multipart/form-data", 0), 0u) << rec.contentType;
    EXPECT_EQ(rec.fields, r.fields);
    EXPECT_TRUE(rec.decoded);
    struct Want {
        std::string name, fileName, type;
        std::size_t size;
    };
    // Each part is declared as what its bytes are: the JPEG in a ".png" file goes as image/jpeg, and a ".jpg"
    // that holds no JPEG is not declared one, whatever the sender said.
    std::vector<Want> want = {{"file[]", "image_0.jpg", "image/jpeg", 8},
                              {"file[]", "photo.PNG", "image/png", 11},
                              {"pic", "shown.gif", "image/gif", 6},
                              {"doc", "notes.txt", "application/octet-stream", 0},
                              {"blob", "data.bin", "application/x-custom", 70000},
                              {"image_1", "tmpyhfile2.png", "image/jpeg", 8},
                              {"file[]", "image_1.jpg", "application/octet-stream", 4}};
    // The server sees the parts in the order they were given, after the plain fields.
    ASSERT_EQ(rec.files.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rec.files[i].name, want[i].name);
        EXPECT_EQ(rec.files[i].fileName, want[i].fileName);
        EXPECT_EQ(rec.files[i].contentType, want[i].type);
        EXPECT_EQ(rec.files[i].size, want[i].size);
    }
    // The first part's bytes arrive unchanged, including the NUL byte.
    EXPECT_EQ(rec.files[0].content, files[0].content);
}

TEST_F(HttpClientTest, APartIsDeclaredByItsLeadingBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string sender;
        std::string type;
    };
    const std::string jpeg("\xFF\xD8\xFF\xE0", 4);
    const std::string png("\x89PNG\r\n\x1A\n", 8);
    // The rules shown here: a known signature wins over anything the sender says. A sender's image
    // type is refused when the bytes do not match it. Any other type from the sender is kept, and
    // with none given the part is application/octet-stream.
    const Case cases[] = {
        {"a JPEG", jpeg, "", "image/jpeg"},
        {"a JPEG the sender calls a PNG", jpeg, "image/png", "image/jpeg"},
        {"a PNG", png + "IHDR", "", "image/png"},
        {"a PNG the sender calls a JPEG", png, "image/jpeg", "image/png"},
        {"a GIF 87a", "GIF87a", "", "image/gif"},
        {"a GIF 89a", "GIF89a...", "application/x-custom", "image/gif"},
        {"half a PNG signature", png.substr(0, 7), "", "application/octet-stream"},
        {"two bytes of a JPEG", jpeg.substr(0, 2), "image/jpeg", "application/octet-stream"},
        {"no bytes", "", "", "application/octet-stream"},
        {"text the sender names", "hello", "text/plain", "text/plain"},
        {"text the sender calls a picture", "hello", "image/jpeg", "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(FilePartType::declared(c.bytes, c.sender), c.type) << c.name;

    // From a file: only its first bytes are read; a missing file has none.
    std::ofstream(folder.file("shot.png"), std::ios::binary) << jpeg << std::string(100000, 'x');
    // The .png name and the 100000 trailing bytes make no difference; the leading JPEG bytes
    // decide the type.
    EXPECT_EQ(FilePartType::declaredForFile(folder.file("shot.png"), ""), "image/jpeg");
    // A missing file counts as having no bytes, so the sender's image/jpeg is refused.
    EXPECT_EQ(FilePartType::declaredForFile(folder.file("missing.jpg"), "image/jpeg"), "application/octet-stream");
}

TEST_F(HttpClientTest, AFilePartThatCannotBeReadFailsTheTransfer) {
    FormRequest r = request(json{{"ctl", "x"}});
    // A file part that cannot be read fails the transfer with ReadFile before anything reaches the
    // server.
    r.files = {{"file", folder.file("does-not-exist.jpg"), "", ""}};
    auto result = run(r);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->errorCode, HttpError::ReadFile) << result->errorText;
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HttpClientTest, SequentialRequestsReuseTheConnection) {
    // Three requests sent one after another come from the same client port, which means they share
    // one kept connection.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run(request(json{{"ctl", "index"}}))->ok);
    auto recs = server.requests();
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0].remotePort, recs[1].remotePort);
    EXPECT_EQ(recs[1].remotePort, recs[2].remotePort);
}

// The report is already on the main loop's queue when the task goes; it must still not run.
TEST_F(HttpClientTest, ACancelledOrDroppedTaskReportsNothingEvenWhenItsReportIsQueued) {
    for (bool dropHandle : {false, true}) {
        SCOPED_TRACE(dropHandle ? "dropped handle" : "cancel()");
        // Each round starts from a fresh loop, so nothing queued in the previous round remains.
        RunLoop::main().resetForTesting();
        RunLoop::main().useManualClock();
        bool reported = false;
        auto task =
            HttpClient::shared().start(request(json{{"ctl", "index"}}), [&](const HttpResult&) { reported = true; });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Transfers are driven by hand without running posted work. The report is therefore queued
        // but has not run when the task is ended.
        while (RunLoop::main().pendingPostedCount() == 0 && std::chrono::steady_clock::now() < deadline)
            HttpClient::shared().performForTesting(0.001);
        ASSERT_EQ(RunLoop::main().pendingPostedCount(), 1u);
        if (dropHandle)
            task.reset();
        else
            task->cancel();
        // Ending the task removes it from the in-flight count at once, even though its report is
        // still queued.
        EXPECT_EQ(HttpClient::shared().inFlightCount(), 0u);
        RunLoop::main().drainPosted();
        EXPECT_FALSE(reported);
        if (task) {
            EXPECT_TRUE(task->isCancelled());
        }
    }
}

// A GET started on the main thread is on its way before the loop turns again, over a kept connection (its
// answer then overlaps what the caller still does in that turn); its report still waits for the loop. A POST
// waits for the loop's turn: cancelled in the turn that started it, it never reaches the server.
TEST_F(HttpClientTest, AGetGoesOutAtOnceAndAPostCancelledInItsTurnNeverDoes) {
    PictureServer pictures(true);
    pictures.serve("/red.png", solidPng(2, 2, 255, 0, 0));
    pictures.serve("/blue.png", solidPng(2, 2, 0, 0, 255));
    bool reported = false;
    // The first GET opens the connection that the second one reuses.
    auto first = HttpClient::shared().get(pictures.url("/red.png"), [&](const HttpResult&) { reported = true; });
    ASSERT_TRUE(runUntil([&] { return reported; }));
    reported = false;
    auto second = HttpClient::shared().get(pictures.url("/blue.png"), [&](const HttpResult&) { reported = true; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Watches the server's hit count without pumping the loop, so the GET has to go out on its
    // own.
    while (pictures.hits("/blue.png") == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(pictures.hits("/blue.png"), 1u) << "the GET waited for the loop";
    EXPECT_FALSE(reported);
    EXPECT_TRUE(runUntil([&] { return reported; }));

    // This POST is cancelled in the same turn that started it.
    auto post = HttpClient::shared().start(request(json{{"ctl", "index"}}), [](const HttpResult&) {});
    post->cancel();
    std::optional<HttpResult> later = run(request(json{{"ctl", "user"}}));
    ASSERT_TRUE(later && later->ok);
    auto recs = server.requests();
    // Only the later POST arrived, so the cancelled one never went out.
    ASSERT_EQ(recs.size(), 1u) << "the cancelled POST reached the server";
    EXPECT_EQ(recs[0].ctl, "user");
}

TEST_F(HttpClientTest, CancellingARunningRequestEndsTheTransfer) {
    server.hostile("hang", "*", Kind::Hang);
    bool reported = false;
    auto task = HttpClient::shared().start(request(json{{"ctl", "hang"}}), [&](const HttpResult&) { reported = true; });
    // Once the server has the request, the transfer is running, and cancelling it has to tear down
    // a live connection.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(HttpClient::shared().activeTransferCount(), 1u);
    task->cancel();
    EXPECT_TRUE(runUntil([] { return HttpClient::shared().activeTransferCount() == 0; }));
    RunLoop::main().drainPosted();
    EXPECT_FALSE(reported);
}

// Holds the expected outcome for one hostile route. The status is checked only when ok is
// expected, and the error code only when failure is expected.
struct HostileCase {
    const char* name;
    HostileReply reply;
    double idle;
    bool ok;
    long status;
    int errorCode;
};

// Makes gtest print the case's name instead of its bytes.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// By default the server waits 1500 ms between drips.
HostileReply hostileOf(Kind kind, int dripMs = 1500) {
    HostileReply r;
    r.kind = kind;
    r.dripIntervalMs = dripMs;
    return r;
}

// Ended transfers hand their handles on to later ones: whatever one request set (a multipart body, an
// overall time-out, a cancelled or stalled transfer) must not show in the next.
TEST_F(HttpClientTest, ALaterRequestCarriesNothingOverFromAnEarlierOne) {
    server.hostile("hang", "*", Kind::Hang);
    server.hostile("drip", "*", hostileOf(Kind::SlowDrip, 10));  // a whole reply takes about half a second
    std::ofstream(folder.file("pic.jpg"), std::ios::binary) << "jpeg bytes";
    enum class Step { Multipart, UrlEncoded, TotalBound, Dripping, Stalled, Cancelled };
    // Each kind of step follows a different kind, so any setting that leaks from one request would
    // show in the next.
    const Step steps[] = {Step::Multipart, Step::UrlEncoded, Step::Multipart, Step::TotalBound, Step::Dripping,
                          Step::Stalled,   Step::UrlEncoded, Step::Cancelled, Step::UrlEncoded, Step::Multipart};
    int n = 0;
    for (Step step : steps) {
        SCOPED_TRACE(n);
        const std::string act = "step" + std::to_string(n++);
        // A 0.3-second idle limit against a silent server must end in TimedOut.
        if (step == Step::Stalled) {
            auto result = run(request(json{{"ctl", "hang"}}, 0.3));
            ASSERT_TRUE(result);
            EXPECT_EQ(result->errorCode, HttpError::TimedOut) << result->errorText;
            continue;
        }
        if (step == Step::Cancelled) {
            std::size_t before = server.requestCount();
            bool reported = false;
            auto task =
                HttpClient::shared().start(request(json{{"ctl", "hang"}}), [&](const HttpResult&) { reported = true; });
            ASSERT_TRUE(server.waitForRequests(before + 1));
            task->cancel();
            EXPECT_TRUE(runUntil([] { return HttpClient::shared().activeTransferCount() == 0; }));
            RunLoop::main().drainPosted();
            EXPECT_FALSE(reported);
            continue;
        }
        FormRequest r = request(json{{"ctl", step == Step::Dripping ? "drip" : "index"}, {"act", act}});
        if (step == Step::Multipart) r.files = {{"file", folder.file("pic.jpg"), "", ""}};
        // The 0.2-second total bound still lets a fast reply through. The Dripping step comes
        // next, and its reply of about half a second would fail if the bound carried over.
        if (step == Step::TotalBound) r.totalTimeout = 0.2;
        auto result = run(r);
        ASSERT_TRUE(result && result->ok) << (result ? result->errorText : "no report");
        // The reply echoes this step's act, which shows it is not a leftover from an earlier
        // transfer.
        EXPECT_EQ(decodedReply(*result).value("act", ""), act);
        RecordedRequest rec = server.lastRequest();
        EXPECT_EQ(rec.act, act);
        EXPECT_EQ(rec.fields, r.fields);
        if (step == Step::Multipart) {
            EXPECT_EQ(rec.contentType.rfind("multipart/form-data", 0), 0u) << rec.contentType;
            ASSERT_EQ(rec.files.size(), 1u);
            EXPECT_EQ(rec.files[0].content, "jpeg bytes");
        } else {
            EXPECT_EQ(rec.contentType.rfind("application/x-www-form-urlencoded", 0), 0u) << rec.contentType;
            EXPECT_TRUE(rec.files.empty());
        }
    }
}

class HostileRouteTest : public HttpClientTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileRouteTest, EndsInADefinedOutcome) {
    const HostileCase& c = GetParam();
    server.hostile("evil", "*", c.reply);
    auto result = run(request(json{{"ctl", "evil"}, {"act", "x"}}, c.idle));
    ASSERT_TRUE(result) << "no report";
    EXPECT_EQ(result->ok, c.ok) << result->errorText;
    if (c.ok) {
        EXPECT_EQ(result->status, c.status);
        EXPECT_EQ(result->errorCode, HttpError::None);
    } else {
        EXPECT_EQ(result->errorCode, c.errorCode) << result->errorText;
        EXPECT_FALSE(result->errorText.empty());
        // A failed transfer hands back no body, only an error code and a non-empty error text.
        EXPECT_TRUE(result->body.empty());
    }
    switch (c.reply.kind) {
        case Kind::Html500:
            // A 500 still counts as a completed transfer, and its HTML body is kept.
            EXPECT_NE(result->body.find("<html>"), std::string::npos);
            break;
        case Kind::DeeplyNested: {
            auto text = ProtocolCodec::decodeRequestData(result->body, false, "");
            ASSERT_TRUE(text);
            // The deeply nested reply decodes to 200000 characters and is not refused.
            EXPECT_EQ(text->size(), 200000u);
            break;
        }
        case Kind::SlowDrip:
            if (c.ok) {
                EXPECT_EQ(decodedReply(*result)["info"], "unknown request");
            }
            break;
        case Kind::BadBase64:
        case Kind::BadAesPadding:
            // The body cannot be decoded, yet the transfer itself still succeeds with status 200.
            EXPECT_FALSE(ProtocolCodec::decodeRequestData(result->body, false, ""));
            break;
        default:
            break;
    }
}

// The idle limits are set against the drip interval. A drip every 1500 ms against a 1-second limit
// times out, while a drip every 5 ms keeps a 0.5-second limit from firing.
INSTANTIATE_TEST_SUITE_P(
    Routes, HostileRouteTest,
    ::testing::Values(HostileCase{"Hang", hostileOf(Kind::Hang), 1, false, 0, HttpError::TimedOut},
                      HostileCase{"SlowDripSlowerThanTheTimeOut", hostileOf(Kind::SlowDrip, 1500), 1, false, 0,
                                  HttpError::TimedOut},
                      HostileCase{"SlowDripKeepsTheTransferAlive", hostileOf(Kind::SlowDrip, 5), 0.5, true, 200, 0},
                      HostileCase{"Html500", hostileOf(Kind::Html500), 5, true, 500, 0},
                      HostileCase{"Truncated", hostileOf(Kind::Truncated), 5, false, 0, HttpError::PartialBody},
                      HostileCase{"Oversized", hostileOf(Kind::Oversized), 5, false, 0, HttpError::BodyTooLarge},
                      HostileCase{"DeeplyNested", hostileOf(Kind::DeeplyNested), 5, true, 200, 0},
                      HostileCase{"BadBase64", hostileOf(Kind::BadBase64), 5, true, 200, 0},
                      HostileCase{"BadAesPadding", hostileOf(Kind::BadAesPadding), 5, true, 200, 0}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, AnOversizedBodyWithContentLengthIsRefusedToo) {
    HostileReply reply;
    reply.kind = Kind::Oversized;
    // Announcing the length lets the body be refused from its header. The size is set one byte
    // past kMaxBodyBytes.
    reply.announceLength = true;
    reply.oversizedBytes = HttpClient::kMaxBodyBytes + 1;
    server.hostile("big", "*", reply);
    auto result = run(request(json{{"ctl", "big"}}));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->errorCode, HttpError::BodyTooLarge);
}

TEST_F(HttpClientTest, AStoppedServerRefusesTheConnection) {
    server.stop();
    auto result = run(request(json{{"ctl", "index"}}));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->errorCode, HttpError::CouldNotConnect) << result->errorText;
}

TEST_F(HttpClientTest, TheSynchronousVariantBlocksAndPostsNothing) {
    server.reply("init", "", json{{"status", 1}, {"sess_id", "abc"}});
    HttpResult ok = HttpClient::shared().sendSync(request(json{{"ctl", "init"}, {"device_type", "ios"}}));
    ASSERT_TRUE(ok.ok) << ok.errorText;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(decodedReply(ok)["sess_id"], "abc");
    // sendSync reports by its return value, so it leaves nothing on the main loop.
    EXPECT_EQ(RunLoop::main().pendingPostedCount(), 0u);

    server.hostile("init", "", Kind::Hang);
    HttpResult timedOut = HttpClient::shared().sendSync(request(json{{"ctl", "init"}}, 0.5));
    EXPECT_FALSE(timedOut.ok);
    EXPECT_EQ(timedOut.errorCode, HttpError::TimedOut);
    // A synchronous send that timed out leaves no request in flight.
    EXPECT_EQ(HttpClient::shared().inFlightCount(), 0u);
}

TEST_F(HttpClientTest, TheIdleTimeOutOverrideAppliesToLaterRequests) {
    server.hostile("hang", "*", Kind::Hang);
    // The override replaces the request's own 20 seconds, so the hang times out after 0.3 seconds.
    // Setting 0 afterwards puts back the setting the other tests run with.
    HttpClient::shared().setIdleTimeoutForTesting(0.3);
    auto result = run(request(json{{"ctl", "hang"}}, 20));
    HttpClient::shared().setIdleTimeoutForTesting(0);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->errorCode, HttpError::TimedOut);
}

TEST_F(HttpClientTest, ShutdownDropsRunningTransfersWithoutReportsAndTheClientStartsAgain) {
    server.hostile("hang", "*", Kind::Hang);
    bool reported = false;
    auto task = HttpClient::shared().start(request(json{{"ctl", "hang"}}), [&](const HttpResult&) { reported = true; });
    ASSERT_TRUE(server.waitForRequests(1));
    HttpClient::shared().shutdown();
    // Shutdown marks the running task as cancelled, and its report never runs.
    EXPECT_TRUE(task->isCancelled());
    EXPECT_EQ(HttpClient::shared().inFlightCount(), 0u);
    EXPECT_EQ(HttpClient::shared().activeTransferCount(), 0u);
    RunLoop::main().drainPosted();
    EXPECT_FALSE(reported);

    // The next request starts the client again and succeeds.
    auto again = run(request(json{{"ctl", "index"}}));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->ok);
}

TEST_F(HttpClientTest, WaitingSendersNeverHangWhileTheClientShutsDown) {
    // A sender that queues its request while the network thread is ending gets a failure at once.
    for (int round = 0; round < 20; ++round) {
        std::atomic<bool> stop{false};
        // The sender keeps calling sendSync until it is told to stop, so some of its calls overlap
        // the shutdown.
        auto sender = std::async(std::launch::async, [&] {
            while (!stop) HttpClient::shared().sendSync(request(json{{"ctl", "index"}}));
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        HttpClient::shared().shutdown();
        stop = true;
        // In every round the sender has to return within 10 seconds, or a sender was left waiting.
        ASSERT_EQ(sender.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "round " << round;
    }
    EXPECT_EQ(HttpClient::shared().inFlightCount(), 0u);
}

TEST_F(HttpClientTest, ATotalTimeOutBoundsAServerThatKeepsDripping) {
    HostileReply drip = hostileOf(Kind::SlowDrip, 50);
    server.hostile("drip", "*", drip);
    // Drips every 50 ms keep the 1-second idle limit from firing, so only the 0.5-second total
    // bound can end this request.
    FormRequest r = request(json{{"ctl", "drip"}}, 1);
    r.totalTimeout = 0.5;
    HttpResult result = HttpClient::shared().sendSync(r);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, HttpError::TimedOut);
}

// The main loop drives the transfers: a reply that drips slowly holds neither the loop's timers nor the
// other transfers, and work posted from another thread wakes a loop asleep in the network's poll.
TEST_F(HttpClientTest, ASlowReplyHoldsNeitherTimersNorOtherTransfers) {
    // The timer below has to tick on wall time while the slow reply is still dripping.
    RunLoop::main().useRealClock();
    server.hostile("drip", "*", hostileOf(Kind::SlowDrip, 300));
    server.reply("fast", "*", json{{"status", 1}});
    std::optional<HttpResult> slow, fast;
    auto slowTask = HttpClient::shared().start(request(json{{"ctl", "drip"}}), [&](const HttpResult& r) { slow = r; });
    ASSERT_TRUE(server.waitForRequests(1));
    int ticks = 0;
    auto timer = Timer::scheduled(0.01, true, [&](Timer&) { ++ticks; });
    auto fastTask = HttpClient::shared().start(request(json{{"ctl", "fast"}}), [&](const HttpResult& r) { fast = r; });
    // The fast reply and at least three ticks of the 10 ms timer must arrive while the slow reply,
    // which drips every 300 ms, is still unfinished.
    ASSERT_TRUE(runUntil([&] { return fast.has_value() && ticks >= 3; }));
    EXPECT_TRUE(fast->ok) << fast->errorText;
    EXPECT_FALSE(slow.has_value());

    slowTask->cancel();
    timer->invalidate();
    server.hostile("hang", "*", Kind::Hang);
    auto hangTask = HttpClient::shared().start(request(json{{"ctl", "hang"}}), [](const HttpResult&) {});
    ASSERT_TRUE(server.waitForRequests(2));
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The post comes from another thread and has to wake a loop that is waiting in the
        // network's poll.
        RunLoop::main().post([] {});
    });
    // Only the silent transfer is left (20 s of silence allowed): the loop sleeps in the network's poll
    // until the post wakes it.
    const auto before = std::chrono::steady_clock::now();
    // The loop is turned until runOnce reports that it did something. The 10-second check then
    // shows that the post woke it, not a time-out.
    while (!RunLoop::main().runOnce(30)) {}
    poster.join();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

TEST_F(HttpClientTest, AtMostSixConnectionsGoToOneHost) {
    server.hostile("hang", "*", Kind::Hang);
    std::vector<std::shared_ptr<HttpTask>> tasks;
    for (int i = 0; i < 10; ++i)
        tasks.push_back(HttpClient::shared().start(request(json{{"ctl", "hang"}}), [](const HttpResult&) {}));
    ASSERT_TRUE(server.waitForRequests(HttpClient::kMaxHostConnections));
    // The extra driving gives any surplus request a chance to go out, had the per-host limit
    // failed to hold it back.
    for (int i = 0; i < 20; ++i) HttpClient::shared().performForTesting(0.01);
    EXPECT_EQ(server.requestCount(), static_cast<std::size_t>(HttpClient::kMaxHostConnections));
    // A cancelled transfer frees its connection for one that waits.
    tasks[0]->cancel();
    EXPECT_TRUE(server.waitForRequests(HttpClient::kMaxHostConnections + 1));
    // Dropping the handles cancels the hanging requests, so the fixture's teardown finds none in
    // flight.
    tasks.clear();
}

// Two reports queued in one turn: the first one's receiver cancels the second, which then says nothing.
TEST_F(HttpClientTest, AReportCancelledByAnEarlierReportOfTheSameTurnStaysSilent) {
    server.reply("index", "*", json{{"status", 1}});
    // The transfers may end in either order: whichever reports first cancels the other.
    std::shared_ptr<HttpTask> first, second;
    std::vector<std::string> reports;
    // Each receiver cancels the other task, and only one of them may speak.
    first = HttpClient::shared().start(request(json{{"ctl", "index"}}), [&](const HttpResult&) {
        reports.push_back("first");
        second->cancel();
    });
    second = HttpClient::shared().start(request(json{{"ctl", "index"}}), [&](const HttpResult&) {
        reports.push_back("second");
        first->cancel();
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Drives the transfers until both reports are queued, so that both come due in the same drain.
    while (RunLoop::main().pendingPostedCount() < 2 && std::chrono::steady_clock::now() < deadline)
        HttpClient::shared().performForTesting(0.001);
    ASSERT_EQ(RunLoop::main().pendingPostedCount(), 2u);
    RunLoop::main().drainPosted();
    ASSERT_EQ(reports.size(), 1u) << "the cancelled report spoke";
    EXPECT_TRUE((reports.front() == "first" ? second : first)->isCancelled());
}

// The launch request blocks the main thread: a server that keeps dripping within the silence limit must
// still not hold it for ever.
TEST_F(HttpClientTest, ASynchronousSendHasAnOverallBound) {
    server.hostile("drip", "*", hostileOf(Kind::SlowDrip, 100));
    // Drips every 100 ms never break the 1-second idle limit, so only the 0.5-second overall bound
    // for sendSync can end the call.
    HttpClient::shared().setSyncTotalTimeoutForTesting(0.5);
    const auto before = std::chrono::steady_clock::now();
    HttpResult result = HttpClient::shared().sendSync(request(json{{"ctl", "drip"}}, 1));
    HttpClient::shared().setSyncTotalTimeoutForTesting(0);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, HttpError::TimedOut) << result.errorText;
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    // Off the main thread too.
    HttpClient::shared().setSyncTotalTimeoutForTesting(0.5);
    // On a thread other than main, sendSync still has to respect the same overall bound.
    HttpResult offMain = std::async(std::launch::async, [&] {
                             return HttpClient::shared().sendSync(request(json{{"ctl", "drip"}}, 1));
                         }).get();
    HttpClient::shared().setSyncTotalTimeoutForTesting(0);
    EXPECT_EQ(offMain.errorCode, HttpError::TimedOut) << offMain.errorText;
}

// libcurl's own escaping gives nothing for a value past 8 MB: such a field must still arrive whole.
TEST_F(HttpClientTest, ALargeFieldValueArrivesWhole) {
    FormRequest r = request(json{{"ctl", "index"}});
    // A value of 9,000,000 bytes, followed by characters that need escaping and three non-ASCII
    // bytes, puts it past the 8 MB limit of libcurl's own escaping.
    std::string value(9 * 1000 * 1000, 'v');
    value += " +&=\xE7\xA6\x8F";
    r.fields.emplace_back("big", value);
    auto result = run(r);
    ASSERT_TRUE(result && result->ok) << (result ? result->errorText : "no report");
    EXPECT_EQ(server.lastRequest().field("big"), value);
}

}  // namespace
}  // namespace norvi
