#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

// A deal of the home page's coming-deals (countdown) section.
// Texts are nothing and numbers 0 until setJson, which reads every field; a missing or null entry gives the
// empty text or 0.
class HomeYhNotice {
public:
    void setJson(const nlohmann::json& dict);

    std::int32_t goodsId() const { return goodsId_; }
    void setGoodsId(std::int32_t v) { goodsId_ = v; }
    const std::optional<std::string>& icon() const { return icon_; }
    void setIcon(std::optional<std::string> v) { icon_ = std::move(v); }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> v) { name_ = std::move(v); }

private:
    std::int32_t goodsId_ = 0;
    std::optional<std::string> icon_;
    std::optional<std::string> name_;
};

}  // namespace norvi
