/*
 * Shows one order's payment page and hands an unpaid order to a payment app or a web page. Each
 * appearance, the refresh button and the `check_order_status` notification ask the server for the
 * order's payment state. The reply becomes a Pay, which chooses the paid face (buttons and coupon
 * table) or the unpaid face (text and pay button). A pay tap hands the order over once, until the
 * next ask starts; leaving the navigation stack ends observing, requests, the alert and the
 * overlay.
 */
#include "orders/PayController.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "affiliate/SwitchdeckController.h"
#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/Theme.h"
#include "orders/Aliapp.h"
#include "orders/MoneyText.h"
#include "orders/Mwxpay.h"
#include "orders/Pay.h"
#include "orders/PayCouponCell.h"
#include "orders/PayOrderWebViewController.h"
#include "orders/UPpay.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/services/Alipay.h"
#include "platform/services/WeChat.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace norvi {

namespace {

// Asks for the order's payment state: a fresh read, so no stored reply ever stands in for it, and an ask made
// again (back from a payment app) takes the place of one still out, whose answer may predate the payment.
constexpr auto kPaymentDone = ServerCall::freshRead("payment", "done");

// Width and height limit for measuring the payment text; the height sets the line count in
// applyPayment.
constexpr double kPayTextWidth = 280;
constexpr double kPayTextMaxHeight = 120;
constexpr const char* kGoShopping = "继续购物";
constexpr const char* kCheckOrder = "查看订单";
constexpr const char* kCheckCoupons = "查看团购券";

// The phone's integer reading of a time stamp text: its leading decimal digits (0 when there are none),
// held at the largest 32-bit integer.
std::uint32_t timeStampValue(const std::string& text) {
    // "42s" gives 42, "" and "x1" give 0, and any text worth more than INT_MAX (2147483647) stops
    // there.
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<std::uint32_t>(value);
}

std::shared_ptr<Label> payLabel(const Rect& frame) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(16));
    label->setTextColor(Theme::detailGrey());
    return label;
}

// Outlined button of the paid face, in the given color for border and title.
std::shared_ptr<Button> paidFaceButton(const Rect& frame, const std::string& title, const Color& color) {
    auto button = Button::buttonWithType(Button::Type::Custom);
    button->setFrame(frame);
    button->setTitle(title, ControlState::Normal);
    button->setTitleColor(color, ControlState::Normal);
    button->setBorderWidth(1);
    button->setBorderColor(color);
    button->setCornerRadius(5);
    button->titleLabel()->setFont(Font::systemFont(14));
    return button;
}

// Bottom edge of a view in its parent's coordinates.
double payViewBottom(const View& view) { return view.frame().origin.y + view.frame().size.height; }

}  // namespace

// Built here, not on load, so the replies and faces always find their views.
PayController::PayController() { buildViews(); }

// The notification observer captures this page; it is removed before the page goes.
PayController::~PayController() { stopObserving(); }

void PayController::buildViews() {
    const double screenWidth = Screen::main().bounds().width();
    const double appWidth = Screen::main().applicationFrame().width();
    // The white card inset 8 points from each side; its width sizes the labels and pay button
    // inside.
    bottomView_ = std::make_shared<View>(Rect(8, 15, screenWidth - 16, 150));
    bottomView_->setBackgroundColor(Color::white());
    bottomView_->setBorderWidth(0.6);
    bottomView_->setBorderColor(Color(0.5, 0.5, 0.5, 0.4));
    bottomView_->setCornerRadius(4);
    const double boxWidth = bottomView_->frame().width();

    orderNumLabel_ = payLabel(Rect(8, 5, boxWidth - 16, 30));
    orderNumLabel_->setText("订单编号：");
    orderNumLineView_ = std::make_shared<View>(Rect(0, 35, boxWidth, 0.5));
    orderNumLineView_->setBackgroundColor(Theme::hairline());
    payInfoLabel_ = payLabel(Rect(8, 40, boxWidth - 16, 50));
    payInfoLabel_->setNumberOfLines(0);
    bottomView_->addSubview(orderNumLabel_);
    bottomView_->addSubview(orderNumLineView_);
    bottomView_->addSubview(payInfoLabel_);

    payBtn_ = Button::buttonWithType(Button::Type::Custom);
    payBtn_->setFrame(Rect(8, 100, boxWidth - 16, 35));
    payBtn_->setTitle(std::string("支付宝支付"), ControlState::Normal);
    payBtn_->setTitleColor(Color::white(), ControlState::Normal);
    payBtn_->setTitleColor(Color::white(), ControlState::Highlighted);
    payBtn_->titleLabel()->setFont(Font::systemFont(15));
    payBtn_->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Normal);
    payBtn_->setBackgroundImage(Image::named("btn_submit_02.png"), ControlState::Highlighted);

    // Two buttons side by side, each half the app width less 40, starting at 25 and at the middle
    // plus 15.
    const double paidWidth = appWidth * 0.5 - 40;
    goShoppingBtn_ = paidFaceButton(Rect(25, 90, paidWidth, 30), kGoShopping, Theme::accent());
    goCheckOrderBtn_ = paidFaceButton(Rect(appWidth * 0.5 + 15, 90, paidWidth, 30), kCheckOrder,
                                      Color(134 / 255.0, 197 / 255.0, 88 / 255.0));

    myTableView_ = std::make_shared<TableView>(Rect(0, 0, screenWidth, 0));
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    myTableView_->setBackgroundColor(Color::clear());
    // Bottom inset keeps the last coupon row clear of the screen edge.
    myTableView_->setContentInset(EdgeInsets(0, 0, 50, 0));
}

