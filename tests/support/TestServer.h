#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ProtocolServer.h"

namespace norvi {

// The protocol server on 127.0.0.1 and a free port, for one test: started in the constructor, stopped in
// the destructor. A thin layer over ProtocolServer and its ProtocolRoutes, the same ones the sample server
// and the norvi app run. No data folder by default: only what a test registers answers, the rest gets
// {"status":0,"info":"unknown request"}.
class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    // The pieces the client's settings take ("http://" + domain + "/" + api); any path is accepted.
    std::string domain() const;  // "127.0.0.1:PORT"
    std::string api() const { return "api/index.php"; }
    std::string url() const;  // "http://127.0.0.1:PORT/api/index.php"

    // Answers requests with this ctl and act (act "*": any act) with the reply.
    void reply(const std::string& ctl, const std::string& act, const nlohmann::json& reply);
    // The same with a JSON file under tests/fixtures (a path relative to it).
    void replyWithFixture(const std::string& ctl, const std::string& act, const std::string& fixture);
    void on(const std::string& ctl, const std::string& act, ProtocolRoutes::Handler handler);
    void hostile(const std::string& ctl, const std::string& act, HostileReply::Kind kind);
    void hostile(const std::string& ctl, const std::string& act, HostileReply reply);
    void setAesKey(const std::string& keyText);
    void setDataDir(const std::string& dir);

    std::size_t requestCount() const;
    std::vector<RecordedRequest> requests() const;
    // The i-th recorded request (from 0); an empty record when there is none.
    RecordedRequest request(std::size_t i) const;
    RecordedRequest lastRequest() const;
    // Blocks this thread (the main loop runs no posted work or timers; on the main thread the client's
    // transfers move on) until n requests came, up to timeoutSeconds.
    bool waitForRequests(std::size_t n, double timeoutSeconds = 5.0) const;
    void clearRequests();

    // Stops serving now (later connections are refused); the destructor does it otherwise.
    void stop();
    ProtocolServer& server() { return server_; }
    ProtocolRoutes& routes() { return server_.routes(); }

private:
    ProtocolServer server_;
    int port_ = 0;
};

}  // namespace norvi
