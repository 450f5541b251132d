/*
 * Runs a checkout over three server calls: load the cart, ask for its totals, and submit the
 * order. Every reply comes through requestDone. routes_ matches it to its call's ctl and act and
 * runs applyLoad, applyTotals or applyDone, and then the table is reloaded. Each choice and amount
 * lives in the shared ConfirmOrderState, which the fixed sections read and choiceArgs sends. A
 * successful load schedules a totals request, and each later choice sends a new one. Submitting
 * waits until a totals reply for the current choices has been accepted. Subclasses supply the
 * request leads, read the goods lines and extras, and add the goods sections.
 */
#include "orders/ConfirmOrderScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/NetworkManager.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "core/Theme.h"
#include "deals/GoodsDetailController.h"
#include "orders/ChoiceDeliveryAddrListController.h"
#include "orders/ConfirmOrderDeliveryWay.h"
#include "orders/ConfirmOrderFeeinfo.h"
#include "orders/ConfirmOrderPayWay.h"
#include "orders/ConfirmOrderSections.h"
#include "orders/DeliveryAddr.h"
#include "orders/PayController.h"
#include "orders/ShopCart.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "widgets/ListScreenViews.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// Shown first in the address row, and again whenever no address text can be built.
constexpr const char* kCheckoutAddrPrompt = "请选择配送地址";
// Both the delivery row's first text and the alert for submitting without a way while delivery is
// needed.
constexpr const char* kCheckoutWayPrompt = "请选择配送方式";
// Alerted when submitting with an amount to pay but no payment way chosen.
constexpr const char* kCheckoutPayPrompt = "请选择支付方式";
// Submitting before the totals of the cart as it stands were accepted, and the button that asks for them again.
constexpr const char* kCheckoutNoTotals = "未能获取订单金额，暂不能结算";
constexpr const char* kCheckoutAskTotals = "重新获取";
// The height of each choice, message and submit row.
constexpr double kCheckoutRow = 45;
// Twice a plain row, used once the address row has any text.
constexpr double kCheckoutAddrRow = 90;

// Ids and flags go to the server as decimal text, so 3 is sent as "3".
std::string checkoutNumber(std::int32_t v) { return std::to_string(v); }

// Whether a totals reply's "pay_price" can be taken: left out (or null), the server's "nothing to pay"; a
// finite number of at least 0; or a text that is a plain decimal amount ("49990.00"). Anything else ("abc",
// a list, a negative amount) leaves the price unknown.
bool readablePayPrice(const nlohmann::json& reply) {
    // A reply that is no object at all never counts as carrying a price.
    if (!reply.is_object()) return false;
    const auto price = reply.find("pay_price");
    if (price == reply.end() || price->is_null()) return true;
    if (price->is_number()) {
        // An integer reply also reads as a double here. A negative, NaN or infinite value is
        // refused.
        const double value = price->get<double>();
        return std::isfinite(value) && value >= 0;
    }
    if (!price->is_string()) return false;
    const std::string& text = price->get_ref<const std::string&>();
    // Traces: "12.50" gives the whole part "12" and the fraction "50", both digits, so it is
    // taken. "12." leaves an empty fraction and ".5" an empty whole part, so both are refused.
    // "-3" fails at the sign.
    const auto point = text.find('.');
    const auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view whole = std::string_view(text).substr(0, point);
    // Without a point, substr(0, npos) is the whole text, and only its digits are checked.
    return digits(whole) && (point == std::string::npos || digits(std::string_view(text).substr(point + 1)));
}

}  // namespace

// routes_ pairs each call's ctl and act from the setup with the method that applies its reply.
ConfirmOrderScreen::ConfirmOrderScreen(const Setup& setup)
    : setup_(setup),
      routes_({{setup.calls.load.ctl, setup.calls.load.act, &ConfirmOrderScreen::applyLoad},
               {setup.calls.totals.ctl, setup.calls.totals.act, &ConfirmOrderScreen::applyTotals},
               {setup.calls.done.ctl, setup.calls.done.act, &ConfirmOrderScreen::applyDone}},
              NoReply::alert()),
      state_(std::make_shared<ConfirmOrderState>()) {
    // The address object exists before any load, so applyLoad can fill it with setJson and
    // setAddrFrameSize gets a non-null pointer.
    state_->deliveryAddr = std::make_shared<DeliveryAddr>();
}

