/*
 * Runs the protocol over HTTP on loopback. Every POST goes to Impl::serve, which records the form
 * through record, asks the shared ProtocolRoutes for the reply and encodes it with ProtocolCodec
 * under the AES key in force. It then sends the encoded reply or hands it to sendHostile. GETs
 * under /html/ and /wap/ are served from routes->page. Impl owns the state shared by request
 * threads, test code and stop, all under its mutex: the stopping flag with its condition variable,
 * the AES key, and the bounded request log with its counter.
 */
#include "ProtocolServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "ProtocolCodec.h"
#include "TrackedHttpServer.h"

namespace norvi {

using json = nlohmann::json;

// ------------------------------------------------------------------------------------------------------------
// Recording: the form fields as they came, and the request's ctl/act.

namespace {

// '+' becomes a space and each valid %XX becomes its byte; a '%' that is not followed by two hex
// digits is kept as is. Example: "a%2Bb+c" gives "a+b c".
std::string percentDecode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits on '&', skips empty pairs, keeps duplicates in order, and gives a pair without '=' an
// empty value; for example "a=1&&b" gives ("a","1") and ("b","").
std::vector<std::pair<std::string, std::string>> parseUrlEncoded(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t pos = 0;
    while (pos <= body.size()) {
        std::size_t amp = body.find('&', pos);
        if (amp == std::string::npos) amp = body.size();
        std::string pair = body.substr(pos, amp - pos);
        if (!pair.empty()) {
            std::size_t eq = pair.find('=');
            if (eq == std::string::npos)
                fields.emplace_back(percentDecode(pair), "");
            else
                fields.emplace_back(percentDecode(pair.substr(0, eq)), percentDecode(pair.substr(eq + 1)));
        }
        pos = amp + 1;
    }
    return fields;
}

// A ctl/act value as text: texts as they are, numbers in decimal, anything else empty.
std::string routeText(const json& dict, const char* key) {
    // Example: {"ctl":5} gives "5"; a float, bool or object value gives "".
    auto it = dict.find(key);
    if (it == dict.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    if (it->is_number_unsigned()) return std::to_string(it->get<unsigned long long>());
    return "";
}

// NORVI_TRACE=1: each request's ctl/act and its reply go to standard error (never the request itself, which
// carries the user's password).
bool traceOn() {
    // The environment is read once, on first use; later changes to the variable have no effect.
    static const bool on = [] {
        const char* value = std::getenv("NORVI_TRACE");
        return value && std::string(value) == "1";
    }();
    return on;
}

std::string traceLabel(const RecordedRequest& rec) {
    if (!rec.decoded) return "(undecoded)";
    return (rec.ctl.empty() ? std::string("-") : rec.ctl) + "/" + (rec.act.empty() ? std::string("-") : rec.act);
}

const char kHtml500[] =
    "<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title></head>\n"
    "<body><h1>Internal Server Error</h1><p>The server encountered an internal error.</p></body></html>\n";

}  // namespace

// ------------------------------------------------------------------------------------------------------------

struct ProtocolServer::Impl : std::enable_shared_from_this<ProtocolServer::Impl> {
    explicit Impl(std::shared_ptr<ProtocolRoutes> r) : routes(std::move(r)) {}

    const std::shared_ptr<ProtocolRoutes> routes;

    mutable std::mutex mutex;
    std::condition_variable stopCv;
    mutable std::condition_variable recordCv;
    bool stopping = false;
    std::string aesKey;
    // When the deque grows past kKeptRequests, its oldest entry is dropped from the front.
    std::deque<RecordedRequest> records;  // the last kKeptRequests
    // Counts every recorded request, including those that fell off the deque, so waitForRequests
    // can wait for more requests than are kept.
    std::size_t recordCount = 0;          // all since the last clearRequests()

    // A null server means not running; isRunning and stop both test it.
    std::unique_ptr<TrackedHttpServer> server;
    std::thread listenThread;
    // Holds the port actually bound, which differs from the requested one when port 0 is asked; it
    // keeps its value after stop.
    int port = 0;

