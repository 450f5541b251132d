/*
 * Wraps a ProtocolServer for one test. The constructor clears the data folder, listens on a port
 * the system picks, and keeps that port for domain() and url(). Registering a reply goes straight
 * to the server's routes, as a fixed JSON, a parsed fixture file, a custom handler or a hostile
 * reply. Request queries copy the recorded list, and waitForRequests also drives the client's
 * transfers when called on the main thread.
 */
#include "support/TestServer.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"

namespace norvi {

TestServer::TestServer() {
    // With an empty data folder, only the registered routes answer.
    server_.routes().setDataDir("");
    // Port 0 lets the system choose. A failure is recorded as a test failure, but construction
    // continues and port_ takes whatever server_.port() reports.
    if (!server_.start(0)) ADD_FAILURE() << "the test server could not listen on 127.0.0.1";
    port_ = server_.port();
}

TestServer::~TestServer() { server_.stop(); }

std::string TestServer::domain() const { return "127.0.0.1:" + std::to_string(port_); }

std::string TestServer::url() const { return "http://" + domain() + "/" + api(); }

void TestServer::reply(const std::string& ctl, const std::string& act, const nlohmann::json& reply) {
    // The reply is copied into the handler, so the caller's json may go away; the request itself
    // is ignored.
    server_.routes().on(ctl, act, [reply](const nlohmann::json&, const RecordedRequest&) { return reply; });
}

void TestServer::replyWithFixture(const std::string& ctl, const std::string& act, const std::string& fixture) {
    std::ifstream in(std::string(NORVI_TEST_FIXTURES) + "/" + fixture, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The non-throwing parse turns bad text into a discarded value instead of an exception.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    // A missing file is caught here too: the stream fails, the text stays empty, and parsing ""
    // gives a discarded value.
    if (!in || parsed.is_discarded()) {
        ADD_FAILURE() << "fixture " << fixture << " is missing or not JSON";
        return;
    }
    reply(ctl, act, parsed);
}

void TestServer::on(const std::string& ctl, const std::string& act, ProtocolRoutes::Handler handler) {
    server_.routes().on(ctl, act, std::move(handler));
}

void TestServer::hostile(const std::string& ctl, const std::string& act, HostileReply::Kind kind) {
    HostileReply r;
    r.kind = kind;
    server_.routes().setHostile(ctl, act, r);
}

void TestServer::hostile(const std::string& ctl, const std::string& act, HostileReply reply) {
    server_.routes().setHostile(ctl, act, std::move(reply));
}

void TestServer::setAesKey(const std::string& keyText) { server_.setAesKey(keyText); }

void TestServer::setDataDir(const std::string& dir) { server_.routes().setDataDir(dir); }

std::size_t TestServer::requestCount() const { return server_.requestCount(); }

std::vector<RecordedRequest> TestServer::requests() const { return server_.requests(); }

RecordedRequest TestServer::request(std::size_t i) const {
    auto all = server_.requests();
    // Each call copies the whole list; an index past the end gives a default record instead of
    // throwing.
    return i < all.size() ? all[i] : RecordedRequest{};
}

RecordedRequest TestServer::lastRequest() const {
    auto all = server_.requests();
    return all.empty() ? RecordedRequest{} : all.back();
}

bool TestServer::waitForRequests(std::size_t n, double timeoutSeconds) const {
    // Off the main thread, the server's own blocking wait is enough.
    if (!RunLoop::main().isMainThread()) return server_.waitForRequests(n, timeoutSeconds);
    // The main loop drives the client's transfers: keep them moving while waiting (their reports stay queued).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // A timeout of 0 only checks the count; between checks the client performs its transfers
    // (0.005 s), and their reports stay queued for the main loop.
    while (!server_.waitForRequests(n, 0)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        HttpClient::shared().performForTesting(0.005);
    }
    return true;
}

void TestServer::clearRequests() { server_.clearRequests(); }

void TestServer::stop() { server_.stop(); }

}  // namespace norvi