ConfirmOrderScreen::~ConfirmOrderScreen() = default;

// ---------------------------------------------------------------------------------------------------------
// Building

void ConfirmOrderScreen::loadView() {
    auto views = ListScreenViews::detail();
    myTableView_ = views.table;
    setView(views.root);
}

// initMyView must run before rebuildTable, since the fixed sections are handed views_ and need its
// views built. The bar's "结算" button and the submit button both lead to doneAction.
void ConfirmOrderScreen::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    navigationItem().setTitle(std::string(setup_.title));
    view()->setBackgroundColor(Color::gray(0.93));
    myTableView_->setBackgroundColor(Color::gray(0.93));
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // Each closure locks a weak pointer, so a tap after the screen is gone does nothing.
    auto weak = weakSelf<ConfirmOrderScreen>();
    navigationItem().setRightBarButtonItem(BarButtonItemQuelm::itemWithTitle("结算", "", "", [weak] {
        if (auto s = weak.lock()) s->doneAction();
    }));
    initMyView();
    rebuildTable();
}

// The label starts at x 85, leaving the row's left part for its title. Unlimited lines let a long
// text wrap inside the row.
ConfirmOrderChoiceView ConfirmOrderScreen::makeChoiceView(const std::string& prompt) const {
    const double W = Screen::main().bounds().width();
    ConfirmOrderChoiceView v;
    v.view = std::make_shared<View>(Rect(0, 0, W, kCheckoutRow));
    v.view->setBackgroundColor(Color::clear());
    v.label = std::make_shared<Label>(Rect(85, 0, W - 100, kCheckoutRow));
    v.label->setFont(Font::systemFont(14));
    v.label->setTextColor(Theme::detailGrey());
    v.label->setNumberOfLines(0);
    v.label->setText(prompt);
    v.line = std::make_shared<View>(Rect(14, kCheckoutRow - 0.5, W - 14, 0.5));
    v.line->setBackgroundColor(Theme::hairline());
    v.view->addSubview(v.label);
    v.view->addSubview(v.line);
    return v;
}

// A 40-point white section head: a 16-point title and a hairline at 39.5 along its bottom.
std::shared_ptr<View> ConfirmOrderScreen::makeHead(const std::string& title) const {
    const double W = Screen::main().bounds().width();
    auto head = std::make_shared<View>(Rect(0, 0, W, 40));
    head->setBackgroundColor(Color::white());
    auto label = std::make_shared<Label>(Rect(10, 9, W - 30, 21));
    label->setFont(Font::systemFont(16));
    label->setText(title);
    auto line = std::make_shared<View>(Rect(0, 39.5, W, 0.5));
    line->setBackgroundColor(Theme::hairline());
    head->addSubview(label);
    head->addSubview(line);
    return head;
}