void PayController::viewDidLoad() {
    view()->setBackgroundColor(Color::gray(0.93, 1));
    navigationItem().setTitle(std::string("支付"));
    // Every handler holds the page weakly, so buttons and the notification do not keep it alive.
    std::weak_ptr<PayController> weak = self<PayController>();
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
        if (auto page = weak.lock()) page->back();
    }));
    auto refresh = Button::buttonWithType(Button::Type::Custom);
    refresh->setFrame(Rect(0, 0, 30, 21));
    refresh->setTitle(std::string("刷新"), ControlState::Normal);
    refresh->titleLabel()->setFont(Font::boldSystemFont(15));
    refresh->addTarget(
        [weak](Control&) {
            if (auto page = weak.lock()) page->loadNetData();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(refresh));

    payBtn_->addTarget(
        [weak](Control&) {
            if (auto page = weak.lock()) page->payAction();
        },
        ControlEvent::TouchUpInside);
    for (const auto& button : {goShoppingBtn_, goCheckOrderBtn_}) {
        button->addTarget(
            [weak](Control& sender) {
                if (auto page = weak.lock()) page->btnAction(static_cast<Button&>(sender));
            },
            ControlEvent::TouchUpInside);
    }
    myTableView_->setDataSource(weakSelf<TableViewDataSource>());
    myTableView_->setDelegate(weakSelf<TableViewDelegate>());
    requests_.setDelegate(weakSelf<HttpDelegate>());

    // Clears any earlier token so the page observes the notification once.
    stopObserving();
    orderStatusToken_ =
        NotificationCenter::defaultCenter().addObserver(this, "check_order_status", [weak](const Notification&) {
            if (auto page = weak.lock()) page->check_order_status();
        });
}

void PayController::viewWillAppear(bool) {
    navigationItem().setHidesBackButton(true);
    // The tab bar is hidden on this page and shown again in viewWillDisappear.
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(true, true);
}

// Asks again at each appearance, so a return from the sign-in or web payment screen shows the
// current state.
void PayController::viewDidAppear(bool) { loadNetData(); }

void PayController::viewWillDisappear(bool) {
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(false, true);
}

void PayController::didMoveToParentViewController(ViewController* parent) {
    // Only a removal from the parent (a null parent) ends the page's work; being added does
    // nothing.
    if (parent) return;
    // Off its stack for good (also when popped from beneath another screen): a payment app's return, a
    // reply or the page's alert must not reach it any more.
    stopObserving();
    requests_.cancel();
    hideAlert();
    overlay_.hide();
}

void PayController::stopObserving() {
    if (orderStatusToken_ == 0) return;
    NotificationCenter::defaultCenter().removeObserver(orderStatusToken_);
    orderStatusToken_ = 0;
}

void PayController::loadNetData() {
    // A new ask frees the pay button again; payAction still waits until the reply is in.
    handedOver_ = false;
    overlay_.show(view());
    requests_.send(kPaymentDone, {{"id", GlobalVariables::toValue(std::optional<std::string>(orderId_))}});
}

void PayController::check_order_status() { loadNetData(); }

void PayController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Only payment/done replies reach applyPayment.
    static const ReplyRoutes<PayController> routes{{{kPaymentDone.ctl, kPaymentDone.act, &PayController::applyPayment}},
                                                   NoReply::silent()};
    // The overlay is hidden for any reply or error before routing.
    overlay_.hide();
    routes.dispatch(*this, reply);
}

