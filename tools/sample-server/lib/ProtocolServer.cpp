#include "ProtocolServer.h"

#include <openssl/evp.h>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <mutex>
#include <sstream>
#include <set>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace norvi {

using json = nlohmann::json;

// ------------------------------------------------------------------------------------------------------------
// The server's own codec. Written apart from the client's on purpose.

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The key rule of the client: the key text's bytes up to a first zero byte, in a zeroed buffer; the first
// 16 bytes are the AES-128 key.
void keyFromText(const std::string& keyText, unsigned char key[16]) {
    std::memset(key, 0, 16);
    for (std::size_t i = 0; i < keyText.size() && i < 16; ++i) {
        if (keyText[i] == '\0') break;
        key[i] = static_cast<unsigned char>(keyText[i]);
    }
}

std::optional<std::string> aesEcb(const std::string& input, const std::string& keyText, bool encrypt,
                                  bool padding = true) {
    unsigned char key[16];
    keyFromText(keyText, key);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return std::nullopt;
    std::string out(input.size() + 32, '\0');
    int len1 = 0, len2 = 0;
    bool ok = EVP_CipherInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) == 1 &&
              EVP_CIPHER_CTX_set_padding(ctx, padding ? 1 : 0) == 1 &&
              EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len1,
                               reinterpret_cast<const unsigned char*>(input.data()),
                               static_cast<int>(input.size())) == 1 &&
              EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + len1, &len2) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    out.resize(static_cast<std::size_t>(len1 + len2));
    return out;
}

// Valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isUtf8(const std::string& s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        unsigned cp;
        if (c < 0x80) { ++i; continue; }
        if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
        else return false;
        if (i + extra >= n) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string percentDecode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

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
    auto it = dict.find(key);
    if (it == dict.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    if (it->is_number_unsigned()) return std::to_string(it->get<unsigned long long>());
    return "";
}

// Only plain names reach the file system: no separators, no dots, nothing outside [A-Za-z0-9_-].
bool isSafeName(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
    return true;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The static pages of the sample data's "html" folder: "/html/REST" is "<data>/html/REST" and "/wap/REST"
// is "<data>/html/wap/REST". A city's page that the data lacks falls back to "<data>/html/default/REST"
// (the part after the city id). Paths with "." or ".." segments, empty segments or anything that resolves
// outside the folder are refused.
std::optional<std::string> staticPagePath(const std::string& dataDir, const std::string& urlPath) {
    namespace fs = std::filesystem;
    if (dataDir.empty() || urlPath.size() > 512) return std::nullopt;
    std::vector<std::string> segments;
    std::size_t start = 1;
    while (start <= urlPath.size()) {
        const auto end = std::min(urlPath.find('/', start), urlPath.size());
        segments.push_back(urlPath.substr(start, end - start));
        start = end + 1;
    }
    if (segments.size() < 2 || (segments[0] != "html" && segments[0] != "wap")) return std::nullopt;
    for (const auto& seg : segments) {
        if (seg.empty() || seg == "." || seg == "..") return std::nullopt;
        for (unsigned char c : seg)
            if (c < 0x20 || c == '\\') return std::nullopt;
    }
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(dataDir) / "html", ec);
    if (ec) return std::nullopt;
    auto inside = [&](const fs::path& candidate) -> std::optional<std::string> {
        std::error_code e;
        const fs::path real = fs::weakly_canonical(candidate, e);
        if (e || !fs::is_regular_file(real, e)) return std::nullopt;
        const auto rel = real.lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") return std::nullopt;
        return real.string();
    };
    fs::path wanted = root;
    for (std::size_t i = segments[0] == "html" ? 1 : 0; i < segments.size(); ++i) wanted /= segments[i];
    if (auto found = inside(wanted)) return found;
    const bool cityPage = segments[0] == "html" && segments.size() > 2 &&
                          std::all_of(segments[1].begin(), segments[1].end(), [](unsigned char c) { return std::isdigit(c); });
    if (!cityPage) return std::nullopt;
    fs::path fallback = root / "default";
    for (std::size_t i = 2; i < segments.size(); ++i) fallback /= segments[i];
    return inside(fallback);
}