void ConfirmOrderScreen::initMyView() {
    const double W = Screen::main().bounds().width();
    views_.address = makeChoiceView(kCheckoutAddrPrompt);
    views_.deliveryWay = makeChoiceView(kCheckoutWayPrompt);
    // Only the voucher row's first text comes from the setup; the other two prompts are fixed.
    views_.coupon = makeChoiceView(setup_.couponPrompt);

    views_.message = std::make_shared<View>(Rect(0, 0, W, kCheckoutRow));
    views_.message->setBackgroundColor(Color::clear());
    messageField_ = std::make_shared<TextField>(Rect(14, 0, W - 28, kCheckoutRow));
    messageField_->setFont(Font::systemFont(15));
    messageField_->setTextColor(Theme::detailGrey());
    messageField_->setPlaceholder("用户留言：");
    auto messageLine = std::make_shared<View>(Rect(0, kCheckoutRow - 0.5, W, 0.5));
    messageLine->setBackgroundColor(Theme::hairline());
    views_.message->addSubview(messageField_);
    views_.message->addSubview(messageLine);

    views_.headPay = makeHead("支付方式");
    views_.headBalancePay = makeHead("余额支付");

    views_.submit = std::make_shared<View>(Rect(0, 0, W, kCheckoutRow));
    views_.submit->setBackgroundColor(Color::clear());
    submitBtn_ = std::make_shared<Button>(Rect(14, 0, W - 28, 40));
    // Title and colour are the same in both states; only the background picture changes on press.
    for (auto state : {ControlState::Normal, ControlState::Highlighted}) {
        submitBtn_->setTitle(std::string("结算"), state);
        submitBtn_->setTitleColor(Color::white(), state);
    }
    submitBtn_->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Normal);
    submitBtn_->setBackgroundImage(Image::named("btn_submit_02.png"), ControlState::Highlighted);
    submitBtn_->titleLabel()->setFont(Font::systemFont(16));
    auto weak = weakSelf<ConfirmOrderScreen>();
    submitBtn_->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->doneAction();
        },
        ControlEvent::TouchUpInside);
    views_.submit->addSubview(submitBtn_);
}

// Makes a new SectionTable every time: the subclass's goods sections first, then the fixed
// sections in ConfirmOrderHost::Fixed order. Before loadView there is no table view, and nothing
// is built.
void ConfirmOrderScreen::rebuildTable() {
    if (!myTableView_) return;
    auto table = std::make_shared<SectionTable>();
    addGoodsSections(*table);
    ConfirmOrderSections::addFixed(*table, state_, weakSelf<ConfirmOrderHost>(), views_);
    table_ = table;
    myTableView_->setDataSource(table_);
    myTableView_->setDelegate(table_);
    myTableView_->reloadData();
}

// Keeps the same sections, tells them a reply was taken, and redraws. Unlike rebuildTable, the
// goods sections are not made again.
void ConfirmOrderScreen::reloadTable() {
    if (!myTableView_) return;
    if (table_) table_->replyAccepted();
    myTableView_->reloadData();
}

// A null address resets the text to the prompt but leaves the frames as they are.
void ConfirmOrderScreen::setAddrFrameSize(const DeliveryAddr* addr) {
    if (!addr) {
        views_.address.label->setText(kCheckoutAddrPrompt);
        return;
    }
    // Trace: consignee "A", mobile "1", region "X", district "Y", street "Z" give "A\n1\nX Y\nZ"
    // and a 90-point row. The mobile's line breaks are the only separator between the consignee
    // and the region.
    std::string text = GlobalVariables::toValue(std::optional<std::string>(addr->consignee()));
    if (!addr->mobile().empty()) text += "\n" + addr->mobile() + "\n";
    text += addr->region_lv2_name();
    if (!addr->region_lv3_name().empty()) text += " " + addr->region_lv3_name();
    if (!addr->region_lv4_name().empty()) text += " " + addr->region_lv4_name();
    if (!addr->address().empty()) text += "\n" + addr->address();
    // Only when every part is empty does the row fall back to 45 points and the prompt.
    const double height = text.empty() ? kCheckoutRow : kCheckoutAddrRow;
    views_.address.label->setText(text.empty() ? std::string(kCheckoutAddrPrompt) : text);
    // The view, label and hairline are all resized so the hairline stays along the new bottom.
    Rect frame = views_.address.view->frame();
    views_.address.view->setFrame(Rect(frame.x(), frame.y(), frame.width(), height));
    frame = views_.address.label->frame();
    views_.address.label->setFrame(Rect(frame.x(), frame.y(), frame.width(), height));
    frame = views_.address.line->frame();
    views_.address.line->setFrame(Rect(frame.x(), height - 0.5, frame.width(), 0.5));
}

// ---------------------------------------------------------------------------------------------------------
// Requests

void ConfirmOrderScreen::viewDidAppear(bool) { loadNetData(); }

