#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

class Merchant;

// Routes from the user to a place: a store (typeStr 0, merchant) or a point chosen on the nearby map (any
// other typeStr, with xpoint, ypoint and merchantAddress). The merchant map and the nearby map open it.
class MerchantMapRouteController : public ViewController {
public:
    MerchantMapRouteController();
    ~MerchantMapRouteController() override;
    std::string className() const override { return "MerchantMapRouteController"; }

    std::int32_t typeStr() const { return typeStr_; }
    void setTypeStr(std::int32_t v) { typeStr_ = v; }
    const std::shared_ptr<Merchant>& merchant() const { return merchant_; }
    void setMerchant(std::shared_ptr<Merchant> v) { merchant_ = std::move(v); }
    float xpoint() const { return xpoint_; }
    void setXpoint(float v) { xpoint_ = v; }
    float ypoint() const { return ypoint_; }
    void setYpoint(float v) { ypoint_ = v; }
    const std::string& merchantAddress() const { return merchantAddress_; }
    void setMerchantAddress(std::string v) { merchantAddress_ = std::move(v); }

private:
    std::int32_t typeStr_ = 0;
    std::shared_ptr<Merchant> merchant_;
    float xpoint_ = 0;
    float ypoint_ = 0;
    std::string merchantAddress_;
};

}  // namespace norvi