const char* contentTypeOf(const std::string& path) {
    auto ends = [&](const char* ext) {
        const std::size_t n = std::strlen(ext);
        return path.size() >= n && path.compare(path.size() - n, n, ext) == 0;
    };
    if (ends(".html") || ends(".htm")) return "text/html; charset=utf-8";
    if (ends(".css")) return "text/css; charset=utf-8";
    if (ends(".js")) return "application/javascript; charset=utf-8";
    if (ends(".png")) return "image/png";
    if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

const char kHtml500[] =
    "<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title></head>\n"
    "<body><h1>Internal Server Error</h1><p>The server encountered an internal error.</p></body></html>\n";

}  // namespace

std::string ProtocolServer::encodeBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (; i + 3 <= bytes.size(); i += 3) {
        unsigned v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        unsigned v = p[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        unsigned v = (p[i] << 16) | (p[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

// Strict: the standard alphabet, padding required, line breaks skipped, anything else refused. Spaces are
// refused too, so a '+' that reached the server unescaped (and became a space) shows as a failed decode.
std::optional<std::string> ProtocolServer::decodeBase64(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') clean += c;
    if (clean.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(clean.size() / 4 * 3);
    for (std::size_t i = 0; i < clean.size(); i += 4) {
        bool last = i + 4 == clean.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            unsigned char c = static_cast<unsigned char>(clean[i + k]);
            if (c == '=') {
                if (!last || k < 2) return std::nullopt;
                v[k] = 0;
                ++pad;
            } else {
                if (pad) return std::nullopt;  // data after padding
                v[k] = sextet(c);
                if (v[k] < 0) return std::nullopt;
            }
        }
        unsigned bits = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out += static_cast<char>((bits >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((bits >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(bits & 0xFF);
    }
    return out;
}

std::optional<std::string> ProtocolServer::decodeRequestData(const std::string& requestData, bool aes,
                                                             const std::string& keyText) {
    auto bytes = decodeBase64(requestData);
    if (!bytes) return std::nullopt;
    if (aes) {
        if (bytes->empty() || bytes->size() % 16 != 0) return std::nullopt;
        bytes = aesEcb(*bytes, keyText, false);
        if (!bytes) return std::nullopt;
    }
    if (!isUtf8(*bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> ProtocolServer::encodeReplyText(const std::string& text, bool aes,
                                                           const std::string& keyText) {
    if (!aes) return encodeBase64(text);
    auto cipher = aesEcb(text, keyText, true);
    if (!cipher) return std::nullopt;
    return encodeBase64(*cipher);
}

json RecordedRequest::dict() const {
    if (!decoded) return json::object();
    json parsed = json::parse(jsonText, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return json::object();
    return parsed;
}

std::optional<std::string> RecordedRequest::field(const std::string& name) const {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return std::nullopt;
}

// ------------------------------------------------------------------------------------------------------------
// Connections. The library's own connection loop waits out its keep-alive time before a stopping server can
// join its workers; this one tracks every open socket so stop() can shut them down at once, and otherwise
// serves requests through the library's request processing.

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

class TrackedServer : public httplib::Server {
public:
    explicit TrackedServer(std::shared_ptr<SocketSet> sockets) : sockets_(std::move(sockets)) {}

private:
    bool process_and_close_socket(socket_t sock) override {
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

    std::shared_ptr<SocketSet> sockets_;
};

}  // namespace

// ------------------------------------------------------------------------------------------------------------

struct ProtocolServer::Impl : std::enable_shared_from_this<ProtocolServer::Impl> {
    mutable std::mutex mutex;
    std::condition_variable stopCv;
    mutable std::condition_variable recordCv;
    bool stopping = false;

    std::string dataDir = NORVI_SAMPLE_DATA_DIR;
    std::string aesKey;
    std::map<std::pair<std::string, std::string>, Handler> handlers;
    std::map<std::pair<std::string, std::string>, HostileReply> hostiles;
    std::vector<RecordedRequest> records;

    std::unique_ptr<httplib::Server> server;
    std::shared_ptr<SocketSet> sockets;
    std::thread listenThread;
    int port = 0;

    void serve(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader);
    json replyFor(const json& request, const RecordedRequest& recorded, std::optional<HostileReply>& hostile);
    // Sleeps up to ms, or less when the server stops; answers whether it is stopping.
    bool waitStop(int ms) {
        std::unique_lock lock(mutex);
        return stopCv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
    }
};

template <typename Map>
static auto findRoute(Map& map, const std::string& ctl, const std::string& act) {
    auto it = map.find({ctl, act});
    if (it == map.end()) it = map.find({ctl, "*"});
    return it;
}

json ProtocolServer::Impl::replyFor(const json& request, const RecordedRequest& recorded,
                                    std::optional<HostileReply>& hostile) {
    Handler handler;
    std::string dir;
    {
        std::lock_guard lock(mutex);
        auto h = findRoute(hostiles, recorded.ctl, recorded.act);
        if (h != hostiles.end()) hostile = h->second;
        auto it = findRoute(handlers, recorded.ctl, recorded.act);
        if (it != handlers.end()) handler = it->second;
        dir = dataDir;
    }
    if (!recorded.decoded) return json{{"status", 0}, {"info", "bad request"}};
    if (handler) {
        try {
            return handler(request, recorded);
        } catch (...) {
            return json{{"status", 0}, {"info", "handler failed"}};
        }
    }
    // A request without a ctl goes to the server's default controller, "index".
    const std::string ctl = recorded.ctl.empty() && !recorded.act.empty() ? std::string("index") : recorded.ctl;
    if (!dir.empty() && isSafeName(ctl) && (recorded.act.empty() || isSafeName(recorded.act))) {
        std::vector<std::string> names;
        if (!recorded.act.empty()) names.push_back(ctl + "_" + recorded.act + ".json");
        names.push_back(ctl + ".json");
        for (const auto& name : names) {
            auto text = readFile(dir + "/" + name);
            if (!text) continue;
            json parsed = json::parse(*text, nullptr, false);
            if (parsed.is_discarded()) return json{{"status", 0}, {"info", "bad fixture"}};
            return parsed;
        }
    }
    return json{{"status", 0}, {"info", "unknown"}};
}

void ProtocolServer::Impl::serve(const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) {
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
                if (!parts.empty()) parts.back().content.append(data, len);
                return true;
            });
        for (auto& part : parts) {
            if (part.filename.empty())
                rec.fields.emplace_back(part.name, part.content);
            else
                rec.files.push_back({part.name, part.filename, part.content_type, part.content.size(),
                                     std::move(part.content)});
        }
    } else {
        std::string body;
        reader([&](const char* data, size_t len) {
            body.append(data, len);
            return true;
        });
        rec.fields = parseUrlEncoded(body);
    }
    rec.rType = rec.field("r_type").value_or("");
    rec.iType = rec.field("i_type").value_or("");
    const bool aes = rec.rType == "4";

    std::string key;
    {
        std::lock_guard lock(mutex);
        key = aesKey;
    }
    json request = json::object();
    if (auto data = rec.field("requestData")) {
        if (auto text = ProtocolServer::decodeRequestData(*data, aes, key)) {
            json parsed = json::parse(*text, nullptr, false);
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
        records.push_back(rec);
    }
    recordCv.notify_all();

    std::optional<HostileReply> hostile;
    json reply = replyFor(request, rec, hostile);
    if (reply.is_object()) {
        if (request.contains("ctl") && !reply.contains("ctl")) reply["ctl"] = request["ctl"];
        if (request.contains("act") && !reply.contains("act")) reply["act"] = request["act"];
    }
    std::string text = reply.dump(-1, ' ', false, json::error_handler_t::replace);

    using Kind = HostileReply::Kind;
    if (hostile) {
        switch (hostile->kind) {
            case Kind::DeeplyNested:
                text = std::string(static_cast<std::size_t>(std::max(hostile->depth, 1)), '[') +
                       std::string(static_cast<std::size_t>(std::max(hostile->depth, 1)), ']');
                break;
            case Kind::EncodedText:
                text = hostile->text;
                break;
            default:
                break;
        }
    }
    std::optional<std::string> encoded = ProtocolServer::encodeReplyText(text, aes, key);
    if (!encoded) {
        res.status = 500;
        res.set_content("cannot encode the reply", "text/plain");
        return;
    }
    const char* plain = "text/html; charset=utf-8";
    if (!hostile) {
        res.set_content(*encoded, plain);
        return;
    }

    auto self = shared_from_this();
    switch (hostile->kind) {
        case Kind::Hang: {
            std::unique_lock lock(mutex);
            stopCv.wait(lock, [&] { return stopping; });
            res.status = 503;
            return;
        }
        case Kind::SlowDrip: {
            auto body = std::make_shared<std::string>(std::move(*encoded));
            int interval = std::max(hostile->dripIntervalMs, 1);
            res.set_chunked_content_provider(plain, [self, body, interval](size_t offset, httplib::DataSink& sink) {
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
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
            auto body = std::make_shared<std::string>(std::move(*encoded));
            std::size_t sent = body->size() / 2;
            res.set_content_provider(body->size() + 64, plain,
                                     [body, sent](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= sent) return false;  // closes the connection
                                         return sink.write(body->data() + offset, sent - offset);
                                     });
            return;
        }
        case Kind::BadBase64:
            res.set_content("<<this is %% not base64>>", plain);
            return;
        case Kind::BadAesPadding: {
            // Two blocks whose last plaintext byte (0) is no valid PKCS#7 padding.
            std::string block(31, 'x');
            block += '\0';
            auto cipher = aesEcb(block, key, true, false);
            res.set_content(ProtocolServer::encodeBase64(cipher.value_or(block)), plain);
            return;
        }
        case Kind::Oversized: {
            std::size_t total = hostile->oversizedBytes;
            auto write = [self, total](size_t offset, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'A');
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                {
                    std::lock_guard lock(self->mutex);
                    if (self->stopping) return false;
                }
                return sink.write(chunk.data(), std::min(chunk.size(), total - offset));
            };
            if (hostile->announceLength)
                res.set_content_provider(total, plain, [write](size_t offset, size_t, httplib::DataSink& sink) {
                    return write(offset, sink);
                });
            else
                res.set_chunked_content_provider(plain, write);
            return;
        }
        case Kind::DeeplyNested:
        case Kind::EncodedText:
            res.set_content(*encoded, plain);
            return;
    }
}

// ------------------------------------------------------------------------------------------------------------

ProtocolServer::ProtocolServer() : impl_(std::make_shared<Impl>()) {}

ProtocolServer::~ProtocolServer() { stop(); }

bool ProtocolServer::start(int port) {
    if (isRunning()) return true;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = false;
    }
    auto sockets = std::make_shared<SocketSet>();
    auto server = std::make_unique<TrackedServer>(sockets);
    server->new_task_queue = [] { return new ThreadPerConnection(); };
    Impl* impl = impl_.get();
    server->Post(".*", [impl](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& reader) { impl->serve(req, res, reader); });
    std::weak_ptr<Impl> pages = impl_;
    server->Get(R"(/(html|wap)/.*)", [pages](const httplib::Request& req, httplib::Response& res) {
        auto impl = pages.lock();
        std::string dir;
        if (impl) {
            std::lock_guard lock(impl->mutex);
            dir = impl->dataDir;
        }
        const auto path = staticPagePath(dir, req.path);
        const auto body = path ? readFile(*path) : std::nullopt;
        if (!body) {
            res.status = 404;
            res.set_content("not found\n", "text/plain; charset=utf-8");
            return;
        }
        res.set_content(*body, contentTypeOf(*path));
    });
    int bound = 0;
    if (port == 0) {
        bound = server->bind_to_any_port("127.0.0.1");
        if (bound <= 0) return false;
    } else {
        if (!server->bind_to_port("127.0.0.1", port)) return false;
        bound = port;
    }
    impl_->port = bound;
    impl_->sockets = sockets;
    impl_->server = std::move(server);
    httplib::Server* raw = impl_->server.get();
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
    if (!impl_->server) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopCv.notify_all();
    impl_->server->stop();
    impl_->sockets->shutdownAll();
    if (impl_->listenThread.joinable()) impl_->listenThread.join();
    impl_->server.reset();
}

bool ProtocolServer::isRunning() const { return impl_->server != nullptr; }

int ProtocolServer::port() const { return impl_->port; }

void ProtocolServer::setDataDir(const std::string& dir) {
    std::lock_guard lock(impl_->mutex);
    impl_->dataDir = dir;
}

void ProtocolServer::setAesKey(const std::string& keyText) {
    std::lock_guard lock(impl_->mutex);
    impl_->aesKey = keyText;
}

void ProtocolServer::on(const std::string& ctl, const std::string& act, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[{ctl, act}] = std::move(handler);
}

void ProtocolServer::setHostile(const std::string& ctl, const std::string& act, HostileReply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->hostiles[{ctl, act}] = std::move(reply);
}

void ProtocolServer::clearRoutes() {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers.clear();
    impl_->hostiles.clear();
}

std::vector<RecordedRequest> ProtocolServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->records;
}

std::size_t ProtocolServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->records.size();
}

void ProtocolServer::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->records.clear();
}

bool ProtocolServer::waitForRequests(std::size_t n, double timeoutSeconds) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->recordCv.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                    [&] { return impl_->records.size() >= n; });
}

}  // namespace norvi
