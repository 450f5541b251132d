#pragma once

#include <string>

namespace norvi {

// What the order line cell reports: a tap on one of its five action buttons, with the cell's section and
// row as decimal texts. Every report is optional; one a delegate does not take does nothing.
class OrderListCellDelegate {
public:
    virtual ~OrderListCellDelegate() = default;
    virtual void olComment(const std::string& /*section*/, const std::string& /*row*/) {}
    virtual void olRefund(const std::string& /*section*/, const std::string& /*row*/) {}
    virtual void olLogistics(const std::string& /*section*/, const std::string& /*row*/) {}
    virtual void olTakeDelivery(const std::string& /*section*/, const std::string& /*row*/) {}
    virtual void olNoTakeDelivery(const std::string& /*section*/, const std::string& /*row*/) {}
};

}  // namespace norvi
