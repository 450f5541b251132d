#pragma once

#include <string>

namespace norvi {

// Told by the address editor after a save the server accepted. The operation is optional: the editor calls
// it only when answersDeliveryAddrUpdated() says the delegate answers it.
class DeliveryAddrUpdatedDelegate {
public:
    virtual ~DeliveryAddrUpdatedDelegate() = default;
    virtual bool answersDeliveryAddrUpdated() const { return false; }
    // The saved address's id as decimal text.
    virtual void DeliveryAddrUpdated(const std::string& /*addrId*/) {}
};

}  // namespace norvi
