/*
 * Holds every per-kind difference of the nearby map, keyed by myType: 0 for deals, 1 for events, 2
 * for coupons, 3 for stores. For each kind it picks the server call and the pin picture, reads a
 * reply element into a MapSearch through that kind's record type, names the pin and builds the
 * detail screen. Any other value gets kNearbyUnknown as its call, no item and no detail screen.
 */
#include "merchants/NearbyMapKind.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "deals/EventDetailController.h"
#include "deals/GoodsDetailController.h"
#include "deals/YouhuiDetailController.h"
#include "home/HomeEvent.h"
#include "home/HomeYouhui.h"
#include "home/TuanGoods.h"
#include "merchants/MapSearch.h"
#include "merchants/MerchantDetailsController.h"
#include "merchants/MerchantList.h"

namespace norvi {

namespace {
constexpr ServerCall kNearbyDeals = ServerCall::read("tuan");
constexpr ServerCall kNearbyEvents = ServerCall::read("events");
constexpr ServerCall kNearbyCoupons = ServerCall::read("youhuis");
constexpr ServerCall kNearbyStores = ServerCall::read("stores");
constexpr ServerCall kNearbyUnknown = ServerCall::read("");

// Copies the fields every kind shares: the kind, the id and the point, which the record must
// expose as xpoint and ypoint.
template <typename Record>
MapSearch nearbyItem(std::int32_t myType, const Record& record, std::int32_t id) {
    MapSearch item;
    item.setType(myType);
    item.setMap_id(id);
    item.setXpoint(record.xpoint());
    item.setYpoint(record.ypoint());
    return item;
}

// Deals, events and coupons show their name on the pin and in the panel's address area.
MapSearch namedItem(MapSearch item, const std::string& name) {
    item.setName(name);
    item.setAddress(name);
    return item;
}

// Deal and coupon ids reach their detail screens as decimal text: 42 becomes "42".
std::string nearbyDecimal(std::int32_t v) { return std::to_string(v); }
}  // namespace

ServerCall NearbyMapKind::call(std::int32_t myType) {
    switch (myType) {
        case 0:
            return kNearbyDeals;
        case 1:
            return kNearbyEvents;
        case 2:
            return kNearbyCoupons;
        case 3:
            return kNearbyStores;
        default:
            return kNearbyUnknown;
    }
}

std::string NearbyMapKind::pinImage(std::int32_t myType) {
    switch (myType) {
        case 0:
            return "map_tuan.png";
        case 1:
            return "map_event.png";
        case 2:
            return "map_youhui.png";
        case 3:
            return "map_merchant.png";
        default:
            return "";
    }
}

std::optional<MapSearch> NearbyMapKind::itemFrom(std::int32_t myType, const nlohmann::json& element) {
    switch (myType) {
        case 0: {
            TuanGoods deal;
            deal.setJson(element);
            // The id reaches nearbyItem as an int32: deals and stores pass theirs directly, while
            // events and coupons pass theirs through textIntValue.
            return namedItem(nearbyItem(myType, deal, deal.goods_id()), deal.name());
        }
        case 1: {
            HomeEvent event;
            event.setJson(element);
            return namedItem(nearbyItem(myType, event, textIntValue(event.eventId())), event.eventName());
        }
        case 2: {
            HomeYouhui coupon;
            coupon.setJson(element);
            return namedItem(nearbyItem(myType, coupon, textIntValue(coupon.youhuiId())), coupon.youhuiTitle());
        }
        case 3: {
            MerchantList store;
            store.setJson(element);
            // Stores put their name in supplier_name, which pinTitle and the panel's title read,
            // and fill address with their own address.
            MapSearch item = nearbyItem(myType, store, store.merchantId());
            item.setSupplier_name(store.name());
            item.setAddress(store.address());
            return item;
        }
        default:
            return std::nullopt;
    }
}

std::string NearbyMapKind::pinTitle(const MapSearch& item) {
    // Stores show supplier_name on the pin; every other kind shows name.
    return item.type() == 3 ? item.supplier_name() : item.name();
}

std::shared_ptr<ViewController> NearbyMapKind::detailScreen(const MapSearch& item) {
    // The kind stored in the item, not the screen's current myType, picks the screen; events and
    // stores take the integer id, deals and coupons its decimal text.
    switch (item.type()) {
        case 0: {
            auto goods = std::make_shared<GoodsDetailController>();
            goods->setType(0);
            goods->setGoodId(nearbyDecimal(item.map_id()));
            return goods;
        }
        case 1: {
            auto event = std::make_shared<EventDetailController>();
            event->setEvent_id(item.map_id());
            return event;
        }
        case 2: {
            auto coupon = std::make_shared<YouhuiDetailController>();
            coupon->setYouhuiId(nearbyDecimal(item.map_id()));
            return coupon;
        }
        case 3: {
            auto store = std::make_shared<MerchantDetailsController>();
            store->setMerchantId(item.map_id());
            return store;
        }
        default:
            return nullptr;
    }
}

}  // namespace norvi
