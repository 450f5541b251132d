#include "SampleData.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProtocolServer.h"
#include "SampleAccounts.h"
#include "SampleAddresses.h"
#include "SampleAffiliate.h"
#include "SampleCart.h"
#include "SampleCheckout.h"
#include "SampleCoupons.h"
#include "SampleEvents.h"
#include "SampleLists.h"
#include "SampleOrderLists.h"
#include "SamplePayments.h"
#include "SampleRatedComments.h"
#include "SampleShop.h"
#include "SampleSocialRoutes.h"
#include "SampleWithdrawals.h"

namespace norvi {

namespace {

using json = nlohmann::json;

void pointAtServer(json& value, const std::string& origin) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        const std::string prefix = kSamplePlaceholderOrigin;
        if (text.compare(0, prefix.size(), prefix) != 0) return;
        std::string path = text.substr(prefix.size());
        // Pictures live in the static pages' folder.
        if (path.compare(0, 9, "pictures/") == 0) path = "html/" + path;
        value = origin + path;
    } else if (value.is_structured()) {
        for (auto& element : value) pointAtServer(element, origin);
    }
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reply file, or nothing when there is none; a file that does not parse is a broken fixture.
std::optional<json> readReplyFile(const std::string& path) {
    const auto text = readText(path);
    if (!text) return std::nullopt;
    json reply = json::parse(*text, nullptr, false);
    if (reply.is_discarded()) return json{{"status", 0}, {"info", "bad fixture"}};
    return reply;
}

// Only plain names reach the file system, as with the data folder's own files.
bool isPlainName(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '-')) return false;
    return true;
}

// The page a list request asks for ("page" as text or number); 1 when it names none.
long long requestedPage(const json& request) {
    const auto it = request.find("page");
    if (it == request.end()) return 1;
    if (it->is_number_integer()) return it->get<long long>();
    if (it->is_string()) return std::atoll(it->get_ref<const std::string&>().c_str());
    return 1;
}

// The reply from the data folder's files, found as the file route finds it ("<ctl>_<act>.json", then
// "<ctl>.json"; no ctl is the default controller "index"). A later page of a paged list is
// "<name>.page<N>.json" beside it; a page without its own file gets the route's file.
std::optional<json> replyFromFiles(const std::string& dataDir, const json& request, const RecordedRequest& recorded) {
    const std::string ctl = recorded.ctl.empty() ? std::string("index") : recorded.ctl;
    if (!isPlainName(ctl) || (!recorded.act.empty() && !isPlainName(recorded.act))) return std::nullopt;
    std::vector<std::string> stems;
    if (!recorded.act.empty()) stems.push_back(ctl + "_" + recorded.act);
    if (!recorded.ctl.empty()) stems.push_back(ctl);
    const long long page = requestedPage(request);
    for (const auto& stem : stems) {
        if (page > 1) {
            if (auto reply = readReplyFile(dataDir + "/" + stem + ".page" + std::to_string(page) + ".json"))
                return reply;
        }
        if (auto reply = readReplyFile(dataDir + "/" + stem + ".json")) return reply;
    }
    return std::nullopt;
}

// The (ctl, act) routes under which a reply file "<stem>.json" can be asked for: "<ctl>.json" answers any
// act of its ctl, "<ctl>_<act>.json" one act, at any "_" (ctl names hold "_" too), and "index_<act>.json"
// also the requests that name no ctl. The home page's own route keeps ctl "index".
std::set<std::pair<std::string, std::string>> routesOfFile(const std::string& stem) {
    std::set<std::pair<std::string, std::string>> routes;
    if (stem != "index") routes.insert({stem, "*"});
    for (std::size_t at = stem.find('_'); at != std::string::npos; at = stem.find('_', at + 1)) {
        const std::string ctl = stem.substr(0, at);
        const std::string act = stem.substr(at + 1);
        if (ctl.empty() || act.empty()) continue;
        if (ctl == "index")
            routes.insert({"", act});
        else
            routes.insert({ctl, act});
    }
    return routes;
}

