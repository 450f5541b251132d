#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class ProtocolRoutes;
class ProtocolServer;
class SampleShop;

// The sample data set's routes: the data folder's reply files and static pages, and the home page's `index`
// reply, which a plain file cannot give: it takes the file "index.json" of the data folder and puts the
// time of the reply into it, so the coming deals always start a day after the reply. Every reply's picture
// and page addresses point at `origin()` ("http://127.0.0.1:PORT/"), which serves them from the data
// folder's "html" pages. The goods detail ("deal" without an act) answers with "deal/<data_id>.json" of the
// data folder, or a detail made from the goods' tile in the lists (or the affiliate catalogue); the store detail
// ("store", "index") with "store/<data_id>.json", or "store/default.json" made the asked store. The coupon detail
// ("youhui" "index") answers with "youhui/<data_id>.json" (SampleCoupons.h). A paged list answers page N > 1 from
// "<name>.pageN.json" beside its reply file
// ("tuan.page2.json" beside "tuan.json") when there is one. The reply files are those in the folder when
// the routes are installed.
// The shop's state (accounts, carts, addresses, orders, balances, affiliate goods and earnings; SampleShop.h) lives
// as long as the routes; the routes answer from it where a request filters or changes something (init and the home
// page echo a city the data knows, the lists filter and page, the cart, checkout, payments, order lists, addresses,
// accounts, the affiliate centre and withdrawals follow what was sent; every reply file that carries the earnings
// shows the member's); so do the rated comments members publish (SampleRatedComments.h). The shop is returned, so its
// owner can tell it of payments (SampleShop::markPaid).
std::shared_ptr<SampleShop> installSampleRoutes(ProtocolRoutes& routes, const std::string& dataDir,
                                                std::function<std::string()> origin);
// The sample data names its pictures and pages under a placeholder host; they are served by this server's
// static route, so every such address is pointed at the server itself: "<placeholder>pictures/NAME" is the
// page "/html/pictures/NAME", any other "<placeholder>REST" the page "/REST".
inline constexpr const char* kSamplePlaceholderOrigin = "http://sample.invalid/";
// A reply file of the data set: nothing when there is none, a failure reply when it does not parse.
std::optional<nlohmann::json> readSampleReplyFile(const std::string& path);
// The goods detail of the goods with this id: "deal/<id>.json" of the data folder, else one made from the goods'
// tile in the lists (or the affiliate catalogue); nothing for goods the data set lacks.
std::optional<nlohmann::json> sampleGoodsDetail(const SampleShop& shop, const std::string& goodsId);
// The store detail of the store with this id: "store/<id>.json" of the data folder, else "store/default.json"
// made that store, so every store of the lists and outlets opens; nothing for an id that is no plain number
// above 0.
std::optional<nlohmann::json> sampleStoreDetail(const std::string& dataDir, const std::string& storeId);
// Points the data set's placeholder picture and page addresses in the reply at `origin`.
void pointSampleAddresses(nlohmann::json& reply, const std::string& origin);
// The same on a server's routes, the addresses pointing at that server.
std::shared_ptr<SampleShop> installSampleRoutes(ProtocolServer& server, const std::string& dataDir);

}  // namespace norvi
