#include "TrackedHttpServer.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>
#include <set>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace norvi {

namespace {

constexpr int kReadTimeoutMs = 5000;
constexpr int kWriteTimeoutMs = 5000;
constexpr int kKeepAliveMs = 5000;
constexpr int kKeepAliveMaxRequests = 100000;

bool waitSocket(int sock, short events, int timeoutMs) {
    pollfd p{sock, events, 0};
    int r;
    do {
        r = ::poll(&p, 1, timeoutMs);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

void addressOf(int sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    int rc = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len)
                  : ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    if (rc != 0) return;
    char text[INET6_ADDRSTRLEN] = {0};
    if (addr.ss_family == AF_INET) {
        auto* in = reinterpret_cast<sockaddr_in*>(&addr);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&addr);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        port = ntohs(in6->sin6_port);
    }
    ip = text;
}

class ConnectionStream : public httplib::Stream {
public:
    explicit ConnectionStream(int sock) : sock_(sock) {}

    bool hasBuffered() const { return pos_ < len_; }

    bool is_readable() const override { return hasBuffered() || waitSocket(sock_, POLLIN, kReadTimeoutMs); }
    bool is_writable() const override {
        if (!waitSocket(sock_, POLLOUT, kWriteTimeoutMs)) return false;
        // Still connected: nothing to read, or something to read that is not the end of the stream.
        if (!waitSocket(sock_, POLLIN, 0)) return true;
        char c;
        return ::recv(sock_, &c, 1, MSG_PEEK) > 0;
    }
    ssize_t read(char* ptr, size_t size) override {
        if (!hasBuffered()) {
            if (!waitSocket(sock_, POLLIN, kReadTimeoutMs)) return -1;
            ssize_t n;
            do {
                n = ::recv(sock_, buf_, sizeof buf_, 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            pos_ = 0;
            len_ = static_cast<std::size_t>(n);
        }
        std::size_t n = std::min(size, len_ - pos_);
        std::memcpy(ptr, buf_ + pos_, n);
        pos_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!waitSocket(sock_, POLLOUT, kWriteTimeoutMs)) return -1;
        ssize_t n;
        do {
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    int sock_;
    char buf_[16 * 1024];
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
};

}  // namespace

// Open sockets of one server, so that stopping can shut them down.
struct SocketSet {
    std::mutex mutex;
    std::set<int> open;
    bool stopping = false;

    bool add(int sock) {
        std::lock_guard lock(mutex);
        if (stopping) return false;
        open.insert(sock);
        return true;
    }
    void remove(int sock) {
        std::lock_guard lock(mutex);
        open.erase(sock);
    }
    void shutdownAll() {
        std::lock_guard lock(mutex);
        stopping = true;
        for (int sock : open) ::shutdown(sock, SHUT_RDWR);
    }
};

namespace {

// A thread per connection: no pool to fill up with idle kept-alive connections or hanging replies, and
// nothing to start before the first connection comes.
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

TrackedHttpServer::TrackedHttpServer() : sockets_(std::make_shared<SocketSet>()) {
    new_task_queue = [] { return new ThreadPerConnection(); };
}

TrackedHttpServer::~TrackedHttpServer() = default;

void TrackedHttpServer::shutdownConnections() { sockets_->shutdownAll(); }

bool TrackedHttpServer::process_and_close_socket(socket_t sock) {
    bool ok = false;
    if (sockets_->add(sock)) {
        // Headers and body go out in separate writes; without this, Nagle and the peer's delayed ACK
        // hold the body back for tens of milliseconds.
        int one = 1;
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ConnectionStream stream(sock);
        for (int left = kKeepAliveMaxRequests; left > 0; --left) {
            if (!stream.hasBuffered() && !waitSocket(sock, POLLIN, kKeepAliveMs)) break;
            bool closed = false;
            ok = process_request(stream, left == 1, closed, nullptr);
            if (!ok || closed) break;
        }
        sockets_->remove(sock);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace norvi