void PayController::applyPayment(const nlohmann::json& reply) {
    // Status 0 leaves the page as it was and puts the sign-in screen over it.
    if (toInt(reply, "status") == 0) {
        // The server says why (its session ended, say): told over the sign-in screen, which stays up over
        // the page until the user signs in or goes back.
        if (const std::string info = toString(reply, "info"); !info.empty()) NorviMessage::alert(info);
        auto login = std::make_shared<LoginController>();
        login->setNibName(std::string("LoginController"));
        login->setIsShowBack(true);
        if (auto nav = navigationController()) nav->pushViewController(login, true);
        return;
    }
    // The card is added at the first accepted reply and stays after that.
    if (!bottomView_->superview()) view()->addSubview(bottomView_);
    auto pay = std::make_shared<Pay>();
    pay->setJson(reply);
    // pay_ is swapped only once the reply is fully read, so the table and the pay button never see
    // half a Pay.
    pay_ = pay;

    orderNumLabel_->setText("订单编号：" + pay->order_sn());
    payInfoLabel_->setText(pay->pay_info());
    const Font& font = payInfoLabel_->font();
    // With the 16-point label font, 120 / (16 × 1.2) = 6.25, so the text is measured to at most 6
    // lines.
    const int maxLines = static_cast<int>(kPayTextMaxHeight / (font.size * 1.2));
    const double h = TextMetrics::sizeOf(pay->pay_info(), font, kPayTextWidth, maxLines).height;

    // Status 1 gives the paid face; every other status gives the unpaid face.
    if (pay->pay_status() == 1) {
        showPaidFace(h);
    } else {
        showUnpaidFace(h);
    }
    // Title is the way's name with the amount in two decimals, e.g. name(12.50).
    payBtn_->setTitle(pay->payment_name() + "(" + MoneyText::twoDecimals(pay->payMoneyText()) + ")",
                      ControlState::Normal);
    // Only status 0 shows the pay button; any other unpaid status gets the unpaid face with no
    // button.
    if (pay->pay_status() == 0) {
        // Puts the button back into the card if an earlier paid reply took it out.
        bottomView_->insertSubviewBelow(payBtn_, payInfoLabel_);
    } else {
        payBtn_->removeFromSuperview();
    }
}

void PayController::showPaidFace(double h) {
    view()->addSubview(goShoppingBtn_);
    view()->addSubview(goCheckOrderBtn_);
    Rect text = payInfoLabel_->frame();
    text.size.height = h + 5;
    payInfoLabel_->setFrame(text);
    for (const auto& button : {goShoppingBtn_, goCheckOrderBtn_}) {
        Rect frame = button->frame();
        // Buttons sit 25 points below the label's bottom (label top + h + 5).
        frame.origin.y = text.origin.y + h + 5 + 25;
        button->setFrame(frame);
    }
    const std::size_t coupons = pay_->couponArray().size();
    // With no coupons the table goes and the right button checks the order; with coupons it checks
    // the coupons.
    if (coupons == 0) {
        goCheckOrderBtn_->setTitle(std::string(kCheckOrder), ControlState::Normal);
        myTableView_->removeFromSuperview();
        return;
    }
    goCheckOrderBtn_->setTitle(std::string(kCheckCoupons), ControlState::Normal);
    Rect table = myTableView_->frame();
    table.origin.y = payViewBottom(*goShoppingBtn_) + 10;
    // The table runs from 10 below the buttons to the bottom of the app frame.
    table.size.height = Screen::main().applicationFrame().height() - table.origin.y;
    myTableView_->setFrame(table);
    view()->addSubview(myTableView_);
    Rect box = bottomView_->frame();
    // The card grows by one coupon row height per coupon below the buttons.
    box.size.height = payViewBottom(*goShoppingBtn_) + PayCouponCell::kRowHeight * static_cast<double>(coupons);
    bottomView_->setFrame(box);
    // Reloaded after pay_ is set, so rows count the new coupons.
    myTableView_->reloadData();
}

void PayController::showUnpaidFace(double h) {
    // A face that is not paid shows neither the order number nor the paid face's buttons and rows.
    orderNumLabel_->removeFromSuperview();
    orderNumLineView_->removeFromSuperview();
    goShoppingBtn_->removeFromSuperview();
    goCheckOrderBtn_->removeFromSuperview();
    myTableView_->removeFromSuperview();
    Rect text = payInfoLabel_->frame();
    // With h = 40: label from 8 to 53, button at 63, card 63 + 35 + 10 = 108 high.
    text.origin.y = 8;
    text.size.height = h + 5;
    payInfoLabel_->setFrame(text);
    Rect button = payBtn_->frame();
    button.origin.y = 8 + h + 5 + 10;
    payBtn_->setFrame(button);
    Rect box = bottomView_->frame();
    box.size.height = payViewBottom(*payBtn_) + 10;
    bottomView_->setFrame(box);
}

