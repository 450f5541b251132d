/*
 * Resolves each protocol request to a reply text and each page GET to a file. It draws on
 * registered handlers, hostile settings, pages kept in memory and the data folder, all held under
 * one mutex. replyDict copies the matching hostile setting, handler and data folder under the
 * lock, then works unlocked: it tries the handler first and otherwise the folder's JSON files.
 * reply adds ctl/act and applies the hostile text overrides. page checks the kept pages first,
 * then maps the URL onto the html folder with containment checks.
 */
#include "ProtocolRoutes.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace norvi {

using json = nlohmann::json;

namespace {

// Only plain names reach the file system: no separators, no dots, nothing outside [A-Za-z0-9_-].
bool isSafeName(const std::string& s) {
    // Names are capped at 64 characters and an empty name is refused, so an empty ctl never turns
    // into a file name such as ".json".
    if (s.empty() || s.size() > 64) return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
    return true;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // Reads the whole file as bytes; a missing or unreadable file gives nothing.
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
    // Splits after the leading '/' and keeps empty segments: "/html/12/a.html" gives "html", "12"
    // and "a.html", while "/html/" gives "html" plus an empty segment that is refused below.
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
    // weakly_canonical resolves symbolic links, so the root and each candidate are compared as
    // real paths.
    const fs::path root = fs::weakly_canonical(fs::path(dataDir) / "html", ec);
    if (ec) return std::nullopt;
    auto inside = [&](const fs::path& candidate) -> std::optional<std::string> {
        std::error_code e;
        const fs::path real = fs::weakly_canonical(candidate, e);
        if (e || !fs::is_regular_file(real, e)) return std::nullopt;
        const auto rel = real.lexically_relative(root);
        // A candidate whose real path leaves the root, for example through a symbolic link, begins
        // with ".." relative to it and is refused; only regular files count.
        if (rel.empty() || *rel.begin() == "..") return std::nullopt;
        return real.string();
    };
    fs::path wanted = root;
    // "/html/…" drops its first segment because root is already the html folder; "/wap/…" keeps
    // "wap" and lands in html/wap.
    for (std::size_t i = segments[0] == "html" ? 1 : 0; i < segments.size(); ++i) wanted /= segments[i];
    if (auto found = inside(wanted)) return found;
    // A city page is "/html/<digits>/REST" with at least one segment after the id; for example
    // "/html/12/a.html" falls back to "<data>/html/default/a.html". An empty id cannot reach this
    // point because empty segments were refused above.
    const bool cityPage =
        segments[0] == "html" && segments.size() > 2 &&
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
    // Matching is by exact, case-sensitive suffix; any unlisted extension is served as
    // application/octet-stream.
    if (ends(".html") || ends(".htm")) return "text/html; charset=utf-8";
    if (ends(".css")) return "text/css; charset=utf-8";
    if (ends(".js")) return "application/javascript; charset=utf-8";
    if (ends(".png")) return "image/png";
    if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

template <typename Map>
auto findRoute(Map& map, const std::string& ctl, const std::string& act) {
    // An exact ctl/act entry wins; otherwise the ctl's "*" entry is used, else end() is returned.
    auto it = map.find({ctl, act});
    if (it == map.end()) it = map.find({ctl, "*"});
    return it;
}

}  // namespace

ProtocolRoutes::ProtocolRoutes() : dataDir_(NORVI_SAMPLE_DATA_DIR) {}

void ProtocolRoutes::setDataDir(const std::string& dir) {
    std::lock_guard lock(mutex_);
    dataDir_ = dir;
}

std::string ProtocolRoutes::dataDir() const {
    std::lock_guard lock(mutex_);
    return dataDir_;
}

void ProtocolRoutes::on(const std::string& ctl, const std::string& act, Handler handler) {
    std::lock_guard lock(mutex_);
    // A second registration for the same ctl and act replaces the first.
    handlers_[{ctl, act}] = std::move(handler);
}

ProtocolRoutes::Handler ProtocolRoutes::handler(const std::string& ctl, const std::string& act) const {
    std::lock_guard lock(mutex_);
    const auto it = handlers_.find({ctl, act});
    // Looks up the exact key only, without the "*" fallback, so a caller can fetch a handler and
    // register a wrapper around it.
    return it == handlers_.end() ? Handler() : it->second;
}

void ProtocolRoutes::setHostile(const std::string& ctl, const std::string& act, HostileReply reply) {
    std::lock_guard lock(mutex_);
    hostiles_[{ctl, act}] = std::move(reply);
}

void ProtocolRoutes::clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
    hostiles_.clear();
}

