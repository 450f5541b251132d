#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

namespace norvi {

// A share's thumbnail in a waterfall: its share, its picture's address and its height, half the server's
// "height" (rounded toward zero). Its size (100 wide) is the picture's proportion for the waterfall.
class Thumbs {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t share_id() const { return share_id_; }
    void setShare_id(std::int32_t v) { share_id_ = v; }
    const std::string& small_img() const { return small_img_; }
    void setSmall_img(std::string v) { small_img_ = std::move(v); }
    std::int32_t small_height() const { return small_height_; }
    std::int32_t getSmall_height() const { return small_height_; }
    void setSmall_height(std::int32_t v) { small_height_ = v; }
    // (100, small_height).
    Size size() const { return Size(100.0, static_cast<double>(small_height_)); }
    // Not filled from the reply.
    Point origin() const { return origin_; }
    void setOrigin(Point p) { origin_ = p; }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t share_id_ = 0;
    std::string small_img_;
    std::int32_t small_height_ = 0;
    Point origin_;
};

}  // namespace norvi