void PayController::payAction() {
    // While the page asks again (a payment app has just returned, or "刷新"), the reply shown is about to be
    // replaced: it must not hand the order over a second time.
    if (!pay_ || requests_.isRequestInFlight() || handedOver_) return;
    // A web payment address wins over any way record.
    if (!pay_->pay_action().empty()) {
        auto web = std::make_shared<PayOrderWebViewController>();
        web->setNibName(std::string("PayOrderWebViewController"));
        web->setUrl(pay_->pay_action());
        if (auto nav = navigationController()) nav->pushViewController(web, true);
        return;
    }
    const std::string& way = pay_->pay_code();
    // Only these three class names start an app payment, and only when their record was built; any
    // other way leaves the tap without effect.
    if (way == "Malipay" && pay_->aliapp()) {
        handedOver_ = true;
        payAliapp(*pay_->aliapp());
    } else if (way == "WxApp" && pay_->mwxpay()) {
        handedOver_ = true;
        payMwxpay(*pay_->mwxpay());
    } else if (way == "Upacpapp" && pay_->uPpay()) {
        // Counted as handed over only with a transaction number, matching payUPpay's early return.
        handedOver_ = !pay_->uPpay()->tn().empty();
        payUPpay(*pay_->uPpay());
    }
}

void PayController::payAliapp(const Aliapp& aliapp) {
    const std::string scheme = toString(GlobalVariables::sharedInstance().config(), "alipay_scheme");
    // The app gets the order spec, then the signature in quotes and its type.
    const std::string order = aliapp.order_spec() + "&sign=\"" + aliapp.sign() + "\"&sign_type=\"RSA\"";
    // The result text carries the signed order back: only its status goes to the console.
    Alipay::shared().processOrder(order, scheme, [](const AlipayResult& result) {
        log("reslut = {resultStatus = " + std::to_string(result.resultStatus) + "}");
    });
}

void PayController::payMwxpay(const Mwxpay& mwxpay) {
    WeChatPayRequest request;
    request.openId = mwxpay.appid();
    request.partnerId = mwxpay.partnerid();
    request.prepayId = mwxpay.prepayid();
    request.nonceStr = mwxpay.noncestr();
    // The text timestamp becomes the request's unsigned number through timeStampValue.
    request.timeStamp = timeStampValue(mwxpay.timestamp());
    request.package = mwxpay.package();
    request.sign = mwxpay.sign();
    WeChat::shared().sendPayReq(request);
}

void PayController::payUPpay(const UPpay& uPpay) {
    if (uPpay.tn().empty()) return;
    // The page is passed as the presenting screen and, weakly, as the delegate that gets
    // unionPayResult.
    UnionPay::shared().startPay(uPpay.tn(), "00", self<ViewController>(), weakSelf<UnionPayDelegate>());
}

void PayController::unionPayResult(const std::string& result) {
    // A result from the payment app frees the pay button for another try.
    handedOver_ = false;
    showAlertMessage("支付结果：" + result);
}

void PayController::btnAction(Button& sender) {
    // Both buttons return to the root; the check button first posts `selectedIndex` with "3".
    if (&sender == goCheckOrderBtn_.get()) NotificationCenter::defaultCenter().postNotification("selectedIndex", "3");
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void PayController::back() {
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void PayController::showAlertMessage(const std::string& message) {
    // Any earlier alert is closed first, so at most one is up.
    hideAlert();
    alertView_ = std::make_shared<AlertView>(std::string("温馨提示"), message, std::weak_ptr<AlertViewDelegate>(),
                                             std::string("确定"), std::vector<std::string>{});
    alertView_->show();
}

void PayController::hideAlert() {
    if (!alertView_) return;
    // Dismissed only while visible; the reference is dropped either way.
    if (alertView_->isVisible()) alertView_->dismissWithClickedButtonIndex(0, false);
    alertView_.reset();
}

int PayController::numberOfRowsInSection(TableView&, int) {
    // One row per coupon of the current reply; none before a reply.
    return pay_ ? static_cast<int>(pay_->couponArray().size()) : 0;
}

std::shared_ptr<TableViewCell> PayController::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    auto cell =
        std::dynamic_pointer_cast<PayCouponCell>(tableView.dequeueReusableCellWithIdentifier(PayCouponCell::kReuseId));
    // A new cell when none is reused or the reused one is of another type.
    if (!cell) cell = std::make_shared<PayCouponCell>();
    // The row is checked against the coupons, which a newer reply may have changed.
    if (pay_ && indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < pay_->couponArray().size())
        cell->setCellContent(pay_->couponArray()[static_cast<std::size_t>(indexPath.row)]);
    return cell;
}

std::optional<double> PayController::heightForRowAtIndexPath(TableView&, const IndexPath&) {
    // Every coupon row has the same fixed height, which the card's height also uses.
    return PayCouponCell::kRowHeight;
}

}  // namespace norvi
