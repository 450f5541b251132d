#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class DeliveryAddr;
class Label;

// A row of the address lists: receiver and mobile number on the first line, the "[默认]" tag before the
// address line of the default address, the address line wrapped to its full height, a hairline below.
class DeliveryAddrListCell : public TableViewCell {
public:
    static constexpr const char* kReuseId = "DeliveryAddrListCellIdentifier";

    DeliveryAddrListCell();
    std::string className() const override { return "DeliveryAddrListCell"; }

    // Fills the row from the record (the tag and the address line's start follow the record each time, also
    // in a reused cell) and answers the height the row needs.
    double setCellContent(const DeliveryAddr& addr);

    const std::shared_ptr<Label>& consigneeName() const { return consigneeName_; }
    const std::shared_ptr<Label>& consigneeTel() const { return consigneeTel_; }
    const std::shared_ptr<Label>& defaultConsigneeAddr() const { return defaultConsigneeAddr_; }
    const std::shared_ptr<Label>& consigneeAddr() const { return consigneeAddr_; }
    const std::shared_ptr<View>& lineView() const { return lineView_; }

private:
    std::shared_ptr<Label> consigneeName_;
    std::shared_ptr<Label> consigneeTel_;
    std::shared_ptr<Label> defaultConsigneeAddr_;
    std::shared_ptr<Label> consigneeAddr_;
    std::shared_ptr<View> lineView_;
};

}  // namespace norvi
