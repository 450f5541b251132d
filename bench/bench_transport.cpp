// Round trips of one protocol request to the loopback server: bare libcurl (the floor) and HttpClient
// (network thread, report posted to the main loop).

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <optional>
#include <string>

#include "ProtocolCodec.h"
#include "ProtocolServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "support/RunUntil.h"

namespace {

using namespace norvi;

// One fixed protocol request, base64-encoded before sending in every benchmark, so bare libcurl
// and HttpClient post the same fields.
const std::string kRequestText =
    R"({"act":"","city_id":"1","ctl":"index","email":"","from":"ios","page_type":"app","pwd":"",)"
    R"("ref_uid":"","sess_id":"sample-session-0001","version":"1.0"})";

// Starting on port 0 lets the system pick a free port, which url then reads back.
struct Server {
    Server() {
        server.routes().setDataDir(NORVI_SAMPLE_DATA_DIR);
        server.start(0);
        url = "http://127.0.0.1:" + std::to_string(server.port()) + "/api/index.php";
    }
    ProtocolServer server;
    std::string url;
};

// libcurl write callback: appends each chunk to the string given as user data and returns its full
// size, since returning less makes libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// One easy handle serves every iteration, so libcurl can keep the connection open between round
// trips.
void BM_BareCurlPost(benchmark::State& state) {
    Server s;
    CURL* easy = curl_easy_init();
    std::string form = "requestData=";
    // The base64 text is percent-escaped, since its +, / and = would be misread in a form body;
    // length 0 makes curl measure the string.
    char* escaped = curl_easy_escape(easy, ProtocolCodec::encodeBase64(kRequestText).c_str(), 0);
    form += escaped;
    form += "&r_type=0&i_type=0";
    curl_free(escaped);
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, s.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // POSTFIELDS does not copy the data, so form must outlive every transfer, as this local does.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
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
BENCHMARK(BM_BareCurlPost)->MinTime(0.3)->Unit(benchmark::kMicrosecond);

void BM_HttpClientPost(benchmark::State& state) {
    Server s;
    RunLoop::main().resetForTesting();
    FormRequest request;
    request.url = s.url;
    request.fields = {{"requestData", ProtocolCodec::encodeBase64(kRequestText)}, {"r_type", "0"}, {"i_type", "0"}};
    for (auto _ : state) {
        std::optional<HttpResult> result;
        auto task = HttpClient::shared().start(request, [&](const HttpResult& r) { result = r; });
        // The report is posted to the main loop, so the loop turns until the callback stores a
        // result; a timeout or failed result stops the run.
        if (!runUntil([&] { return result.has_value(); }) || !result->ok) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(result->body.data());
    }
}
BENCHMARK(BM_HttpClientPost)->MinTime(0.3)->Unit(benchmark::kMicrosecond);

void BM_HttpClientSendSync(benchmark::State& state) {
    Server s;
    FormRequest request;
    request.url = s.url;
    request.fields = {{"requestData", ProtocolCodec::encodeBase64(kRequestText)}, {"r_type", "0"}, {"i_type", "0"}};
    for (auto _ : state) {
        // sendSync returns the result with no main loop turn; compared with the benchmark above,
        // it shows what posting the report costs.
        HttpResult result = HttpClient::shared().sendSync(request);
        if (!result.ok) {
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(result.body.data());
    }
}
BENCHMARK(BM_HttpClientSendSync)->MinTime(0.3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
