/*
 * Serves test pictures from an in-memory table by path on a loopback port chosen by the system.
 * serve() and fail() fill the table, hold() makes requests for a path wait inside the handler
 * until release() or stop(), and hits() counts the requests for each path, including held and
 * unknown ones. All state sits in Impl behind one mutex, because the handler runs on the server's
 * threads while tests call in from their own. solidPng and halfTransparentPng build the PNG bytes
 * to serve.
 */
#include "support/PictureServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "TrackedHttpServer.h"
#include "platform/graphics/Image.h"

namespace norvi {

struct PictureServer::Impl {
    struct Entry {
        std::vector<std::uint8_t> bytes;
        std::string contentType;
        // An entry from serve() has status 200; one from fail() has the status it was given.
        int status = 200;
    };
    mutable std::mutex mutex;
    std::condition_variable cv;
    std::map<std::string, Entry> entries;
    // Paths whose requests wait in the handler until release() or stop().
    std::set<std::string> held;
    std::map<std::string, std::size_t> hits;
    bool stopping = false;
    TrackedHttpServer server;
    std::thread thread;
    int port = 0;
};

PictureServer::PictureServer(bool keepConnections) : impl_(std::make_shared<Impl>()) {
    // The handler and the listening thread use the bare pointer: they end (stop() joins) before impl_ goes,
    // and a shared pointer inside impl's own server would keep impl alive for ever.
    Impl* impl = impl_.get();
    // stop() shuts every open connection down, kept or idle, so it waits for no keep-alive time.
    if (!keepConnections) impl->server.set_keep_alive_max_count(1);
    impl->server.Get(".*", [impl](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(impl->mutex);
        // The hit is counted before the wait, so a held request already shows in hits() while it
        // waits.
        impl->hits[req.path]++;
        // The wait gives up the mutex, so serve(), release() and hits() can run while a request is
        // held.
        impl->cv.wait(lock, [&] { return impl->stopping || !impl->held.count(req.path); });
        // stop() wakes held requests, and they answer 503 instead of the picture.
        if (impl->stopping) {
            res.status = 503;
            return;
        }
        auto it = impl->entries.find(req.path);
        // A path that was never served or failed gets 404 with a plain "not found" body.
        if (it == impl->entries.end()) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        res.status = it->second.status;
        res.set_content(std::string(it->second.bytes.begin(), it->second.bytes.end()), it->second.contentType);
    });
    // Port 0 lets the system pick a free port; url() builds addresses from the one returned.
    impl->port = impl->server.bindLoopback(0);
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PictureServer::~PictureServer() { stop(); }

std::string PictureServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

void PictureServer::serve(const std::string& path, std::vector<std::uint8_t> bytes, const std::string& contentType) {
    std::lock_guard lock(impl_->mutex);
    // Serving a path again replaces its earlier entry, a failure included.
    impl_->entries[path] = {std::move(bytes), contentType, 200};
}

void PictureServer::fail(const std::string& path, int status) {
    std::lock_guard lock(impl_->mutex);
    std::string text = "error";
    impl_->entries[path] = {std::vector<std::uint8_t>(text.begin(), text.end()), "text/plain", status};
}

void PictureServer::hold(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->held.insert(path);
}

void PictureServer::release(const std::string& path) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->held.erase(path);
    }
    // Notified after the lock is released, so a woken handler can take the mutex at once.
    impl_->cv.notify_all();
}

std::size_t PictureServer::hits(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->hits.find(path);
    return it == impl_->hits.end() ? 0 : it->second;
}

// The stopping flag makes a second call, such as the destructor's after an explicit stop(), return
// at once. Held handlers are woken before the server stops, so they answer 503 and the join below
// does not wait on them.
void PictureServer::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopping) return;
        impl_->stopping = true;
    }
    impl_->cv.notify_all();
    impl_->server.stop();
    impl_->server.shutdownConnections();
    if (impl_->thread.joinable()) impl_->thread.join();
}

std::vector<std::uint8_t> solidPng(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // Four bytes for each pixel, in red, green, blue, alpha order; every pixel gets the same
    // colour.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return Image::withPixels(w, h, std::move(px))->pngData();
}

std::vector<std::uint8_t> halfTransparentPng(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            // The left half, x < w / 2, is fully transparent with zeroed colour; for w = 5,
            // columns 0 and 1 are clear and 2 to 4 opaque.
            bool clear = x < w / 2;
            px[i] = clear ? 0 : r;
            px[i + 1] = clear ? 0 : g;
            px[i + 2] = clear ? 0 : b;
            px[i + 3] = clear ? 0 : 255;
        }
    return Image::withPixels(w, h, std::move(px))->pngData();
}

}  // namespace norvi