// Every reply file of the data folder, answered with its addresses pointed at the server.
void installFileRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                       const std::function<std::string()>& origin) {
    const std::string& dataDir = shop->dataDir;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::set<std::pair<std::string, std::string>> all;
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string stem = path.stem().string();
        // Later pages ("tuan.page2.json") are found through their route's file.
        if (path.extension() != ".json" || !isPlainName(stem)) continue;
        const auto routesHere = routesOfFile(stem);
        all.insert(routesHere.begin(), routesHere.end());
    }
    for (const auto& [ctl, act] : all) {
        routes.on(ctl, act, [dataDir, origin, shop](const json& request, const RecordedRequest& recorded) {
            json reply =
                replyFromFiles(dataDir, request, recorded).value_or(json{{"status", 0}, {"info", "unknown request"}});
            applySampleLoginStatus(*shop, request, reply);
            applySampleEarnings(*shop, request, reply);
            pointAtServer(reply, origin());
            return reply;
        });
    }
}

// The id a request names under the key, as text ("57" or 57).
std::string requestedId(const json& request, const char* key) {
    const auto it = request.find(key);
    if (it == request.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
    return {};
}

// A detail made from the goods' tile of the lists (or the affiliate catalogue's own goods), for goods that have
// no detail file of their own.
std::optional<json> detailFromTile(const SampleShop& shop, const std::string& id) {
    const auto tile = shop.goods(id);
    if (!tile || !tile->is_object()) return std::nullopt;
    json detail = {{"status", 1}, {"dp_list", json::array()}, {"supplier_location_list", json::array()}};
    for (const char* key : {"id", "name", "sub_name", "brief", "icon", "current_price", "origin_price", "buy_count"})
        if (tile->contains(key)) detail[key] = (*tile)[key];
    detail["images"] = json::array({tile->value("icon", std::string())});
    // Points goods are bought with points.
    if (tile->contains("deal_score")) {
        detail["buy_type"] = 1;
        detail["return_score_show"] = tile->value("deal_score", 0);
    }
    return detail;
}

// The goods detail ("deal" without an act) of the goods the request names, else a reply naming no goods (id 0).
// A detail file whose "now_time" is 0 gives its "end_time" as seconds from the reply, so its countdown always
// runs.
json goodsDetailReply(const SampleShop& shop, const json& request) {
    json reply = sampleGoodsDetail(shop, requestedId(request, "data_id")).value_or(json{{"status", 1}, {"id", 0}});
    if (reply.value("now_time", -1) == 0 && reply.contains("end_time")) {
        const long long now = static_cast<long long>(std::time(nullptr));
        reply["now_time"] = now;
        reply["end_time"] = now + reply.value("end_time", 0LL);
    }
    reply["ctl"] = "deal";
    reply["act"] = "index";
    return reply;
}

// The store detail ({ctl "store", act "index"}) of the store the request names.
json storeDetailReply(const std::string& dataDir, const json& request) {
    return sampleStoreDetail(dataDir, requestedId(request, "data_id"))
        .value_or(json{{"status", 0}, {"info", "门店不存在"}});
}

// The coupon detail ("youhui" "index") by the coupon the request names.
void installCouponRoute(ProtocolRoutes& routes, const std::string& dataDir,
                        const std::function<std::string()>& origin) {
    routes.on("youhui", "index", [dataDir, origin](const json& request, const RecordedRequest&) {
        json reply = couponDetailReply(requestedId(request, "data_id"), [&dataDir](const std::string& file) {
            return readReplyFile(dataDir + "/" + file);
        });
        pointAtServer(reply, origin());
        return reply;
    });
}

// The city a request names (`city_id`) when the data's city list ("citylist" of "init.json") holds it, else
// `fallback`: the client keeps the city the reply names, so a switched city stays.
int sampleCity(const json& init, const json& request, int fallback) {
    const std::string asked = requestedId(request, "city_id");
    const json cities = init.value("citylist", json::array());
    if (!asked.empty() && asked != "0" && cities.is_array())
        for (const json& city : cities)
            if (requestedId(city, "id") == asked) return std::atoi(asked.c_str());
    return fallback;
}

}  // namespace

std::optional<nlohmann::json> readSampleReplyFile(const std::string& path) { return readReplyFile(path); }

void pointSampleAddresses(nlohmann::json& reply, const std::string& origin) { pointAtServer(reply, origin); }

std::optional<nlohmann::json> sampleGoodsDetail(const SampleShop& shop, const std::string& goodsId) {
    if (!isPlainName(goodsId)) return std::nullopt;
    std::optional<json> detail = readReplyFile(shop.dataDir + "/deal/" + goodsId + ".json");
    if (!detail) detail = detailFromTile(shop, goodsId);
    if (!detail || !detail->is_object()) return std::nullopt;
    return detail;
}

