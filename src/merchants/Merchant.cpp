/*
 * Reads a store record in two passes: first the scalars and the gallery from the nested
 * "store_info" dictionary, then the lists from the top level. Each pass goes through a field
 * table, and describe prints both tables.
 */
#include "merchants/Merchant.h"

#include "core/RecordFields.h"
#include "deals/OtherMerchat.h"
#include "home/HomeYouhui.h"
#include "home/TuanGoods.h"
#include "merchants/MerchantDetailsImg.h"
#include "social/GoodsComment.h"

namespace norvi {

// Keys differ from member names here: "id" fills merchant_id_ and "store_images" fills
// photo_gallery_.
constexpr auto Merchant::storeInfoFields() {
    using R = Merchant;
    return std::tuple{
        field("preview", &R::preview_),
        field("id", &R::merchant_id_),
        field("supplier_id", &R::supplier_id_),
        field("is_verify", &R::is_verify_),
        field("name", &R::name_),
        field("brief", &R::brief_),
        field("address", &R::address_),
        field("tel", &R::tel_),
        field("is_auto_order", &R::is_auto_order_),
        field("xpoint", &R::xpoint_),
        field("ypoint", &R::ypoint_),
        field("avg_point", &R::avg_point_),
        field("distance", &R::distance_),
        field("share_url", &R::share_url_),
        field("store_images", &R::photo_gallery_),
    };
}

// "dp_list" fills the comment list, "deal_list" the goods list and "other_supplier_location" the
// other stores.
constexpr auto Merchant::listFields() {
    using R = Merchant;
    return std::tuple{
        field("tuan_list", &R::ma_tuan_list_),      field("dp_list", &R::ma_comment_list_),
        field("list_merchant", &R::list_merchant_), field("other_supplier_location", &R::other_supplier_),
        field("deal_list", &R::ma_good_list_),      field("youhui_list", &R::ma_youhui_list_),
    };
}

void Merchant::setJson(const nlohmann::json& dict) {
    // A "store_info" that is not a dictionary counts as absent: the scalars keep what they hold.
    if (dict.is_object()) {
        const auto info = dict.find("store_info");
        if (info != dict.end() && info->is_object()) readFields(*this, *info, storeInfoFields());
    }
    // Runs even when no "store_info" was found.
    readFields(*this, dict, listFields());
}

std::string Merchant::describe() const {
    // Both tables joined, so the line shows the store_info fields first, then the lists.
    return describeFields("Merchant", *this, std::tuple_cat(storeInfoFields(), listFields()));
}

}  // namespace norvi