    void serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader);
    // Reads the form, decodes requestData and records the request; `request` gets its dictionary. Nothing
    // when the body passes TrackedHttpServer::kMaxRequestBody (it is not read further).
    std::optional<RecordedRequest> record(const httplib::Request& req, const httplib::ContentReader& reader,
                                          json& request, std::string& key);
    void sendHostile(const HostileReply& hostile, std::string encoded, const std::string& key, httplib::Response& res);
    // Sleeps up to ms, or less when the server stops; answers whether it is stopping.
    bool waitStop(int ms) {
        std::unique_lock lock(mutex);
        // Returns true at once if stopping is already set.
        return stopCv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
    }
    bool isStopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }
};

std::optional<RecordedRequest> ProtocolServer::Impl::record(const httplib::Request& req,
                                                            const httplib::ContentReader& reader, json& request,
                                                            std::string& key) {
    // The library does not bound bodies read through a content reader: the bound is kept here.
    constexpr std::size_t kMax = TrackedHttpServer::kMaxRequestBody;
    // A declared Content-Length above the limit is refused before any body is read. A non-numeric
    // header parses as 0 and passes this check, but the running count below still applies.
    if (req.has_header("Content-Length") &&
        std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10) > kMax)
        return std::nullopt;
    std::size_t bodyBytes = 0;
    bool tooLarge = false;
    // Returning false from a reader callback tells the library to stop reading; tooLarge records
    // why the read stopped.
    auto take = [&](std::size_t len) {
        bodyBytes += len;
        tooLarge = bodyBytes > kMax;
        return !tooLarge;
    };
    RecordedRequest rec;
    rec.path = req.path;
    rec.remotePort = req.remote_port;
    rec.contentType = req.get_header_value("Content-Type");

    if (req.is_multipart_form_data()) {
        std::vector<httplib::MultipartFormData> parts;
        reader(
            [&](const httplib::MultipartFormData& header) {
                parts.push_back(header);
                return true;
            },
            [&](const char* data, size_t len) {
                if (!take(len)) return false;
                if (!parts.empty()) parts.back().content.append(data, len);
                return true;
            });
        for (auto& part : parts) {
            // A part with a filename is an upload and goes to files together with its size; the
            // other parts are plain form fields.
            if (part.filename.empty())
                rec.fields.emplace_back(part.name, part.content);
            else
                rec.files.push_back(
                    {part.name, part.filename, part.content_type, part.content.size(), std::move(part.content)});
        }
    } else {
        std::string body;
        reader([&](const char* data, size_t len) {
            if (!take(len)) return false;
            body.append(data, len);
            return true;
        });
        rec.fields = parseUrlEncoded(body);
    }
    // Checked after the read so that a partly read body is never recorded.
    if (tooLarge) return std::nullopt;
    // r_type "4" selects AES for both the request and its reply; any other value, or none, means
    // plain Base64.
    rec.rType = rec.field("r_type").value_or("");
    rec.iType = rec.field("i_type").value_or("");

    {
        std::lock_guard lock(mutex);
        // The key is copied once so the request and its reply use the same key even if setAesKey
        // runs meanwhile; the out parameter hands it to serve.
        key = aesKey;
    }
    request = json::object();
    if (auto data = rec.field("requestData")) {
        if (auto text = ProtocolCodec::decodeRequestData(*data, rec.rType == "4", key)) {
            json parsed = json::parse(*text, nullptr, false);
            // Only a JSON object counts as decoded; a valid array or number leaves decoded false
            // and request an empty object.
            if (!parsed.is_discarded() && parsed.is_object()) {
                rec.decoded = true;
                rec.jsonText = *text;
                request = std::move(parsed);
                rec.ctl = routeText(request, "ctl");
                rec.act = routeText(request, "act");
            }
        }
    }
    {
        std::lock_guard lock(mutex);
        // Undecoded requests are recorded too, so their form fields stay visible through
        // requests().
        records.push_back(rec);
        if (records.size() > kKeptRequests) records.pop_front();
        ++recordCount;
    }
    // The notify comes after the lock is released, so woken waiters can take the lock at once.
    recordCv.notify_all();
    return rec;
}

