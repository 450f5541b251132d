#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/ServerCall.h"

namespace norvi {

class MapSearch;
class ViewController;

// What each kind of the nearby map (its myType) means, written once: the request that loads its items, the
// record each item is read with and how it becomes a MapSearch, the pin picture and the detail screen.
//
//   myType  items             ctl        record       map_id / name / supplier_name / address        pin
//   0       group-buy deals   "tuan"     TuanGoods    goods_id / name / - / name                     map_tuan.png
//   1       events            "events"   HomeEvent    eventId / eventName / - / eventName            map_event.png
//   2       discount coupons  "youhuis"  HomeYouhui   youhuiId / youhuiTitle / - / youhuiTitle       map_youhui.png
//   3       stores            "stores"   MerchantList merchantId / - / name / address                map_merchant.png
//
// Any other myType loads without a ctl, shows no item and opens nothing.
class NearbyMapKind {
public:
    static ServerCall call(std::int32_t myType);
    static std::string pinImage(std::int32_t myType);
    // The item read from one element of the reply's list; nothing for an unknown kind.
    static std::optional<MapSearch> itemFrom(std::int32_t myType, const nlohmann::json& element);
    // The pin's title: the store's name for stores, else the item's name.
    static std::string pinTitle(const MapSearch& item);
    // The detail screen of the item, by its type; nothing for an unknown type.
    static std::shared_ptr<ViewController> detailScreen(const MapSearch& item);
};

}  // namespace norvi