std::optional<nlohmann::json> sampleStoreDetail(const std::string& dataDir, const std::string& storeId) {
    const bool plainNumber =
        !storeId.empty() && storeId.size() <= 9 &&
        std::all_of(storeId.begin(), storeId.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    if (!plainNumber || std::stoi(storeId) == 0) return std::nullopt;
    if (auto detail = readReplyFile(dataDir + "/store/" + storeId + ".json")) return detail;
    auto detail = readReplyFile(dataDir + "/store/default.json");
    if (!detail || !detail->is_object()) return std::nullopt;
    if (auto info = detail->find("store_info"); info != detail->end() && info->is_object())
        (*info)["id"] = std::stoi(storeId);
    return detail;
}

std::shared_ptr<SampleShop> installSampleRoutes(ProtocolRoutes& routes, const std::string& dataDir,
                                                std::function<std::string()> origin) {
    routes.setDataDir(dataDir);
    auto shop = std::make_shared<SampleShop>(dataDir);
    installFileRoutes(routes, shop, origin);
    installSampleEventRoutes(routes, dataDir, origin);
    routes.on("deal", "", [shop, origin](const json& request, const RecordedRequest&) {
        json reply = goodsDetailReply(*shop, request);
        pointAtServer(reply, origin());
        return reply;
    });
    routes.on("store", "index", [dataDir, origin](const json& request, const RecordedRequest&) {
        json reply = storeDetailReply(dataDir, request);
        pointAtServer(reply, origin());
        return reply;
    });
    installCouponRoute(routes, dataDir, origin);
    installSampleAccountRoutes(routes, shop, origin);
    installSampleCartRoutes(routes, shop, origin);
    installSampleAffiliateRoutes(routes, shop, origin);
    installSampleWithdrawalRoutes(routes, shop, origin);
    installSampleCheckoutRoutes(routes, shop, origin);
    installSamplePaymentRoutes(routes, shop, origin);
    installSampleOrderListRoutes(routes, shop, origin);
    installSampleAddressRoutes(routes, shop);
    installSampleListRoutes(routes, dataDir, origin);
    installSampleSocialRoutes(routes, shop, origin);
    installSampleRatedCommentRoutes(routes, shop, origin);
    // The share feeds: the hottest shares have a file of their own ("index_sharelist.hot.json"); every other ask
    // is answered as the file route answers it.
    routes.on("", "sharelist", [dataDir, shop, origin](const json& request, const RecordedRequest& recorded) {
        std::optional<json> reply;
        if (requestedId(request, "is_hot") == "1") reply = readReplyFile(dataDir + "/index_sharelist.hot.json");
        if (!reply) reply = replyFromFiles(dataDir, request, recorded);
        json out = reply.value_or(json{{"status", 0}, {"info", "unknown request"}});
        applySampleLoginStatus(*shop, request, out);
        pointAtServer(out, origin());
        return out;
    });
    routes.on("init", "*", [dataDir, origin](const json& request, const RecordedRequest&) {
        json reply = readReplyFile(dataDir + "/init.json").value_or(json::object());
        if (!reply.is_object()) return json{{"status", 0}, {"info", "bad fixture"}};
        reply["city_id"] = sampleCity(reply, request, reply.value("city_id", 1));
        pointAtServer(reply, origin());
        return reply;
    });
    // The home page: only the request without an act or with "index" (an act-only request is the default
    // controller's act, answered by its own file or not at all).
    for (const char* act : {"", "index"}) {
        routes.on("index", act, [dataDir, origin](const json& request, const RecordedRequest&) {
            json reply = json::parse(readText(dataDir + "/index.json").value_or(""), nullptr, false);
            if (reply.is_discarded() || !reply.is_object()) return json{{"status", 0}, {"info", "bad fixture"}};
            const json cities = readReplyFile(dataDir + "/init.json").value_or(json::object());
            reply["city_id"] = sampleCity(cities.is_object() ? cities : json::object(), request, 1);
            const long long now = static_cast<long long>(std::time(nullptr));
            reply["now_time"] = now;
            reply["begin_time"] = now + 86400;
            pointAtServer(reply, origin());
            return reply;
        });
    }
    return shop;
}

std::shared_ptr<SampleShop> installSampleRoutes(ProtocolServer& server, const std::string& dataDir) {
    return installSampleRoutes(server.routes(), dataDir,
                               [&server] { return "http://127.0.0.1:" + std::to_string(server.port()) + "/"; });
}

}  // namespace norvi