void ProtocolServer::Impl::serve(const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) {
    const auto start = std::chrono::steady_clock::now();
    json request;
    std::string key;
    const std::optional<RecordedRequest> recorded = record(req, reader, request, key);
    if (!recorded) {
        // The connection is closed because the rest of the oversized body was never read.
        res.status = 413;
        res.set_header("Connection", "close");
        res.set_content("the request body is too large\n", "text/plain");
        return;
    }
    const RecordedRequest& rec = *recorded;
    if (traceOn()) std::fprintf(stderr, "sample server: → %s\n", traceLabel(rec).c_str());
    ProtocolRoutes::Reply reply = routes->reply(request, rec);
    // The reply uses this request's r_type and key, so even an undecoded request gets its reply in
    // the encoding it asked for.
    std::optional<std::string> encoded = ProtocolCodec::encodeReplyText(reply.text, rec.rType == "4", key);
    if (!encoded) {
        res.status = 500;
        res.set_content("cannot encode the reply", "text/plain");
        return;
    }
    // The traced size is that of the normal encoded reply, also when a hostile reply sends
    // something else.
    const std::size_t bytes = encoded->size();
    if (reply.hostile)
        sendHostile(*reply.hostile, std::move(*encoded), key, res);
    else
        res.set_content(*encoded, "text/html; charset=utf-8");
    if (traceOn()) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        // An unset status is traced as 200.
        std::fprintf(stderr, "sample server: ← %s: HTTP %d, %zu bytes%s, %lld ms\n", traceLabel(rec).c_str(),
                     res.status > 0 ? res.status : 200, bytes, reply.hostile ? " (hostile)" : "",
                     static_cast<long long>(ms));
    }
}

void ProtocolServer::Impl::sendHostile(const HostileReply& hostile, std::string encoded, const std::string& key,
                                       httplib::Response& res) {
    const char* plain = "text/html; charset=utf-8";
    // Content providers capture this pointer and run after serve returns, so it keeps Impl alive
    // while they write.
    auto self = shared_from_this();
    using Kind = HostileReply::Kind;
    switch (hostile.kind) {
        case Kind::Hang: {
            // Blocks this worker thread until stop sets stopping and notifies; the 503 is set only
            // after that.
            std::unique_lock lock(mutex);
            stopCv.wait(lock, [&] { return stopping; });
            res.status = 503;
            return;
        }
        case Kind::SlowDrip: {
            auto body = std::make_shared<std::string>(std::move(encoded));
            // One byte goes out per call, and the library calls again with the offset advanced by
            // each write; an interval below 1 becomes 1. At the default 1500 ms, a 40-byte reply
            // takes a minute.
            int interval = std::max(hostile.dripIntervalMs, 1);
            res.set_chunked_content_provider(plain, [self, body, interval](size_t offset, httplib::DataSink& sink) {
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                // Returning false once stopping is set aborts the response, so stop need not wait
                // out the whole drip.
                if (self->waitStop(interval)) return false;
                return sink.write(body->data() + offset, 1);
            });
            return;
        }
        case Kind::Html500:
            res.status = 500;
            res.set_content(kHtml500, "text/html; charset=utf-8");
            return;
        case Kind::Truncated: {
            auto body = std::make_shared<std::string>(std::move(encoded));
            // Announces the full length plus 64 but writes only the first half. For example, a
            // 100-byte reply is announced as 164 bytes and 50 are sent; the next call sees offset
            // 50 and returns false.
            std::size_t sent = body->size() / 2;
            res.set_content_provider(body->size() + 64, plain,
                                     [body, sent](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= sent) return false;  // closes the connection
                                         return sink.write(body->data() + offset, sent - offset);
                                     });
            return;
        }
        case Kind::BadBase64:
            // Contains characters outside the Base64 alphabet, so decoding fails at once.
            res.set_content("<<this is %% not base64>>", plain);
            return;
        case Kind::BadAesPadding:
            // Built under this request's key, so it decrypts under the key the server encodes
            // with, and its padding check then fails.
            res.set_content(ProtocolCodec::badPaddingReply(key), plain);
            return;
        case Kind::Oversized: {
            std::size_t total = hostile.oversizedBytes;
            auto write = [self, total](size_t offset, httplib::DataSink& sink) {
                // The 64 KiB chunk is built once and shared by all oversized replies, and the last
                // write is shortened to what remains. At the default 17 MiB that is 272 full
                // chunks.
                static const std::string chunk(64 * 1024, 'A');
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                // Checked before each chunk so stop can cut a large reply short.
                if (self->isStopping()) return false;
                return sink.write(chunk.data(), std::min(chunk.size(), total - offset));
            };
            if (hostile.announceLength)
                res.set_content_provider(total, plain, [write](size_t offset, size_t, httplib::DataSink& sink) {
                    return write(offset, sink);
                });
            else
                res.set_chunked_content_provider(plain, write);
            return;
        }
        case Kind::DeeplyNested:
        case Kind::EncodedText:
            // The routes put the text in place; it goes out encoded as usual.
            res.set_content(encoded, plain);
            return;
    }
}

