/*
 * Implements the order list screen: an OrderPages object asks for each page through the screen's
 * request object and calls matchSections whenever its orders change, so the section table grows to
 * one OrderSection per order. Every server reply comes back through requestDone, which routes it
 * by call to the list, action or logistics handler, then resends any action that had to wait, and
 * only then hides the overlay and tells the pages their read ended. Cell buttons report a section
 * and a decimal row text, where the row is one past the goods index; a report whose order or line
 * has gone is dropped. Cancelling and confirming receipt go through an alert and a weak reference,
 * so a closed screen sends nothing.
 */
#include "orders/OrderListScreen.h"

#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "deals/GoodsDetailController.h"
#include "home/MyWebViewController.h"
#include "orders/NoTakeDeliveryController.h"
#include "orders/Order.h"
#include "orders/OrderDetailController.h"
#include "orders/OrderListCell.h"
#include "orders/OrderPages.h"
#include "orders/OrderSection.h"
#include "orders/RefundController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "social/CommentController.h"
#include "widgets/ListScreenViews.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// A decimal text the cells report (section or row); nothing for anything else.
std::optional<std::size_t> orderListIndex(const std::string& text) {
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars into an unsigned type takes no sign, space or prefix, so "-1" and " 2" fail; ptr
    // != end rejects trailing text such as "3x", and a value past size_t's range gives
    // result_out_of_range, which also answers nothing.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// The payStatus pointer is kept, not copied, so it must live as long as the screen. The first
// callback sends the list read with the page as text, and the second rebuilds sections after the
// pages change their orders.
OrderListScreen::OrderListScreen(const char* payStatus)
    : payStatus_(payStatus),
      orders_(std::make_shared<OrderPages>(
          [this](int page) {
              requests_.send(kList, {{"pay_status", payStatus_}, {"page", std::to_string(page)}});
          },
          [this] { matchSections(); })) {}

OrderListScreen::~OrderListScreen() = default;

const std::vector<Order>& OrderListScreen::orderList() const { return orders_->orders(); }

const Order* OrderListScreen::orderAt(int section) const {
    const auto& orders = orders_->orders();
    // A negative section or one past the last order answers null, so callers can pass table
    // indexes unchecked.
    if (section < 0 || static_cast<std::size_t>(section) >= orders.size()) return nullptr;
    return &orders[static_cast<std::size_t>(section)];
}

int OrderListScreen::currentpage() const { return orders_->currentPage(); }
int OrderListScreen::maxpage() const { return orders_->totalPage(); }
const std::shared_ptr<RefreshControl>& OrderListScreen::refreshHeader() const { return orders_->header(); }
const std::shared_ptr<RefreshControl>& OrderListScreen::refreshFooter() const { return orders_->footer(); }

OrderListCell& OrderListScreen::measuringCell() {
    // Created on first use and kept for the screen's life, since every fill starts afresh and one
    // cell can measure every row.
    if (!measuringCell_) measuringCell_ = std::make_shared<OrderListCell>();
    return *measuringCell_;
}

void OrderListScreen::loadView() {
    auto views = ListScreenViews::make(0, 120, "order_empty.png");
    myTableView_ = views.table;
    empty_image_ = views.emptyPicture;
    setView(views.root);
}

void OrderListScreen::viewDidLoad() {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    lookups_.setDelegate(weakSelf<HttpDelegate>());
    view()->setBackgroundColor(Color::gray(0.93));
    myTableView_->setBackgroundColor(Color::gray(0.93));
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    myTableView_->setContentInset(EdgeInsets(0, 0, 20, 0));
    navigationItem().setTitle(titleStr_);
    // Binds a fresh SectionTable to the table view before the pages attach and ask for page 1, so
    // the first reply already has a data source to fill.
    matchSections();
    orders_->attach(myTableView_, empty_image_, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
    orders_->setEmptyHidesTable(true);
    orders_->reload();
}

void OrderListScreen::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // The first appearance follows viewDidLoad's own reload, so it asks for nothing more.
    if (isFirst_) {
        isFirst_ = false;
        return;
    }
    // Orders change on the screens this list opens (refund, complaint, comment, checkout). Page 1 replaces
    // what the list shows, so orders of a later page never show twice.
    loadNetData(1);
}

void OrderListScreen::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Stops a pull-down spinner so it is not still running when the screen shows again.
    if (orders_->header()) orders_->header()->endRefreshing();
}

void OrderListScreen::matchSections() {
    const int count = static_cast<int>(orders_->orders().size());
    // A missing table, or one with more sections than orders, is replaced; a table with fewer
    // sections is only extended below.
    if (!table_ || table_->sectionCount() > count) {
        // Fewer orders than sections: a fresh table, so no section is left over for an order that went.
        table_ = std::make_shared<SectionTable>();
        if (myTableView_) {
            myTableView_->setDataSource(table_);
            myTableView_->setDelegate(table_);
        }
    }
    // Adds sections from the current count up to the order count; with 3 sections and 7 orders it
    // adds OrderSections 3 to 6, each given the shared pages and its own index.
    for (int i = table_->sectionCount(); i < count; ++i)
        table_->add(std::make_shared<OrderSection>(orders_, weakSelf<OrderListHost>(), i));
    // A row index may now hold another goods line: every height is measured again.
    table_->replyAccepted();
}

