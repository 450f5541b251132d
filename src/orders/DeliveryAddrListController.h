#pragma once

#include <memory>
#include <string>

#include "orders/DeliveryAddrListBase.h"
#include "orders/DeliveryAddrUpdatedDelegate.h"

namespace norvi {

class Button;

// The manage list ("管理收货地址"): every address of the user; a row opens it in the address editor, the add
// bar opens an empty editor. With `only_one_delivery` a user who has an address gets no add bar.
class DeliveryAddrListController : public DeliveryAddrListBase, public DeliveryAddrUpdatedDelegate {
public:
    DeliveryAddrListController();
    ~DeliveryAddrListController() override;
    std::string className() const override { return "DeliveryAddrListController"; }

    const std::shared_ptr<View>& addNewAddrView() const { return addNewAddrView_; }
    const std::shared_ptr<Button>& addNewAddrBtn() const { return addNewAddrBtn_; }

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void addNewAddrAction();

protected:
    void setUpList() override;
    void didSelectAddr(const DeliveryAddr& addr) override;

private:
    void applyManagedList(const nlohmann::json& reply);
    void openEditor(std::shared_ptr<DeliveryAddr> addr);

    std::shared_ptr<View> addNewAddrView_;
    std::shared_ptr<Button> addNewAddrBtn_;
};

}  // namespace norvi
