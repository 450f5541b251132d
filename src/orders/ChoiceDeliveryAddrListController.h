#pragma once

#include <memory>
#include <string>

#include "core/ActionOverlay.h"
#include "orders/DeliveryAddrListBase.h"
#include "platform/foundation/Timer.h"

namespace norvi {

// The choice list ("选择收货地址") that checkout opens: a tap makes the row's address the user's default on
// the server ({uc_address, set_default}) and returns to checkout, which learns the address from its next
// load. "管理" opens the manage list; a user without addresses lands there 0.8 s after each reply.
class ChoiceDeliveryAddrListController : public DeliveryAddrListBase {
public:
    // How long an empty list shows before the manage list opens.
    static constexpr double kEmptyListDelay = 0.8;

    ChoiceDeliveryAddrListController();
    ~ChoiceDeliveryAddrListController() override;
    std::string className() const override { return "ChoiceDeliveryAddrListController"; }

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void setDefault(const std::string& addrId);
    // "管理": opens the manage list.
    void nextAction();
    bool managesSoon() const { return openManageList_.isPending(); }

protected:
    void setUpList() override;
    void didSelectAddr(const DeliveryAddr& addr) override;

private:
    ActionOverlay overlay_;
    void applyChoiceList(const nlohmann::json& reply);
    void applySetDefault(const nlohmann::json& reply);

    // The pending opening of the manage list; it goes with the screen.
    DelayedCall openManageList_;
};

}  // namespace norvi