// ------------------------------------------------------------------------------------------------------------

ProtocolServer::ProtocolServer(std::shared_ptr<ProtocolRoutes> routes)
    : impl_(std::make_shared<Impl>(routes ? std::move(routes) : std::make_shared<ProtocolRoutes>())) {}

ProtocolServer::~ProtocolServer() { stop(); }

bool ProtocolServer::start(int port) {
    // A running server answers true without rebinding and keeps its port.
    if (isRunning()) return true;
    {
        std::lock_guard lock(impl_->mutex);
        // Cleared for a restart: the previous stop left it set, and hostile waits on the new
        // server would otherwise end at once.
        impl_->stopping = false;
    }
    auto server = std::make_unique<TrackedHttpServer>();
    // Impl owns the server that holds this handler, so the raw pointer never outlives the object
    // it points to.
    Impl* impl = impl_.get();
    server->Post(".*", [impl](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& reader) { impl->serve(req, res, reader); });
    std::shared_ptr<ProtocolRoutes> routes = impl_->routes;
    // The page route captures routes by shared pointer and takes none of Impl's locks.
    server->Get(R"(/(html|wap)/.*)", [routes](const httplib::Request& req, httplib::Response& res) {
        auto page = routes->page(req.path);
        if (!page) {
            res.status = 404;
            res.set_content("not found\n", "text/plain; charset=utf-8");
            return;
        }
        res.set_content(page->body, page->contentType);
    });
    // A result of 0 or less is a failed bind: the new server is dropped, nothing is stored and
    // start answers false.
    int bound = server->bindLoopback(port);
    if (bound <= 0) return false;
    impl_->port = bound;
    impl_->server = std::move(server);
    httplib::Server* raw = impl_->server.get();
    // ended lets the wait below finish even when the listen loop returns at once, so start cannot
    // spin forever.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    impl_->listenThread = std::thread([raw, ended] {
        raw->listen_after_bind();
        *ended = true;
    });
    // A stop() before the loop runs would be lost, so wait until it does.
    while (!raw->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::microseconds(200));
    return true;
}

void ProtocolServer::stop() {
    // Returns at once when no server runs, so a second stop, including the destructor's, does
    // nothing.
    if (!impl_->server) return;
    {
        std::lock_guard lock(impl_->mutex);
        // The flag is set and notified before the server is stopped, so requests blocked in Hang,
        // SlowDrip or Oversized replies end and their worker threads come free.
        impl_->stopping = true;
    }
    impl_->stopCv.notify_all();
    impl_->server->stop();
    impl_->server->shutdownConnections();
    // The listen thread is joined before the server is destroyed, since that thread is still
    // inside the server's listen loop.
    if (impl_->listenThread.joinable()) impl_->listenThread.join();
    // Resetting the server makes isRunning false; port keeps its last value.
    impl_->server.reset();
}

int ProtocolServer::listenBacklogForTesting() const {
    // Answers -1 when no server runs.
    return impl_->server ? impl_->server->listenBacklogForTesting() : -1;
}

bool ProtocolServer::isRunning() const { return impl_->server != nullptr; }

int ProtocolServer::port() const { return impl_->port; }

ProtocolRoutes& ProtocolServer::routes() { return *impl_->routes; }

void ProtocolServer::setAesKey(const std::string& keyText) {
    std::lock_guard lock(impl_->mutex);
    impl_->aesKey = keyText;
}

std::vector<RecordedRequest> ProtocolServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    // Copies the kept requests, oldest first.
    return {impl_->records.begin(), impl_->records.end()};
}

std::size_t ProtocolServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->recordCount;
}

void ProtocolServer::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->records.clear();
    // The count is reset too, so a following waitForRequests(n) counts from zero.
    impl_->recordCount = 0;
}

bool ProtocolServer::waitForRequests(std::size_t n, double timeoutSeconds) const {
    std::unique_lock lock(impl_->mutex);
    // n counts all requests since the last clearRequests, not only the kept ones; the call answers
    // true as soon as that many have arrived and false at the timeout.
    return impl_->recordCv.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                    [&] { return impl_->recordCount >= n; });
}

}  // namespace norvi
