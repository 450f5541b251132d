#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

class Merchant;

// The map of one store, from which the user plans a route to it or hands the trip to a map app. The store
// detail opens it from the store's address.
class MerchantMapController : public ViewController {
public:
    MerchantMapController();
    ~MerchantMapController() override;
    std::string className() const override { return "MerchantMapController"; }

    // The store the map shows.
    const std::shared_ptr<Merchant>& merchant() const { return merchant_; }
    void setMerchant(std::shared_ptr<Merchant> v) { merchant_ = std::move(v); }

private:
    std::shared_ptr<Merchant> merchant_;
};

}  // namespace norvi