void ConfirmOrderScreen::viewDidDisappear(bool) {
    // A screen that has left its stack for good asks nothing more.
    if (isMovingFromParentViewController() || isBeingDismissed()) {
        // A screen merely covered by a pushed one keeps both delayed calls pending.
        totalsLater_.cancel();
        loginLater_.cancel();
    }
}

void ConfirmOrderScreen::showOverlay() {
    // Any overlay already up is hidden first, so only one shows. Before the view is loaded,
    // nothing is shown.
    hideOverlay();
    if (!isViewLoaded()) return;
    overlay_.show(view()).setRemoveFromSuperViewOnHide(true);
}

void ConfirmOrderScreen::hideOverlay() { overlay_.hide(); }

void ConfirmOrderScreen::send(const ServerCall& call, const nlohmann::json& args) {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    requests_.send(call, args);
}

void ConfirmOrderScreen::loadNetData() {
    // The first load shows an overlay only when the setup asks for it; totals and submit always
    // show one.
    if (setup_.overlayOnLoad) showOverlay();
    send(setup_.calls.load, loadArgs());
}

// Trace: way 2, no voucher, payment 0, balance on gives
// {"delivery_id":"2","payment":"0","all_account_money":"1"}. The voucher keys are sent only when
// they are set.
nlohmann::json ConfirmOrderScreen::choiceArgs() const {
    nlohmann::json args = nlohmann::json::object();
    args["delivery_id"] = checkoutNumber(state_->deliveryWayId);
    if (state_->ecvsn) args["ecvsn"] = *state_->ecvsn;
    if (state_->ecvpassword) args["ecvpassword"] = *state_->ecvpassword;
    args["payment"] = checkoutNumber(state_->payWayId);
    args["all_account_money"] = checkoutNumber(state_->userBalance);
    return args;
}

void ConfirmOrderScreen::countBuyTotal() {
    // The totals in hand were for other choices: submitting waits for this request's reply.
    state_->totalsAccepted = false;
    nlohmann::json args = totalsLead();
    // update overwrites any key that totalsLead also set, so the choices made on this screen win.
    args.update(choiceArgs());
    showOverlay();
    send(setup_.calls.totals, args);
}

void ConfirmOrderScreen::doneAction() {
    // The bar's "结算" stays usable under the overlay: an order still on its way is not sent again (send
    // refuses it), or the server would create it twice.
    if (state_->isDelivery != 0 && state_->deliveryWayId == 0) {
        NorviMessage::alertMesssageNoBtn(kCheckoutWayPrompt, view());
        return;
    }
    // Without accepted totals the price is unknown (a needPayPrice of 0 is no "nothing to pay"), so whether
    // a payment way is needed is too: the order waits, and the buyer may ask for the totals again.
    if (!state_->totalsAccepted) {
        offerTotalsAgain();
        return;
    }
    // needPayPrice here comes from an accepted reply, so 0 truly means nothing to pay and no way
    // is required.
    if (state_->needPayPrice > 0 && state_->payWayId == 0) {
        NorviMessage::alertMesssageNoBtn(kCheckoutPayPrompt, view());
        return;
    }
    nlohmann::json args = doneLead();
    // As with totals, the choices override any same-named key from doneLead.
    args.update(choiceArgs());
    // The buyer's message is sent as "content"; it is empty when the field was never built.
    args["content"] = messageField_ ? messageField_->text() : std::string();
    showOverlay();
    send(setup_.calls.done, args);
}

void ConfirmOrderScreen::offerTotalsAgain() {
    // One question at a time, however often "结算" is tapped.
    if (totalsAlert_ && totalsAlert_->isVisible()) return;
    // The alert has its "取消" button plus one added button that asks for the totals again through
    // countBuyTotal.
    totalsAlert_ = std::make_shared<AlertView>(std::string("温馨提示"), std::string(kCheckoutNoTotals),
                                               std::weak_ptr<AlertViewDelegate>(), std::string("取消"),
                                               std::vector<std::string>{});
    auto weak = weakSelf<ConfirmOrderScreen>();
    totalsAlert_->addButton(kCheckoutAskTotals, 0, [weak](AlertView&, int) {
        if (auto s = weak.lock()) s->countBuyTotal();
    });
    totalsAlert_->show();
}

