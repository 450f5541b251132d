#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "orders/DeliveryAddr.h"
#include "platform/ui/ViewController.h"
#include "widgets/PagedRows.h"

namespace norvi {

class RefreshControl;
class SectionTable;
class TableView;

// What the manage list and the choice list share: the user's addresses from {uc_address, index} (cached;
// one reply holds them all), loaded each time the screen comes into view and on every pull-down, shown one
// DeliveryAddrListCell per address on a grey table. A list says what a row tap does and what else its
// replies do.
class DeliveryAddrListBase : public ViewController, public HttpDelegate {
public:
    ~DeliveryAddrListBase() override;

    const std::vector<DeliveryAddr>& addrArray() const { return addrs_.rows(); }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<RefreshControl>& refreshHeader() const { return addrs_.header(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The pull-down's action: asks for the list again.
    void headerRereshing() { addrs_.reload(); }
    void loadNetData();

protected:
    DeliveryAddrListBase();

    // The list read: cached, so a failed transfer shows the last list the server gave.
    static constexpr ServerCall kAddrList = ServerCall::read("uc_address", "index");

    // A row was tapped.
    virtual void didSelectAddr(const DeliveryAddr& addr) = 0;
    // Screen-specific set-up at the end of viewDidLoad.
    virtual void setUpList() {}

    // The list reply: the rows are replaced by the reply's `consignee_list` (none: no rows), the heights are
    // measured anew (a row index may now hold another address) and the table redraws.
    void applyList(const nlohmann::json& reply);
    // After every reply of either request object, reply or not: the pull-down ends.
    void replyEnded();
    // Sets the table's height, keeping its top.
    void setTableHeight(double height);

    ScreenRequests requests_;

private:
    PagedRows<DeliveryAddr> addrs_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<TableView> myTableView_;
};

}  // namespace norvi
