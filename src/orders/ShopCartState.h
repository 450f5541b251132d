#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace norvi {

class RecommendGoods;
class ShopCart;

// What the cart shows, in one place: the lines and recommendations of the last cart reply, the quantities
// settlement sends, who the buyer is, and whether a reply has been handled yet. ShopCartController owns and
// changes it; the sections only read it.
struct ShopCartState {
    std::vector<std::shared_ptr<ShopCart>> shopCartArray;
    // Line id → quantity, both decimal texts: what settlement sends as `num`.
    std::map<std::string, std::string> shopGoodsNumDic;
    std::int32_t isScore = 0;
    std::int32_t userLoginStatus = 0;
    std::int32_t hasMobile = 0;
    std::vector<std::shared_ptr<RecommendGoods>> reGoodsArray;
    // A reply has been handled.
    bool isFinish = false;

    // The phone panel shows: the buyer is not a member with a phone, and the cart has lines or the buyer is
    // not a guest.
    bool panelShows() const {
        const bool memberWithPhone = userLoginStatus == 1 && hasMobile == 1;
        return !memberWithPhone && (!shopCartArray.empty() || userLoginStatus != 0);
    }
    // The "去结算" row shows: lines, a buyer who is not a guest, and a phone on the account.
    bool settleRowShows() const { return isFinish && !shopCartArray.empty() && userLoginStatus != 0 && hasMobile != 0; }
};

}  // namespace norvi