// Run after a failed load status, once the setup's delay has passed: a logged-in user gets
// temporaryLog, anyone else the sign-in screen.
void ConfirmOrderScreen::loginAction() {
    auto self = this->self<ViewController>();
    if (GlobalVariables::sharedInstance().is_login())
        NorviLoginState::temporaryLog(self);
    else
        NorviLoginState::pushSignIn(self);
}

// ---------------------------------------------------------------------------------------------------------
// Replies

void ConfirmOrderScreen::requestDone(const nlohmann::json* reply, const NetworkError* error) {
    // A reply that comes with a transport failure is a stored one: amounts and lines are never taken from it.
    if (error) reply = nullptr;
    // The overlay stays up while another request is still waiting, such as a totals request sent
    // straight after a choice.
    if (!requests_.isRequestInFlight()) hideOverlay();
    // The fees are emptied before any reply is applied. Only an accepted totals reply fills them
    // again, so a refused one leaves the breakdown empty.
    if (reply) state_->fees.clear();
    // After an error the routes are handed a null reply.
    routes_.dispatch(*this, reply);
    // Without a reply, the table is left as it was.
    if (reply) reloadTable();
}

void ConfirmOrderScreen::applyLoad(const nlohmann::json& reply) {
    // The cart again: the totals in hand may be another cart's.
    state_->totalsAccepted = false;
    // Lines, ways and totals are all cleared first, so a failed status shows an empty checkout.
    clearLines();
    state_->deliveryWays.clear();
    state_->payWays.clear();
    state_->isLoadFinish = true;
    auto weak = weakSelf<ConfirmOrderScreen>();
    // A status other than 1 redraws the emptied table and then, after the delay, runs loginAction.
    if (toInt(reply, "status") != 1) {
        rebuildTable();
        loginLater_.start(setup_.delay, [weak] {
            if (auto s = weak.lock()) s->loginAction();
        });
        return;
    }
    // readLines reports whether the reply had any lines; the table is rebuilt either way before
    // the screen may leave.
    const bool hasLines = readLines(reply);
    rebuildTable();
    if (!hasLines) {
        // Nothing left to check out (the cart was settled elsewhere): the screen goes, and asks nothing more.
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
        return;
    }
    state_->deliveryWays = readSharedList<ConfirmOrderDeliveryWay>(reply, "delivery_list");
    state_->payWays = readSharedList<ConfirmOrderPayWay>(reply, "payment_list");
    state_->isScore = toInt(reply, "is_score");
    state_->isDelivery = toInt(reply, "is_delivery");
    const auto consignee = reply.find("consignee_info");
    // The address is only taken when delivery is needed and the reply carries it as an object;
    // otherwise the previous address stays.
    if (state_->isDelivery != 0 && consignee != reply.end() && consignee->is_object()) {
        state_->deliveryAddr->setJson(*consignee);
        setAddrFrameSize(state_->deliveryAddr.get());
        state_->deliveryAddressId = state_->deliveryAddr->addr_id();
    }
    state_->hasAccount = toInt(reply, "has_account");
    state_->hasEcv = toInt(reply, "has_ecv");
    state_->accountMoney = toFloat(reply, "account_money");
    state_->accountMoneyText = toMoney(reply, "account_money");
    readLoadExtras(reply);
    // The first totals request waits for the setup's delay and is cancelled when the screen leaves
    // for good.
    totalsLater_.start(setup_.delay, [weak] {
        if (auto s = weak.lock()) s->countBuyTotal();
    });
}

void ConfirmOrderScreen::applyTotals(const nlohmann::json& reply) {
    // A price that is no amount leaves the totals unknown: nothing of the reply is taken.
    if (!readablePayPrice(reply)) return;
    state_->totalsAccepted = true;
    state_->needPayPrice = toFloat(reply, "pay_price");
    // A price of 0 drops any chosen way. paymentTag -1 matches no row, since payWayTapped sets it
    // to the tapped row.
    if (state_->needPayPrice == 0) {
        state_->paymentTag = -1;
        state_->payWayId = 0;
    }
    state_->fees = readSharedList<ConfirmOrderFeeinfo>(reply, "feeinfo");
    readTotalsExtras(reply);
}

