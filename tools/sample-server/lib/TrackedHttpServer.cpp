#include "TrackedHttpServer.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace norvi {

namespace {

constexpr time_t kTrackedTimeoutSeconds = 5;
constexpr std::size_t kKeepAliveMaxRequests = 100000;

int localPortOf(int sock) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return -1;
    if (addr.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
    if (addr.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    return -1;
}

// A thread per connection: nothing to start before the first connection comes.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        reapLocked();
        auto done = std::make_shared<std::atomic<bool>>(false);
        threads_.push_back({std::thread([fn = std::move(fn), done] {
                                fn();
                                *done = true;
                            }),
                            done});
    }
    void shutdown() override {
        std::list<Entry> all;
        {
            std::lock_guard lock(mutex_);
            all.swap(threads_);
        }
        for (auto& e : all) e.thread.join();
    }

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void reapLocked() {
        for (auto it = threads_.begin(); it != threads_.end();) {
            if (*it->done) {
                it->thread.join();
                it = threads_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::mutex mutex_;
    std::list<Entry> threads_;
};

}  // namespace

// The listening socket, as the library's socket-options hook shows it.
struct SocketSet {
    std::atomic<int> listener{-1};
    std::atomic<int> port{0};
};

TrackedHttpServer::TrackedHttpServer() : sockets_(std::make_shared<SocketSet>()) {
    new_task_queue = [] { return new ThreadPerConnection(); };
    // Headers and body go out in separate writes; without this, Nagle and the peer's delayed ACK hold the
    // body back for tens of milliseconds.
    set_tcp_nodelay(true);
    set_keep_alive_max_count(kKeepAliveMaxRequests);
    set_keep_alive_timeout(kTrackedTimeoutSeconds);
    set_read_timeout(kTrackedTimeoutSeconds);
    set_write_timeout(kTrackedTimeoutSeconds);
    // Larger bodies are answered 413 before they are read.
    set_payload_max_length(kMaxRequestBody);
    std::shared_ptr<SocketSet> sockets = sockets_;
    set_socket_options([sockets](socket_t sock) {
        int one = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockets->listener = sock;
    });
}

TrackedHttpServer::~TrackedHttpServer() = default;

int TrackedHttpServer::bindLoopback(int port) {
    int bound = port == 0 ? bind_to_any_port("127.0.0.1") : (bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return -1;
    // The library listens with a backlog of 5; listening again on the same socket widens it.
    int listener = sockets_->listener;
    if (listener >= 0) ::listen(listener, kListenBacklog);
    sockets_->port = bound;
    return bound;
}

void TrackedHttpServer::shutdownConnections() {
    // Every accepted connection of this server has the server's port as its local port; the client's own
    // sockets in this process have it as their remote port only.
    // The listener may be closed already (stop() first): the port was kept at binding.
    int port = sockets_->port;
    if (port <= 0) return;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == ::dirfd(dir)) continue;
        int type = 0;
        socklen_t len = sizeof type;
        if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_TYPE, &type, &len) != 0 || type != SOCK_STREAM) continue;
        if (localPortOf(static_cast<int>(fd)) == port) ::shutdown(static_cast<int>(fd), SHUT_RDWR);
    }
    ::closedir(dir);
}

int TrackedHttpServer::listenBacklogForTesting() const {
    int listener = sockets_->listener;
    if (listener < 0) return -1;
    tcp_info info{};
    socklen_t len = sizeof info;
    // For a listening socket the system reports its accept backlog in this field.
    if (::getsockopt(listener, IPPROTO_TCP, TCP_INFO, &info, &len) != 0) return -1;
    return static_cast<int>(info.tcpi_sacked);
}

}  // namespace norvi
