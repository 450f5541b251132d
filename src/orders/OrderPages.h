#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "orders/Order.h"
#include "widgets/PagedList.h"

namespace norvi {

// The order lists' paging with their orders: the orders of each accepted reply (its `item`) replace the list
// when the reply says it is page 1 and follow it otherwise. The list's owner hears of every change before
// the table is redrawn, so its sections always match the orders.
class OrderPages final : public PagedList {
public:
    using Changed = std::function<void()>;

    OrderPages(RequestPage requestPage, Changed changed);

    const std::vector<Order>& orders() const { return orders_; }
    std::size_t rowCount() const override { return orders_.size(); }

private:
    void takeRows(const nlohmann::json& reply, bool replace) override;
    void clearRows() override;

    Changed changed_;
    std::vector<Order> orders_;
};

}  // namespace norvi
