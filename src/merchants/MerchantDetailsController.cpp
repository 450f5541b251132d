/*
 * Runs the store detail screen: it requests the store by merchantId_ and fills the shared
 * MerchantDetailsState from the reply. MerchantDetailsSections draws the table from that state and
 * reports taps back through the host methods here. requestDone routes the store reply to
 * applyStore and the order reply to applyAutoOrder. An order runs through takeOrderAction, then
 * the dialog's autoOrderConfirmed, then applyAutoOrder, which opens the new order. Other taps push
 * a detail, map, comment or web screen, and each needs a loaded store or an existing list entry.
 */
#include "merchants/MerchantDetailsController.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
#include "core/PhoneCall.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "deals/GoodsDetailController.h"
#include "deals/OtherMerchat.h"
#include "deals/YouhuiDetailController.h"
#include "home/HomeYouhui.h"
#include "home/MyWebViewController.h"
#include "home/TuanGoods.h"
#include "merchants/AutoOrderDialog.h"
#include "merchants/Merchant.h"
#include "merchants/MerchantDetailsSections.h"
#include "merchants/MerchantMapController.h"
#include "orders/OrderDetailController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "social/CommentListController.h"
#include "social/CommentPhotoTap.h"
#include "social/GoodsComment.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// The store with its lists; its stored reply stands in when the transfer fails.
constexpr auto kStoreDetail = ServerCall::read("store", "index");
// The self-service order: an action without a ctl, answered with "return" and "order_id".
constexpr auto kAutoOrder = ServerCall::action("", "auto_order");

// Writes the id as plain decimal, so 42 becomes "42"; 16 bytes hold the longest int32,
// "-2147483648", with its terminator.
std::string storeDecimal(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

// The whole list of a reply, or an empty one for a list the reply did not carry.
template <typename T>
std::vector<T> storeListOrEmpty(const std::optional<std::vector<T>>& list) {
    // Copies the list, so the state keeps its own vector apart from the Merchant's.
    return list ? *list : std::vector<T>();
}

}  // namespace

MerchantDetailsController::MerchantDetailsController() = default;

MerchantDetailsController::~MerchantDetailsController() = default;

void MerchantDetailsController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    myTableView_ =
        std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 64), TableView::Style::Plain);
    root->addSubview(myTableView_);
    setView(root);
}

void MerchantDetailsController::viewDidLoad() {
    navigationItem().setTitle(std::string("门店详情"));
    view()->setBackgroundColor(Color::gray(0.93));
    myTableView_->setBackgroundColor(Color::clear());
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    MerchantDetailsState& st = *state_;
    // The sections share state_ and are given the four folds; they must exist before the table
    // takes them as its data source and delegate below.
    sections_ = std::make_unique<MerchantDetailsSections>(
        state_, weakSelf<MerchantDetailsHost>(),
        MerchantDetailsSections::Folds{st.otherArray, st.tuanArray, st.goodArray, st.youhuiArray});
    myTableView_->setDataSource(sections_->table());
    myTableView_->setDelegate(sections_->table());
    requests_.setDelegate(weakSelf<HttpDelegate>());

    autoOrderDialog_ = AutoOrderDialog::make(view(), myTableView_);
    autoOrderDialog_->setDelegate(weakSelf<AutoOrderDialogDelegate>());
    // Comes last because the refresh header's callback sends the store request, which needs the
    // requests' delegate set above.
    setupRefresh();
}

// Null until viewDidLoad has made the sections.
SectionTable* MerchantDetailsController::sectionTable() const { return sections_ ? sections_->table().get() : nullptr; }

void MerchantDetailsController::reloadTable() {
    if (myTableView_) myTableView_->reloadData();
}

// ---------------------------------------------------------------------------------------------------------
// Requests and replies

void MerchantDetailsController::setupRefresh() {
    if (myTableView_) RefreshControl::headerOn(*myTableView_, [this] { headerRereshing(); })->beginRefreshing();
}

void MerchantDetailsController::headerRereshing() { loadNetData(); }

void MerchantDetailsController::loadNetData() {
    // The store is named by merchantId_ as text, so id 1203 is sent as data_id "1203".
    requests_.send(kStoreDetail, {{"data_id", storeDecimal(merchantId_)}});
}

void MerchantDetailsController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Built once for every controller; each entry pairs a request's ctl and act with the handler
    // for its reply.
    static const ReplyRoutes<MerchantDetailsController> routes{
        {{kAutoOrder.ctl, kAutoOrder.act, &MerchantDetailsController::applyAutoOrder},
         {kStoreDetail.ctl, kStoreDetail.act, &MerchantDetailsController::applyStore}},
        NoReply::alert()};
    // The overlay is the order's: a store reload's reply leaves it up while the order is on its way.
    overlay_.replied(requests_);
    routes.dispatch(*this, reply);
    // Whatever the reply or its route, the refresh header and footer are stopped after it.
    endRefreshing();
}

void MerchantDetailsController::endRefreshing() {
    if (!myTableView_) return;
    if (auto header = myTableView_->refreshControl()) header->endRefreshing();
    if (auto footer = myTableView_->refreshFooter()) footer->endRefreshing();
}