void OrderListScreen::headerReresh() { orders_->reload(); }

void OrderListScreen::footerRereshing() {
    if (auto footer = orders_->footer()) footer->beginRefreshing();
}

void OrderListScreen::loadNetData(int page) { orders_->askPage(page); }

void OrderListScreen::showProgress() { overlay_.show(view()); }

void OrderListScreen::delOrder(const std::string& orderId) { sendAction(kCancel, "id", orderId); }

void OrderListScreen::sendAction(const ServerCall& call, const std::string& key, const std::string& value) {
    // The overlay shows even when the action has to wait, since the user has already confirmed it.
    showProgress();
    if (!requests_.send(call, {{key, value}})) waitingActions_.push_back({call, key, value});
}

void OrderListScreen::sendWaitingActions() {
    // Tries the queue oldest first: a sent action is erased and a refused one stays in place. Once
    // one action of a kind goes out, later ones of that kind are refused again and wait for its
    // reply.
    for (auto it = waitingActions_.begin(); it != waitingActions_.end();) {
        if (requests_.send(it->call, {{it->key, it->value}}))
            it = waitingActions_.erase(it);
        else
            ++it;
    }
}

void OrderListScreen::checkLogistics(const std::string& orderGoodsId) {
    showProgress();
    // Goes through lookups_ rather than requests_, so a look-up and a list read never end each
    // other.
    lookups_.send(kCheckDelivery, {{"item_id", orderGoodsId}});
}

void OrderListScreen::takeDelivery(const std::string& orderGoodsId) {
    sendAction(kVerifyDelivery, "item_id", orderGoodsId);
}

void OrderListScreen::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using S = OrderListScreen;
    // The logistics page opens whatever the sign-in status says; every other reply applies it first.
    static const ReplyRoutes<S> routes{
        {{kCheckDelivery.ctl, kCheckDelivery.act, &S::applyLogistics},
         {kList.ctl, kList.act, &S::applyList, SignIn::RequiredTellingInfo},
         {kCancel.ctl, kCancel.act, &S::applyAction, SignIn::RequiredTellingInfo},
         {kVerifyDelivery.ctl, kVerifyDelivery.act, &S::applyAction, SignIn::RequiredTellingInfo},
         {{}, {}, &S::ignoreReply, SignIn::RequiredTellingInfo}},
        NoReply::alert()};
    // Keep the screen while its handlers may open others or present the sign-in screen.
    const auto self = shared_from_this();
    // Handlers run first, so an answered action frees its kind before sendWaitingActions tries the
    // queue again.
    routes.dispatch(*this, reply);
    sendWaitingActions();
    // The overlay belongs to the actions and look-up that are now answered; the list's indicators to its read.
    if (!requests_.isActionInFlight() && !lookups_.reads().isRequestInFlight()) overlay_.hide();
    // Another list read may still be out, for example a pull-down sent during a load-more; the
    // pages hear of the end only after the last one.
    if (!requests_.reads().isRequestInFlight()) orders_->requestEnded();
}

void OrderListScreen::applyList(const nlohmann::json& reply) { orders_->acceptPage(reply); }

void OrderListScreen::reloadSoon() {
    const auto weak = weakSelf<OrderListScreen>();
    // The weak reference keeps a pending reload from holding the screen or loading page 1 after it
    // has closed.
    reload_.start(0.1, [weak] {
        if (auto self = weak.lock()) self->loadNetData(1);
    });
}

void OrderListScreen::applyAction(const nlohmann::json& reply) {
    // Cancelling (or deleting) and confirming receipt: the server's words, and page 1 again once accepted.
    if (toInt(reply, "status") == 1) reloadSoon();
    // The server's info text is shown whether or not the action was accepted; only an accepted one
    // reloads.
    NorviMessage::alert(toString(reply, "info"));
}

void OrderListScreen::applyLogistics(const nlohmann::json& reply) {
    // A refused look-up shows the server's text and opens no page; an accepted one pushes a web
    // page at the reply's url.
    if (toInt(reply, "status") != 1) {
        NorviMessage::alert(toString(reply, "info"));
        return;
    }
    auto page = std::make_shared<MyWebViewController>();
    page->setUrl(toString(reply, "url"));
    page->setTitleStr(std::string("查看物流"));
    if (auto nav = navigationController()) nav->pushViewController(page, true);
}

