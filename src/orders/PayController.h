#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/UnionPay.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Aliapp;
class AlertView;
class Button;
class Label;
class Mwxpay;
class Pay;
class TableView;
class UPpay;
class View;

// The payment page of one order the server has already created. It asks the server for the order's payment
// state each time it comes into view, on "刷新" and whenever a payment app has returned (check_order_status),
// and shows one of its faces by `pay_status`: unpaid (the payment text and one pay button), paid (order
// number, text, "继续购物" and "查看订单" / "查看团购券", a row per group-buy coupon), or the text alone.
//
// The payment query is an action: never answered from the reply cache and never stored, so a payment app or
// payment page is only ever opened from what the server said just now.
class PayController : public ViewController,
                      public HttpDelegate,
                      public TableViewDataSource,
                      public TableViewDelegate,
                      public UnionPayDelegate {
public:
    PayController();
    ~PayController() override;
    std::string className() const override { return "PayController"; }

    // The order's id as decimal text, set between creation and push.
    const std::string& orderId() const { return orderId_; }
    void setOrderId(std::string v) { orderId_ = std::move(v); }

    // The latest accepted reply; none before the first.
    const std::shared_ptr<Pay>& pay() const { return pay_; }

    void loadNetData();
    void check_order_status();
    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;
    void payAction();
    void btnAction(Button& sender);
    void back();
    void showAlertMessage(const std::string& message);
    void hideAlert();

    // The hand-offs to the payment apps.
    void payAliapp(const Aliapp& aliapp);
    void payMwxpay(const Mwxpay& mwxpay);
    void payUPpay(const UPpay& uPpay);
    void unionPayResult(const std::string& result) override;

    const std::shared_ptr<View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<Label>& orderNumLabel() const { return orderNumLabel_; }
    const std::shared_ptr<View>& orderNumLineView() const { return orderNumLineView_; }
    const std::shared_ptr<Label>& payInfoLabel() const { return payInfoLabel_; }
    const std::shared_ptr<Button>& payBtn() const { return payBtn_; }
    const std::shared_ptr<Button>& goShoppingBtn() const { return goShoppingBtn_; }
    const std::shared_ptr<Button>& goCheckOrderBtn() const { return goCheckOrderBtn_; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<AlertView>& alertView() const { return alertView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didMoveToParentViewController(ViewController* parent) override;

    int numberOfRowsInSection(TableView& tableView, int section) override;
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

private:
    void buildViews();
    void applyPayment(const nlohmann::json& reply);
    void showPaidFace(double textHeight);
    void showUnpaidFace(double textHeight);
    void stopObserving();

    std::string orderId_;
    ScreenRequests requests_;
    ActionOverlay overlay_;
    // Set when the order went to a payment app, until the page asks for its state again (the app's return,
    // "刷新", a new appearance) or the app reports: a second tap meanwhile hands nothing over.
    bool handedOver_ = false;
    std::shared_ptr<Pay> pay_;
    std::shared_ptr<View> bottomView_;
    std::shared_ptr<Label> orderNumLabel_;
    std::shared_ptr<View> orderNumLineView_;
    std::shared_ptr<Label> payInfoLabel_;
    std::shared_ptr<Button> payBtn_;
    std::shared_ptr<Button> goShoppingBtn_;
    std::shared_ptr<Button> goCheckOrderBtn_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<AlertView> alertView_;
    NotificationCenter::Token orderStatusToken_ = 0;
};

}  // namespace norvi
