#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// One photo of a store's gallery: its address and a caption.
// Filled by setJson from one reply dictionary; a missing or null entry gives the empty text.
class MerchantDetailsImg {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    const std::string& brief() const { return brief_; }
    void setBrief(std::string v) { brief_ = std::move(v); }
    const std::string& image() const { return image_; }
    void setImage(std::string v) { image_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::string brief_;
    std::string image_;
};

}  // namespace norvi