const OrderGoods* OrderListScreen::reportedLine(const std::string& section, const std::string& row) const {
    const auto s = orderListIndex(section);
    const auto r = orderListIndex(row);
    // Row 0 is the section's spacer, so it answers null; section "2" with row "1" answers the
    // first goods line of the third order.
    if (!s || !r || *r == 0) return nullptr;
    const Order* order = orderAt(static_cast<int>(*s));
    // Also answers null when the order now at that section has fewer goods lines, for instance
    // after a reload replaced the list.
    if (!order || *r - 1 >= order->order_goods().size()) return nullptr;
    return &order->order_goods()[*r - 1];
}

void OrderListScreen::confirm(const std::string& question, std::function<void()> yes) {
    auto alert = std::make_shared<AlertView>(question, std::nullopt, std::weak_ptr<AlertViewDelegate>(), "取消",
                                             std::vector<std::string>{});
    // Only this added button runs `yes`; the cancel button has no handler and the alert has no
    // delegate, so cancelling just closes it.
    alert->addButton("确定", 0, [yes = std::move(yes)](AlertView&, int) { yes(); });
    alert->show();
}

void OrderListScreen::pushForLine(const std::string& section, const std::string& row,
                                  const std::function<std::shared_ptr<ViewController>(const OrderGoods&)>& make) {
    const OrderGoods* line = reportedLine(section, row);
    auto nav = navigationController();
    // `make` runs only when the line still exists and a navigation controller is present;
    // otherwise the report is dropped.
    if (line && nav) nav->pushViewController(make(*line), true);
}

void OrderListScreen::olComment(const std::string& section, const std::string& row) {
    pushForLine(section, row, [](const OrderGoods& line) {
        auto composer = std::make_shared<CommentController>();
        composer->setMyId(std::to_string(line.deal_id()));
        composer->setMyTypeStr("deal");
        composer->setTitleStr(line.sub_name());
        return composer;
    });
}

void OrderListScreen::olRefund(const std::string& section, const std::string& row) {
    pushForLine(section, row, [](const OrderGoods& line) {
        auto refund = std::make_shared<RefundController>();
        refund->setItem_id(std::to_string(line.order_goods_id()));
        refund->setGoodsType(line.delivery_status() == 5 ? 1 : 0);
        return refund;
    });
}

void OrderListScreen::olLogistics(const std::string& section, const std::string& row) {
    if (const OrderGoods* line = reportedLine(section, row)) checkLogistics(std::to_string(line->order_goods_id()));
}

void OrderListScreen::olTakeDelivery(const std::string& section, const std::string& row) {
    const OrderGoods* line = reportedLine(section, row);
    if (!line) return;
    // The question keeps the id it is about: another question or a reload meanwhile cannot change it.
    const auto weak = weakSelf<OrderListScreen>();
    confirm("确认收货？", [weak, id = std::to_string(line->order_goods_id())] {
        if (auto self = weak.lock()) self->takeDelivery(id);
    });
}

void OrderListScreen::olNoTakeDelivery(const std::string& section, const std::string& row) {
    pushForLine(section, row, [](const OrderGoods& line) {
        auto complaint = std::make_shared<NoTakeDeliveryController>();
        complaint->setItem_id(std::to_string(line.order_goods_id()));
        return complaint;
    });
}

// Unlike a cell's reported row, goodsIndex here is already zero-based. An out-of-range section or
// index, or no navigation controller, does nothing.
void OrderListScreen::goodsLineTapped(int section, int goodsIndex) {
    const Order* order = orderAt(section);
    auto nav = navigationController();
    if (!order || !nav || goodsIndex < 0 || static_cast<std::size_t>(goodsIndex) >= order->order_goods().size()) return;
    auto goods = std::make_shared<GoodsDetailController>();
    goods->setGoodId(std::to_string(order->order_goods()[static_cast<std::size_t>(goodsIndex)].deal_id()));
    goods->setType(0);
    nav->pushViewController(goods, true);
}

void OrderListScreen::actionTapped(int section, int actionIndex) {
    const Order* order = orderAt(section);
    if (!order) return;
    // The action rows are looked up again in actions() for the order now at that section; an index
    // past their end does nothing.
    const auto list = actions(*order);
    if (actionIndex < 0 || static_cast<std::size_t>(actionIndex) >= list.size()) return;
    const OrderAction& action = list[static_cast<std::size_t>(actionIndex)];
    const std::string orderId = std::to_string(order->order_id());
    // Continuing to pay opens the checkout for the order directly; every other kind is a cancel
    // that first asks its question.
    if (action.kind == OrderAction::Kind::ContinuePaying) {
        auto checkout = std::make_shared<OrderDetailController>();
        checkout->setOrderId(orderId);
        if (auto nav = navigationController()) nav->pushViewController(checkout, true);
        return;
    }
    const auto weak = weakSelf<OrderListScreen>();
    // A null question is shown as an empty text. The order id is captured as text rather than as
    // the section, so a reload before the answer cannot switch which order is cancelled.
    confirm(action.question ? action.question : "", [weak, orderId] {
        if (auto self = weak.lock()) self->delOrder(orderId);
    });
}

}  // namespace norvi