void ConfirmOrderScreen::applyDone(const nlohmann::json& reply) {
    // A failed submit shows the server's "info" text and stays on the checkout.
    if (toInt(reply, "status") != 1) {
        NorviMessage::alert(toString(reply, "info"));
        return;
    }
    auto pay = std::make_shared<PayController>();
    // The new order's numeric id is handed to the payment page as decimal text.
    pay->setOrderId(std::to_string(toInt(reply, "order_id")));
    if (auto nav = navigationController()) nav->pushViewController(pay, true);
}

// ---------------------------------------------------------------------------------------------------------
// Taps

void ConfirmOrderScreen::goodsTapped(const ShopCart& line) {
    auto detail = std::make_shared<GoodsDetailController>();
    detail->setGoodId(std::to_string(line.deal_id()));
    detail->setType(0);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void ConfirmOrderScreen::addressTapped() {
    if (auto nav = navigationController())
        nav->pushViewController(std::make_shared<ChoiceDeliveryAddrListController>(), true);
}

void ConfirmOrderScreen::showSheet(const std::shared_ptr<ActionSheet>& sheet) const {
    auto window = Application::shared().keyWindow();
    // With no key window, the sheet is shown in a null view.
    sheet->showInView(window ? std::static_pointer_cast<View>(window) : nullptr);
}

void ConfirmOrderScreen::deliveryWayTapped() {
    // The sheet is rebuilt only when the ways differ from those it was made from. The vectors
    // compare their shared pointers, so a reload that makes new way objects always rebuilds it.
    if (!deliveryWaySheet_ || sheetWays_ != state_->deliveryWays) {
        std::vector<std::string> names;
        for (const auto& way : state_->deliveryWays) names.push_back(way->delivery_name());
        deliveryWaySheet_ = std::make_shared<ActionSheet>(std::string("配送方式"), weakSelf<ActionSheetDelegate>(),
                                                          std::string("取消"), std::nullopt, names);
        sheetWays_ = state_->deliveryWays;
    }
    showSheet(deliveryWaySheet_);
}

void ConfirmOrderScreen::clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) {
    // Taps on any other sheet are left alone here.
    if (&sheet != deliveryWaySheet_.get()) return;
    // With 3 ways the sheet has 4 buttons: indexes 0 to 2 pick sheetWays_ in order, and anything
    // from 3 up is refused.
    if (buttonIndex < 0 || buttonIndex >= sheet.numberOfButtons() - 1) return;
    const auto& way = sheetWays_.at(static_cast<std::size_t>(buttonIndex));
    views_.deliveryWay.label->setText(way->delivery_name());
    state_->deliveryWayId = way->delivery_id();
    countBuyTotal();
}

void ConfirmOrderScreen::payWayTapped(int row) {
    // Rows outside the loaded payment ways are ignored.
    if (row < 0 || row >= static_cast<int>(state_->payWays.size())) return;
    if (state_->needPayPrice == 0) {
        // Nothing to pay: no way is chosen, and the server is not asked.
        state_->paymentTag = -1;
        state_->payWayId = 0;
        reloadTable();
        return;
    }
    // The row indexes payWays directly, and paymentTag remembers it for the sections.
    state_->payWayId = state_->payWays[static_cast<std::size_t>(row)]->pay_id();
    state_->paymentTag = row;
    countBuyTotal();
}

void ConfirmOrderScreen::balanceTapped() {
    // The balance flag toggles and is sent as all_account_money 1 or 0 with the new totals
    // request.
    state_->isBalancePayment = !state_->isBalancePayment;
    state_->userBalance = state_->isBalancePayment ? 1 : 0;
    countBuyTotal();
}

}  // namespace norvi