void MerchantDetailsController::applyStore(const nlohmann::json& reply) {
    // A fresh Merchant on each reply, so a list the reply leaves out shows as empty instead of
    // keeping the previous load's entries.
    auto merchant = std::make_shared<Merchant>();
    merchant->setJson(reply);
    MerchantDetailsState& st = *state_;
    st.merchant = merchant;
    st.autoOrder = merchant->is_auto_order();

    autoOrderDialog_->setTitle(toString(reply, "name"));
    autoOrderDialog_->setDescribe(toString(reply, "brief"));
    autoOrderDialog_->setAutoOrderFrame();

    // Every load shows each list folded again.
    st.otherArray.setEntries(storeListOrEmpty(merchant->other_supplier()));
    st.tuanArray.setEntries(storeListOrEmpty(merchant->ma_tuan_list()));
    st.goodArray.setEntries(storeListOrEmpty(merchant->ma_good_list()));
    st.youhuiArray.setEntries(storeListOrEmpty(merchant->ma_youhui_list()));
    for (ListFold* fold : {static_cast<ListFold*>(&st.otherArray), static_cast<ListFold*>(&st.tuanArray),
                           static_cast<ListFold*>(&st.goodArray), static_cast<ListFold*>(&st.youhuiArray)})
        fold->fold();

    // commentCount keeps the full number while commentArray holds at most kShownComments: with a
    // limit of 3, a reply with 7 comments gives a count of 7 and keeps the first 3 comments.
    auto comments = storeListOrEmpty(merchant->ma_comment_list());
    st.commentCount = comments.size();
    comments.resize(std::min(comments.size(), kShownComments));
    st.commentArray = std::move(comments);

    // The rows may show other entries than before: their heights are measured again.
    sections_->table()->replyAccepted();
    reloadTable();
}

void MerchantDetailsController::applyAutoOrder(const nlohmann::json& reply) {
    // Only a "return" of 1 counts as success; any other value shows the server's "info" text and
    // opens nothing.
    if (toInt(reply, "return") != 1) {
        NorviMessage::alert(toString(reply, "info"));
        return;
    }
    auto order = std::make_shared<OrderDetailController>();
    order->setOrderId(toString(reply, "order_id"));
    push(order);
}

// ---------------------------------------------------------------------------------------------------------
// The self-service order

void MerchantDetailsController::takeOrderAction() {
    // When logged in, this opens the amount dialog. Otherwise it shows a message and pushes the
    // login screen with its back button, leaving the dialog closed.
    if (GlobalVariables::sharedInstance().is_login()) {
        autoOrderDialog_->open();
        return;
    }
    NorviMessage::alertMesssageNoBtn("请先登录", view());
    auto login = std::make_shared<LoginController>();
    login->setIsShowBack(true);
    push(login);
}

void MerchantDetailsController::autoOrderConfirmed(const std::string& money) {
    // An order still on its way is neither ended nor doubled by another (send refuses it): the server may
    // make it.
    const auto& merchant = state_->merchant;
    // With no loaded store there is no id to order at, so nothing is sent.
    if (!merchant) return;
    // The overlay goes up only when send accepted the order, and once hidden it is removed from
    // the view.
    if (requests_.send(kAutoOrder, {{"location_id", storeDecimal(merchant->merchant_id())}, {"money", money}}))
        overlay_.show(view()).setRemoveFromSuperViewOnHide(true);
}

// ---------------------------------------------------------------------------------------------------------
// Taps

void MerchantDetailsController::push(const std::shared_ptr<ViewController>& screen) {
    // Without a navigation controller, nothing is shown.
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void MerchantDetailsController::goMerchantMap() {
    if (!state_->merchant) return;
    auto map = std::make_shared<MerchantMapController>();
    // The map gets the same Merchant object this screen holds.
    map->setMerchant(state_->merchant);
    push(map);
}

void MerchantDetailsController::callMerchant() {
    if (const auto& merchant = state_->merchant) PhoneCall::dial(merchant->tel().value_or(""));
}

void MerchantDetailsController::goGoodsDetail(int row, bool goods) {
    // A true goods picks the goods list and detail type 1, otherwise the tuan list and type 0; a
    // row with no entry or a null entry opens nothing.
    const auto* item = (goods ? state_->goodArray : state_->tuanArray).entry(row);
    if (!item || !*item) return;
    auto detail = std::make_shared<GoodsDetailController>();
    detail->setGoodId(storeDecimal((*item)->goods_id()));
    detail->setType(goods ? 1 : 0);
    push(detail);
}

void MerchantDetailsController::goYouhuiDetail(int row) {
    // Same guard as goGoodsDetail: a row with no entry or a null entry opens nothing.
    const auto* item = state_->youhuiArray.entry(row);
    if (!item || !*item) return;
    auto detail = std::make_shared<YouhuiDetailController>();
    detail->setYouhuiId((*item)->youhuiId());
    push(detail);
}

void MerchantDetailsController::gotoDetailMerchant(std::int32_t merchantId) {
    // The status bar and navigation bar are shown again before another store's screen, which loads
    // that store by the given id.
    Application::shared().setStatusBarHidden(false, true);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, true);
    auto detail = std::make_shared<MerchantDetailsController>();
    detail->setMerchantId(merchantId);
    push(detail);
}

void MerchantDetailsController::checkMerchantDiscrible() {
    if (!state_->merchant) return;
    auto web = std::make_shared<MyWebViewController>();
    // An unset brief opens the web screen with empty content.
    web->setContent(state_->merchant->brief().value_or(""));
    web->setTitleStr(std::string("详情"));
    push(web);
}

void MerchantDetailsController::goCommentListAction() {
    if (!state_->merchant) return;
    auto comments = std::make_shared<CommentListController>();
    comments->setMyId(storeDecimal(state_->merchant->merchant_id()));
    // The comment list is asked for comments of type "store" on this store's id.
    comments->setMyTypeStr("store");
    push(comments);
}

void MerchantDetailsController::clickImage(const std::string& rowText, const std::string& indexText) {
    // The row and index arrive as text and go to CommentPhotoTap unparsed, together with the
    // comments currently shown.
    CommentPhotoTap::open(*this, state_->commentArray, rowText, indexText);
}

}  // namespace norvi
