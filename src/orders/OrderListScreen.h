#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "core/ServerCall.h"
#include "orders/OrderListHost.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class ImageView;
class Order;
class OrderGoods;
class OrderListCell;
class OrderPages;
class RefreshControl;
class SectionTable;
class TableView;

// The signed-in user's orders, page by page, one table section per order: a spacer, a goods-line cell per
// goods line, four text rows and the list's action rows. The unpaid and the paid list are this screen with
// a configuration each (which orders the server sends, the action rows and their font); everything else,
// the goods-line actions included, lives here once.
//
// Choices of this screen: a list that comes into view again asks for page 1 and replaces its rows with it,
// so no order shows twice after a load-more; a memory warning keeps the orders shown, so the table is never
// asked for an order it no longer has.
class OrderListScreen : public ViewController, public HttpDelegate, public OrderListHost {
public:
    ~OrderListScreen() override;

    // Navigation title, set by the opener before the screen loads.
    const std::string& titleStr() const { return titleStr_; }
    void setTitleStr(std::string v) { titleStr_ = std::move(v); }

    // The orders shown, one per section, in reply order.
    const std::vector<Order>& orderList() const;
    // The order of a section, null outside the list.
    const Order* orderAt(int section) const;

    int currentpage() const;
    int maxpage() const;
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<ImageView>& empty_image() const { return empty_image_; }
    const std::shared_ptr<RefreshControl>& refreshHeader() const;
    const std::shared_ptr<RefreshControl>& refreshFooter() const;
    OrderListCell& measuringCell() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The pull-down (page 1) and the pull-up (the next page, or the last-page note).
    void headerReresh();
    void footerRereshing();
    // Sends the list request for the page.
    void loadNetData(int page);
    // Each shows the progress overlay over the screen's view, then sends its request.
    void delOrder(const std::string& orderId);
    void checkLogistics(const std::string& orderGoodsId);
    void takeDelivery(const std::string& orderGoodsId);

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // Goods-line reports: the order of the section and its goods line at row - 1.
    void olComment(const std::string& section, const std::string& row) override;
    void olRefund(const std::string& section, const std::string& row) override;
    void olLogistics(const std::string& section, const std::string& row) override;
    void olTakeDelivery(const std::string& section, const std::string& row) override;
    void olNoTakeDelivery(const std::string& section, const std::string& row) override;

    // Row taps of a section: a goods line opens its goods page; an action row does its action.
    void goodsLineTapped(int section, int goodsIndex) override;
    void actionTapped(int section, int actionIndex) override;

protected:
    // payStatus: the list request's `pay_status` ("0" unpaid orders, "1" paid ones).
    explicit OrderListScreen(const char* payStatus);

private:
    static constexpr ServerCall kList = ServerCall::read("uc_order", "index");
    static constexpr ServerCall kCancel = ServerCall::action("uc_order", "cancel");
    static constexpr ServerCall kCheckDelivery = ServerCall::read("uc_order", "check_delivery");
    static constexpr ServerCall kVerifyDelivery = ServerCall::action("uc_order", "verify_delivery");

    void applyList(const nlohmann::json& reply);
    void applyAction(const nlohmann::json& reply);
    void applyLogistics(const nlohmann::json& reply);
    void ignoreReply(const nlohmann::json&) {}
    // The orders changed: one section per order.
    void matchSections();
    void reloadSoon();
    void showProgress();
    // Sends an action, or, while one of its kind is on its way (which refuses it), keeps it until that one is
    // answered: each was confirmed by the user for an order of its own.
    void sendAction(const ServerCall& call, const std::string& key, const std::string& value);
    void sendWaitingActions();
    // The goods line a cell reported, null when the list no longer has it.
    const OrderGoods* reportedLine(const std::string& section, const std::string& row) const;
    void confirm(const std::string& question, std::function<void()> yes);
    // Pushes the screen made for the goods line a cell reported, when the list still has it.
    void pushForLine(const std::string& section, const std::string& row,
                     const std::function<std::shared_ptr<ViewController>(const OrderGoods&)>& make);

    const char* payStatus_;
    std::string titleStr_;
    bool isFirst_ = true;
    std::shared_ptr<OrderPages> orders_;
    ScreenRequests requests_;
    // Confirmed actions waiting for the one of their kind on its way, oldest first.
    struct WaitingAction {
        ServerCall call;
        std::string key;
        std::string value;
    };
    std::vector<WaitingAction> waitingActions_;
    // The logistics look-up: a read, on an object of its own so that it and a list load never end each other.
    ScreenRequests lookups_;
    ActionOverlay overlay_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<ImageView> empty_image_;
    std::shared_ptr<OrderListCell> measuringCell_;
    DelayedCall reload_;
};

}  // namespace norvi
