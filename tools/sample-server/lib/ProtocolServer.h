#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "HostileReply.h"
#include "ProtocolRoutes.h"
#include "RecordedRequest.h"

namespace norvi {

// A loopback HTTP server that speaks the client's protocol: a form POST (URL-encoded or multipart) with the
// fields requestData, r_type and i_type, on any path, and GETs of static pages. It records the requests (the last
// kKeptRequests), decodes requestData with ProtocolCodec, asks its ProtocolRoutes for the reply, encodes it the way the
// request came (AES for r_type "4") and carries out hostile replies on the wire. A thread per connection;
// stop() ends hanging and dripping replies and closes kept-alive connections at once.
class ProtocolServer {
public:
    // requests() keeps the last this many; requestCount() counts them all.
    static constexpr std::size_t kKeptRequests = 200;

    // Serves these routes (a fresh set, on the compiled-in sample data folder, by default).
    explicit ProtocolServer(std::shared_ptr<ProtocolRoutes> routes = std::make_shared<ProtocolRoutes>());
    ~ProtocolServer();  // stops
    ProtocolServer(const ProtocolServer&) = delete;
    ProtocolServer& operator=(const ProtocolServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and serves on threads of its own. False when binding fails.
    bool start(int port = 0);
    // Ends hanging and dripping replies, closes the listener and joins the server's threads.
    void stop();
    bool isRunning() const;
    int port() const;

    ProtocolRoutes& routes();
    // Forgets the handlers and hostile routes (kept for tests that reach the server through TestServer).
    void clearRoutes() { routes().clear(); }
    // The key text of AES requests and replies; may be changed while the server runs.
    void setAesKey(const std::string& keyText);
    // The listening socket's accept backlog as the system reports it; -1 when not running.
    int listenBacklogForTesting() const;

    // The last kKeptRequests requests, oldest first.
    std::vector<RecordedRequest> requests() const;
    // Requests recorded since the start or the last clearRequests().
    std::size_t requestCount() const;
    void clearRequests();
    // Blocks until at least n requests were recorded or the time is up; answers whether they were.
    bool waitForRequests(std::size_t n, double timeoutSeconds) const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace norvi
