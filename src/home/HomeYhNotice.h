#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A deal of the home page's coming-deals (countdown) section. Filled once by setJson from a reply dictionary;
// a missing or null entry gives the empty text or 0.
class HomeYhNotice {
public:
    void setJson(const nlohmann::json& dict);
    // One line naming every field, for test failure messages and the console.
    std::string describe() const;

    std::int32_t goodsId() const { return goodsId_; }
    void setGoodsId(std::int32_t v) { goodsId_ = v; }
    const std::string& icon() const { return icon_; }
    void setIcon(std::string v) { icon_ = std::move(v); }
    const std::string& name() const { return name_; }
    void setName(std::string v) { name_ = std::move(v); }

private:
    // The field table, in the .cpp: setJson and describe come from it.
    static constexpr auto fields();

    std::int32_t goodsId_ = 0;
    std::string icon_;
    std::string name_;
};

}  // namespace norvi