json ProtocolRoutes::replyDict(const json& request, const RecordedRequest& recorded,
                               std::optional<HostileReply>& hostile) const {
    Handler handler;
    std::string dir;
    {
        std::lock_guard lock(mutex_);
        auto h = findRoute(hostiles_, recorded.ctl, recorded.act);
        if (h != hostiles_.end()) hostile = h->second;
        auto it = findRoute(handlers_, recorded.ctl, recorded.act);
        if (it != handlers_.end()) handler = it->second;
        dir = dataDir_;
    }
    // A request that failed to decode never reaches a handler or a data file.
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
    // Both names must pass isSafeName before they are joined into a path; a request with neither
    // ctl nor act leaves ctl empty and so gets "unknown request".
    if (!dir.empty() && isSafeName(ctl) && (recorded.act.empty() || isSafeName(recorded.act))) {
        std::vector<std::string> names;
        // Example: ctl "user" with act "login" tries user_login.json, then user.json; act "login"
        // alone tries only index_login.json.
        if (!recorded.act.empty()) names.push_back(ctl + "_" + recorded.act + ".json");
        // An act-only request has its own file or none: the default controller's reply is not its answer.
        if (!recorded.ctl.empty()) names.push_back(ctl + ".json");
        for (const auto& name : names) {
            auto text = readFile(dir + "/" + name);
            if (!text) continue;
            // The file is parsed without exceptions, and the first file that exists decides the
            // answer, so a broken user_login.json gives "bad fixture" even when user.json is fine.
            json parsed = json::parse(*text, nullptr, false);
            if (parsed.is_discarded()) return json{{"status", 0}, {"info", "bad fixture"}};
            return parsed;
        }
    }
    return json{{"status", 0}, {"info", "unknown request"}};
}

ProtocolRoutes::Reply ProtocolRoutes::reply(const json& request, const RecordedRequest& recorded) const {
    Reply out;
    json dict = replyDict(request, recorded, out.hostile);
    if (dict.is_object()) {
        // Non-object replies such as arrays or strings are sent unchanged, without ctl/act.
        if (request.contains("ctl") && !dict.contains("ctl")) dict["ctl"] = request["ctl"];
        if (request.contains("act") && !dict.contains("act")) dict["act"] = request["act"];
    }
    // The replace handler substitutes invalid UTF-8 in strings instead of throwing during dump.
    out.text = dict.dump(-1, ' ', false, json::error_handler_t::replace);
    using Kind = HostileReply::Kind;
    if (out.hostile && out.hostile->kind == Kind::DeeplyNested) {
        // Depth is clamped to at least 1; for example depth 3 gives "[[[]]]".
        const auto depth = static_cast<std::size_t>(std::max(out.hostile->depth, 1));
        out.text = std::string(depth, '[') + std::string(depth, ']');
    } else if (out.hostile && out.hostile->kind == Kind::EncodedText) {
        // The routed reply is discarded here; the hostile text, which need not be JSON, is what
        // gets encoded.
        out.text = out.hostile->text;
    }
    return out;
}

std::optional<ProtocolRoutes::Page> ProtocolRoutes::page(const std::string& urlPath) const {
    {
        std::lock_guard lock(mutex_);
        const auto kept = keptPages_.find(urlPath);
        // A kept page is matched by its exact path string and returned before any file lookup.
        if (kept != keptPages_.end()) return kept->second;
    }
    // The lock is released before this call because dataDir() takes it again; the file read also
    // runs unlocked.
    const auto path = staticPagePath(dataDir(), urlPath);
    if (!path) return std::nullopt;
    auto body = readFile(*path);
    if (!body) return std::nullopt;
    return Page{std::move(*body), contentTypeOf(*path)};
}

void ProtocolRoutes::keepPage(const std::string& urlPath, std::optional<Page> page) {
    std::lock_guard lock(mutex_);
    // Passing no page removes the kept one, so the data folder's file is served again.
    if (page)
        keptPages_[urlPath] = std::move(*page);
    else
        keptPages_.erase(urlPath);
}

}  // namespace norvi
