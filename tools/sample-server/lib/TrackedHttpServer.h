#pragma once

#include <httplib.h>

#include <memory>

namespace norvi {

struct SocketSet;

// cpp-httplib's server with a thread per connection and every open connection tracked, so that stopping
// takes no longer than the handlers still running: the library's own connection loop waits out its
// keep-alive time before a stopping server can join its workers, and its pool fills up with idle kept-alive
// connections and hanging replies. Requests still go through the library's request processing.
class TrackedHttpServer : public httplib::Server {
public:
    TrackedHttpServer();
    ~TrackedHttpServer() override;
    // Stops accepting and shuts every open connection down; call stop() after it.
    void shutdownConnections();

private:
    bool process_and_close_socket(socket_t sock) override;

    std::shared_ptr<SocketSet> sockets_;
};

}  // namespace norvi
