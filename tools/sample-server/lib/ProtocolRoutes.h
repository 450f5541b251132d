#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "HostileReply.h"
#include "RecordedRequest.h"

namespace norvi {

// What the protocol server answers, apart from how it gets there: requests are routed by ctl/act to a
// handler, a hostile reply or a JSON file of the data folder ("<ctl>_<act>.json", then "<ctl>.json"), and
// GETs under /html/ and /wap/ to the data folder's static pages. A request that names no ctl is the default
// controller's ("index_<act>.json"), never "index.json". Knows nothing of HTTP or of the encoding,
// so tests, the sample server program and the norvi app set up the same routes. Thread-safe: routes may be
// changed while a server answers from them.
class ProtocolRoutes {
public:
    // Gets the decoded request dictionary and the recorded request; returns the reply (normally an object).
    using Handler = std::function<nlohmann::json(const nlohmann::json& request, const RecordedRequest& recorded)>;

    // The JSON text to encode and send back; `hostile` tells the server to break the protocol on the wire.
    struct Reply {
        std::string text;
        std::optional<HostileReply> hostile;
    };
    struct Page {
        std::string body;
        std::string contentType;
    };

    // The data folder starts as the compiled-in sample data set; "" means none.
    ProtocolRoutes();
    ProtocolRoutes(const ProtocolRoutes&) = delete;
    ProtocolRoutes& operator=(const ProtocolRoutes&) = delete;

    void setDataDir(const std::string& dir);
    std::string dataDir() const;
    // act "*" matches any act of that ctl; an exact act wins over "*".
    void on(const std::string& ctl, const std::string& act, Handler handler);
    // The handler set for exactly this ctl and act ("*" for the catch-all), or none: a later route may wrap it.
    Handler handler(const std::string& ctl, const std::string& act) const;
    void setHostile(const std::string& ctl, const std::string& act, HostileReply reply);
    // Forgets handlers and hostile routes; the data folder stays.
    void clear();

    // The reply to one request. An undecoded request gets {"status":0,"info":"bad request"}, an unrouted one
    // {"status":0,"info":"unknown request"}; an object reply gets the request's ctl and act unless it has its own.
    Reply reply(const nlohmann::json& request, const RecordedRequest& recorded) const;
    // "/html/REST" is "<data>/html/REST" and "/wap/REST" is "<data>/html/wap/REST"; a city's page that the
    // data lacks falls back to "<data>/html/default/REST". Nothing for anything outside that folder. A page kept
    // under that path comes first.
    std::optional<Page> page(const std::string& urlPath) const;
    // Serves the page at the path ("/html/…") from memory, before the data folder's (a picture the server was
    // sent); no page forgets it. It stays across `clear()`.
    void keepPage(const std::string& urlPath, std::optional<Page> page);

private:
    nlohmann::json replyDict(const nlohmann::json& request, const RecordedRequest& recorded,
                             std::optional<HostileReply>& hostile) const;

    mutable std::mutex mutex_;
    std::string dataDir_;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    std::map<std::pair<std::string, std::string>, HostileReply> hostiles_;
    std::map<std::string, Page> keptPages_;
};

}  // namespace norvi
