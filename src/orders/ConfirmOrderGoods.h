#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class ShopCart;

// One supplier's group of cart lines at checkout. The group stands in the reply under its supplier's id,
// which the screen sets as supplier_id; the group's own object does not carry it.
class ConfirmOrderGoods {
public:
    using Lines = std::vector<std::shared_ptr<ShopCart>>;

    void setJson(const nlohmann::json& dict);
    std::string describe() const;

    const std::string& supplier_id() const { return supplier_id_; }
    void setSupplier_id(std::string v) { supplier_id_ = std::move(v); }
    const std::string& supplier() const { return supplier_; }
    void setSupplier(std::string v) { supplier_ = std::move(v); }
    // Unset when the group came without a list: the group then shows no lines.
    const std::optional<Lines>& goods_list() const { return goods_list_; }
    void setGoods_list(std::optional<Lines> v) { goods_list_ = std::move(v); }
    // The number of lines (0 for an unset list).
    int lineCount() const { return goods_list_ ? static_cast<int>(goods_list_->size()) : 0; }

private:
    static constexpr auto fields();

    std::string supplier_id_;
    std::string supplier_;
    std::optional<Lines> goods_list_;
};

}  // namespace norvi
