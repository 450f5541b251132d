#include "social/Thumbs.h"

#include "core/RecordFields.h"

namespace norvi {

namespace {

// The thumbnail is shown at half the height the server gives (integer division, toward zero).
void readHalfHeight(const nlohmann::json& dict, std::string_view key, std::int32_t& value) {
    value = toInt(dict, key) / 2;
}

}  // namespace

constexpr auto Thumbs::fields() {
    using R = Thumbs;
    return std::tuple{
        field("share_id", &R::share_id_),
        field("img", &R::small_img_),
        field("height", &R::small_height_, readHalfHeight),
    };
}

void Thumbs::setJson(const nlohmann::json& dict) { readFields(*this, dict, fields()); }

std::string Thumbs::describe() const { return describeFields("Thumbs", *this, fields()); }

}  // namespace norvi
