#include "social/ShareItem.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "core/RecordFields.h"

namespace norvi {

constexpr auto ShareItem::fields() {
    using R = ShareItem;
    return std::tuple{
        field("share_id", &R::share_id_),
        field("id", &R::item_id_),
        field("img_width", &R::img_width_),
        field("img_height", &R::img_height_),
        field("width", &R::small_width_),
        field("height", &R::small_height_),
        field("data_id", &R::data_id_),
        ownField("price", &R::price_),
        field("img", &R::img_),
        field("type", &R::type_),
        field("data_name", &R::name_),
        field("taoke_url", &R::taoke_url_),
        field("server_code", &R::server_code_),
        field("goods_url", &R::goods_url_),
        field("price_format", &R::price_format_, readMoney),
        field("small_img", &R::small_img_),
    };
}

void ShareItem::setJson(const nlohmann::json& dict) {
    readFields(*this, dict, fields());
    price_ = 0;
    // A thumbnail without a height takes the full picture's proportions. The product is taken at 64 bits, so
    // large sizes give their true quotient instead of an overflow; a quotient past the 32-bit range is capped.
    if (small_height_ == 0 && small_width_ >= 1 && img_width_ >= 1) {
        const std::int64_t derived = static_cast<std::int64_t>(img_height_) * small_width_ / img_width_;
        small_height_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            derived, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
}

std::string ShareItem::describe() const { return describeFields("ShareItem", *this, fields()); }

bool ShareItem::isLinked() const {
    static constexpr std::array<std::string_view, 6> kLinked = {
        "g", "shareevent", "sharefyouhui", "sharebyouhui", "sharetuan", "sharegoods"};
    for (auto linked : kLinked) {
        if (type_ == linked) return true;
    }
    return false;
}

}  // namespace norvi
