#pragma once

#include <httplib.h>

#include <cstddef>
#include <memory>

namespace norvi {

struct SocketSet;

// cpp-httplib's server set up through its public interface only: a thread per connection (no pool to fill
// up with idle kept-alive connections and hanging replies), TCP_NODELAY, a bounded request body and a
// listen backlog large enough for a burst of picture downloads. shutdownConnections() shuts every open
// connection down, so that stopping takes no longer than the handlers still running (the library's own
// loop would wait out its keep-alive time on each idle connection).
class TrackedHttpServer : public httplib::Server {
public:
    static constexpr int kListenBacklog = 128;
    static constexpr std::size_t kMaxRequestBody = 32u * 1024 * 1024;

    TrackedHttpServer();
    ~TrackedHttpServer() override;
    // Binds like bind_to_port / bind_to_any_port (port 0), then widens the listen backlog. The port, or -1.
    int bindLoopback(int port);
    // Stops accepting and shuts every open connection down; call stop() after it.
    void shutdownConnections();
    // The listening socket's accept backlog, as the system reports it (-1 when unknown).
    int listenBacklogForTesting() const;

private:
    std::shared_ptr<SocketSet> sockets_;
};

}  // namespace norvi
