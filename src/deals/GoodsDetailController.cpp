/*
 * Runs the goods detail screen. It asks the server for one goods record and routes each reply by
 * its ctl and act to a member that applies it. It hands the shared GoodsDetailState to the
 * sections that draw the table and to the buying piece that works out prices and the cart.
 * viewDidLoad must come before any load, since it makes the buying piece, the sections and the
 * floating buy bar that replies and scrolls use; many members check for a missing table or buying
 * piece. Bar buttons, the affiliate button and the rows' delegate calls lead to server actions or
 * pushed screens, and leaving for good stops row timers and drops the table.
 */
#include "deals/GoodsDetailController.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "affiliate/SwitchdeckController.h"
#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/MyTool.h"
#include "core/NetworkManager.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/UMShare.h"
#include "deals/Goods.h"
#include "deals/GoodsDetailAffiliateBar.h"
#include "deals/GoodsDetailBuying.h"
#include "deals/GoodsDetailCell0.h"
#include "deals/GoodsDetailCell1.h"
#include "deals/GoodsDetailRelateGoodsCell.h"
#include "deals/GoodsDetailSections.h"
#include "deals/OtherMerchat.h"
#include "deals/SuspensionBuyView.h"
#include "home/MyWebViewController.h"
#include "merchants/MerchantDetailsController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "social/CommentListController.h"
#include "social/CommentPhotoTap.h"
#include "widgets/ListScreenViews.h"
#include "widgets/PullDownRefresh.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// The detail read names no act; the server's reply names itself "index".
constexpr auto kDetail = ServerCall::read("deal");
constexpr std::string_view kDetailReplyAct = "index";
// Action calls: their replies come back under their own ctl and act and are routed in requestDone.
constexpr auto kCollect = ServerCall::action("deal", "add_collect");
constexpr auto kFxAdd = ServerCall::action("uc_fx", "add_user_fx_deal");
constexpr auto kFxDel = ServerCall::action("uc_fx", "del_user_deal");

// Pictures for the collect button. Which one shows follows the server's is_collect.
const char* const kNotCollected = "ico_no_collection.png";
const char* const kCollected = "ico_collection.png";

double detailScreenWidth() { return Screen::main().bounds().width(); }

// The floating bar shows once the scroll has passed the gallery's height.
double floatingBarThreshold() { return GoodsDetailCell0::kGalleryRatio * detailScreenWidth(); }

// Types other than 0, 1 and 4 leave the bar's title unset.
const char* titleForType(std::int32_t type) {
    switch (type) {
        case 0:
            return "团购详情";
        case 1:
            return "商品详情";
        case 4:
            return "积分商品";
        default:
            return nullptr;
    }
}

// Before the view has loaded there is no buying piece, so no ids to buy.
const std::vector<std::string>& noGoodsIds() {
    // A static empty list, so the reference returned stays valid after the call.
    static const std::vector<std::string> empty;
    return empty;
}

}  // namespace

GoodsDetailController::GoodsDetailController() = default;

GoodsDetailController::~GoodsDetailController() {
    // Stops the share picture's load if it is still under way. Its callback holds the share only
    // weakly in any case.
    if (shareImageLoad_) shareImageLoad_->cancel();
}

// ---------------------------------------------------------------------------------------------------------
// Building

void GoodsDetailController::loadView() {
    auto views = ListScreenViews::detail();
    // Kept to set up, refresh and finally drop the table; setView takes the root.
    myTableView_ = views.table;
    setView(views.root);
}

void GoodsDetailController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    const double w = detailScreenWidth();
    // type_ must be set before the view loads; it picks the title here and the bar buttons below.
    if (const char* title = titleForType(type_)) navigationItem().setTitle(std::string(title));
    view()->setBackgroundColor(Color::gray(0.93));
    // The bar's closures hold the controller weakly, so a press after it has gone does nothing.
    auto weak = weakSelf<GoodsDetailController>();
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
        auto s = weak.lock();
        auto nav = s ? s->navigationController() : nullptr;
        if (nav) nav->popViewControllerAnimated(true);
    }));
    buildBarButtons();

    // Set before any request is sent, so every reply reaches requestDone.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // The floating bar shows the price the buying piece works out; it goes on the view above the table.
    buyBottomView_ = std::make_shared<SuspensionBuyView>(Rect(0, 0, w, SuspensionBuyView::kHeight));
    // The buying piece is made before the sections, which take it. It gets the bar as the place to
    // show its prices.
    buying_ = GoodsDetailBuying::make(weakSelf<GoodsDetailHost>(), state_, buyBottomView_);
    sections_ = std::make_unique<GoodsDetailSections>(state_, weakSelf<GoodsDetailHost>(), buying_, state_->stores);
    // Scrolls reach scrollViewDidScroll here, which shows or hides the floating bar.
    sections_->table()->setScrollDelegate(weakSelf<ScrollViewDelegate>());
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    myTableView_->setBackgroundColor(Color::clear());
    EdgeInsets insets = myTableView_->contentInset();
    // Only the bottom inset changes, to 10; the other insets are kept.
    insets.bottom = 10;
    myTableView_->setContentInset(insets);
    myTableView_->setDataSource(sections_->table());
    myTableView_->setDelegate(sections_->table());

    buyBottomView_->setDelegate(buying_);
    // Hidden until the first scroll past the gallery's height.
    buyBottomView_->setHidden(true);
    view()->addSubview(buyBottomView_);

    // The affiliate bar sits 94 above the bottom of the application frame, as wide as the view.
    // Its button leads to fxAction.
    affiliateBar_ = std::make_unique<GoodsDetailAffiliateBar>(view()->frame().width(),
                                                              Screen::main().applicationFrame().height() - 94, [weak] {
                                                                  if (auto s = weak.lock()) s->fxAction();
                                                              });

    // Set up last, once the table has its data source and delegate.
    setupRefresh();
}

void GoodsDetailController::buildBarButtons() {
    auto weak = weakSelf<GoodsDetailController>();
    // Makes one 21 by 20 icon button that runs a member through a pointer to member, weakly held.
    auto button = [&](double x, const char* picture, void (GoodsDetailController::*action)()) {
        auto b = std::make_shared<Button>(Rect(x, 0, 21, 20));
        b->setImage(Image::named(picture), ControlState::Normal);
        b->addTarget(
            [weak, action](Control&) {
                if (auto s = weak.lock()) ((*s).*action)();
            },
            ControlEvent::TouchUpInside);
        return b;
    };
    // Types other than 0 and 1 get the share button alone. collectBtn_ stays null there, so
    // showCollected does nothing.
    if (type_ != 0 && type_ != 1) {
        navigationItem().setRightBarButtonItem(
            BarButtonItem::withCustomView(button(0, "ico_myshare.png", &GoodsDetailController::shareAction)));
        return;
    }
    auto holder = std::make_shared<View>(Rect(0, 0, 60, 20));
    // Starts as not collected until a reply's is_collect says otherwise. The share button sits 39
    // along in the same 60-wide holder.
    collectBtn_ = button(0, kNotCollected, &GoodsDetailController::collectionAction);
    holder->addSubview(collectBtn_);
    holder->addSubview(button(39, "ico_myshare.png", &GoodsDetailController::shareAction));
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(holder));
}

void GoodsDetailController::viewWillAppear(bool) {
    // The tab bar hides while this screen shows and comes back as it goes.
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(true, true);
}

void GoodsDetailController::viewWillDisappear(bool) {
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(false, true);
}

void GoodsDetailController::viewDidDisappear(bool) {
    // A disappearance under a pushed screen keeps everything. Only a pop or dismissal ends the
    // buying piece and drops the rows.
    if (!isMovingFromParentViewController() && !isBeingDismissed()) return;
    if (buying_) buying_->leave();
    dropRows();
}

void GoodsDetailController::dropRows() {
    if (!myTableView_) return;
    // Rows that someone else still holds must not keep their timers running either: the title's countdown
    // stops and the combination's carousel goes.
    for (const auto& cell : myTableView_->visibleCells()) {
        // Rows of any other type are passed over.
        if (auto* title = dynamic_cast<GoodsDetailCell1*>(cell.get())) title->stopCountdown();
        if (auto* combination = dynamic_cast<GoodsDetailRelateGoodsCell*>(cell.get())) combination->setCellContent({});
    }
    // The table stops asking the sections before it leaves the view, so nothing calls into it
    // afterwards.
    myTableView_->setDataSource({});
    myTableView_->setDelegate({});
    myTableView_->removeFromSuperview();
    myTableView_.reset();
}

// ---------------------------------------------------------------------------------------------------------
// Loading and replies

void GoodsDetailController::setupRefresh() {
    // After dropRows there is no table, and this does nothing.
    if (!myTableView_) return;
    auto weak = weakSelf<GoodsDetailController>();
    PullDownRefresh::start(*myTableView_, [weak] {
        // The pull-down's action is the detail load; its end comes in requestDone.
        if (auto s = weak.lock()) s->loadNetData();
    });
}

void GoodsDetailController::loadNetData() {
    // The sections are armed before the request goes out.
    if (sections_) sections_->table()->armFills();
    // notesLoaded goes false so the notes are measured again for the coming record.
    state_->notesLoaded = false;
    // With no goods id set, data_id goes out as empty text.
    requests_.send(kDetail, {{"data_id", goodId_.value_or("")}, {"type", std::to_string(type_)}});
}

void GoodsDetailController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = GoodsDetailController;
    // Built once and shared by every controller. Each entry ties a call's ctl and act to the
    // member that applies the reply.
    static const ReplyRoutes<C> routes{
        {{kDetail.ctl, kDetailReplyAct, &C::applyDetail},
         {kCollect.ctl, kCollect.act, &C::applyCollect, SignIn::RequiredTellingInfo},
         {kFxAdd.ctl, kFxAdd.act, &C::applyAffiliate, SignIn::RequiredPushingSignIn},
         {kFxDel.ctl, kFxDel.act, &C::applyAffiliate, SignIn::RequiredPushingSignIn},
         {GoodsDetailBuying::kAddCart.ctl, GoodsDetailBuying::kAddCart.act, &C::applyAddCart},
         {GoodsDetailBuying::kAddCartByRelate.ctl, GoodsDetailBuying::kAddCartByRelate.act, &C::applyAddCartByRelate}},
        NoReply::alert()};
    // The overlay stays while an action is still under way: a load's reply does not end it.
    overlay_.replied(requests_);
    routes.dispatch(*this, reply);
    // Every reply, whatever its branch, ends the pull-down.
    if (auto header = myTableView_ ? myTableView_->refreshControl() : nullptr) header->endRefreshing();
}

void GoodsDetailController::applyDetail(const nlohmann::json& reply) {
    // A reply that names no goods changes nothing: the rows shown keep the record and accessories they show.
    if (toInt(reply, "id") == 0) {
        NorviMessage::alert("商品不存在");
        return;
    }
    GoodsDetailState& state = *state_;
    state.isRefresh = true;
    // Emptied before readAccessories refills it, so accessories of an earlier record never stay.
    state.relateGoodsArray.clear();

    state.isMyFx = toInt(reply, "is_my_fx");
    state.isFx = toInt(reply, "is_fx");
    // The bar follows the two flags before the record is parsed. The table is passed as a raw
    // pointer and may be null after dropRows.
    affiliateBar_->update(state.isMyFx, state.isFx, *view(), myTableView_.get());

    state.goods = std::make_shared<Goods>();
    state.goods->setJson(reply);
    // The buying piece takes the record first. readAccessories then marks accessories selected
    // from the buying piece's ids as they stand after this call.
    buying_->goodsAccepted(*state.goods);
    state.stores.setEntries(state.goods->other_supplier());
    showCollected(reply);
    readAccessories(reply);

    // The rows show the new record: fill-once rows fill again and measured rows are measured again.
    state.notesLoaded = false;
    if (sections_) sections_->table()->replyAccepted();
    reloadTable();
    // The share is made from the first accepted record only. Later reloads keep its url, text and
    // picture.
    if (!uMShare_) makeShare();
}

void GoodsDetailController::showCollected(const nlohmann::json& reply) {
    // No collect button exists for types other than 0 and 1.
    if (!collectBtn_) return;
    switch (toInt(reply, "is_collect")) {
        case 0:
            collectBtn_->setImage(Image::named(kNotCollected), ControlState::Normal);
            break;
        case 1:
            collectBtn_->setImage(Image::named(kCollected), ControlState::Normal);
            break;
        // Any other value leaves the picture as it was.
        default:
            break;
    }
}

void GoodsDetailController::readAccessories(const nlohmann::json& reply) {
    const auto related = reply.find("relate_data");
    // A missing or non-object relate_data, or a missing or non-array goodsList, leaves the
    // accessory list empty.
    if (related == reply.end() || !related->is_object()) return;
    const auto list = related->find("goodsList");
    if (list == related->end() || !list->is_array()) return;
    for (const auto& element : *list) {
        // Non-object entries are skipped, so one bad entry does not drop the rest.
        if (!element.is_object()) continue;
        auto accessory = std::make_shared<Goods>();
        accessory->setJson(element);
        // The goods itself is left out of its own accessories. state_->goods is set by applyDetail
        // before this runs.
        if (accessory->goods_id() == state_->goods->goods_id()) continue;
        const auto& ids = buying_->goodsIdArray();
        accessory->setIsSelected(std::find(ids.begin(), ids.end(), accessory->goods_id()) != ids.end());
        state_->relateGoodsArray.push_back(std::move(accessory));
    }
}

void GoodsDetailController::makeShare() {
    const auto& goods = state_->goods;
    uMShare_ = std::make_shared<UMShare>();
    uMShare_->setShareUrl(goods->share_url());
    uMShare_->setShareText(goods->name());
    // The sheet offers the placeholder until the goods' picture has come.
    uMShare_->setShareImage(Image::named("nopic.png"));
    uMShare_->initShare();
    // With no picture name the placeholder stays the shared picture.
    if (goods->image().empty()) return;
    std::weak_ptr<UMShare> share = uMShare_;
    shareImageLoad_ = ImageLoader::shared().loadImage(goods->image(), ImageLoadOptions::RetryFailed,
                                                      [share](const ImageNotice& notice) {
                                                          auto s = share.lock();
                                                          // Only a load that brought a picture replaces the
                                                          // placeholder, and only while the share still
                                                          // exists.
                                                          if (s && notice.image) s->setShareImage(notice.image);
                                                      });
}

void GoodsDetailController::applyCollect(const nlohmann::json& reply) {
    showCollected(reply);
    // The server's info text shows only while the view is loaded.
    if (isViewLoaded()) NorviMessage::alertMesssageNoBtn(toString(reply, "info"), view(), 1);
}

void GoodsDetailController::applyAffiliate(const nlohmann::json& reply) {
    // A status of 1 sets the pull-down up again with loadNetData as its action.
    if (toInt(reply, "status") == 1) setupRefresh();
    if (isViewLoaded()) NorviMessage::alertMesssageNoBtn(toString(reply, "info"), view(), 2);
}

void GoodsDetailController::reloadTable() {
    if (myTableView_) myTableView_->reloadData();
}

// ---------------------------------------------------------------------------------------------------------
// The bar's buttons and the affiliate button

void GoodsDetailController::collectionAction() {
    if (!GlobalVariables::sharedInstance().is_login()) {
        // Signed out, the sign-in screen is pushed and no request is sent.
        NorviLoginState::pushSignIn(shared_from_this());
        return;
    }
    requests_.send(kCollect, {{"id", goodId_.value_or("")}});
}

void GoodsDetailController::shareAction() {
    // Before the first detail reply there is no share, and the tap does nothing.
    if (uMShare_) uMShare_->startShare(shared_from_this());
}

void GoodsDetailController::fxAction() {
    // Cancelling wins: isMyFx 1 asks to cancel whatever isFx is. Otherwise isFx 2 asks to add, and
    // any other pair asks nothing.
    const char* question = state_->isMyFx == 1 ? "确认取消分销吗？"
                           : state_->isFx == 2 ? "确认分销该商品吗？"
                                               : nullptr;
    if (!question) return;
    auto weak = weakSelf<GoodsDetailController>();
    NorviMessage::alertYesAndNO(question,
                                [weak] {
                                    // Only the yes answer sends. The no answer has no action.
                                    if (auto s = weak.lock()) s->sendAffiliateChange();
                                },
                                {});
}

void GoodsDetailController::sendAffiliateChange() {
    // Judged again at the answer: a reload while the question stood may have changed the goods' state.
    const ServerCall* call = state_->isMyFx == 1 ? &kFxDel : state_->isFx == 2 ? &kFxAdd : nullptr;
    if (!call) return;
    // With no goods id set, deal_id goes out as empty text.
    sendAction(*call, {{"deal_id", goodId_.value_or("")}});
}

void GoodsDetailController::sendAction(const ServerCall& call, const nlohmann::json& args) {
    // The overlay shows only with a loaded view, but the request goes out either way.
    if (isViewLoaded()) overlay_.show(view());
    requests_.send(call, args);
}

void GoodsDetailController::showNote(const std::string& note) {
    if (isViewLoaded()) NorviMessage::alertMesssageNoBtn(note, view(), 1);
}

void GoodsDetailController::reloadGallery() {
    // Reloads just the first row of the gallery section.
    if (myTableView_) myTableView_->reloadRowsAtIndexPaths({IndexPath(GoodsDetailSections::kGallery, 0)});
}

void GoodsDetailController::scrollToAttributes() {
    if (myTableView_)
        myTableView_->scrollToRowAtIndexPath(IndexPath(GoodsDetailSections::kAttributes, 0),
                                             TableView::ScrollPosition::Top, true);
}

// ---------------------------------------------------------------------------------------------------------
// Where the rows lead

void GoodsDetailController::openScreen(const std::shared_ptr<ViewController>& screen) {
    // Without a navigation controller nothing opens.
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void GoodsDetailController::goCommentListAction() {
    auto comments = std::make_shared<CommentListController>();
    comments->setMyId(goodId_.value_or(""));
    comments->setMyTypeStr("deal");
    openScreen(comments);
}

void GoodsDetailController::goMerDetailsAction(const std::string& merchantIdText) {
    auto store = std::make_shared<MerchantDetailsController>();
    // The decimal text from the store row is turned back into a number for the store screen.
    store->setMerchantId(textIntValue(merchantIdText));
    openScreen(store);
}

void GoodsDetailController::goMoreMessageAction() {
    // Before the first detail reply there is no description to show.
    if (!state_->goods) return;
    auto page = std::make_shared<MyWebViewController>();
    page->setContent(state_->goods->goods_desc());
    page->setTitleStr(std::string("详情"));
    openScreen(page);
}

void GoodsDetailController::clickImage(const std::string& rowText, const std::string& indexText) {
    // Both the row and the index come as text, and are passed on as they are.
    if (state_->goods) CommentPhotoTap::open(*this, state_->goods->commentArray(), rowText, indexText);
}

void GoodsDetailController::refreshTableView(const std::string& height) {
    state_->notesLoaded = true;
    // strtof reads a leading number: "120.5" gives 120.5, "80px" gives 80, and text with no number
    // gives 0.
    state_->notesHeight = std::strtof(height.c_str(), nullptr);
    reloadTable();
}

// ---------------------------------------------------------------------------------------------------------
// Buying, on the buying piece

void GoodsDetailController::applyAddCart(const nlohmann::json& reply) { buying_->applyAddCart(reply); }
void GoodsDetailController::applyAddCartByRelate(const nlohmann::json& reply) { buying_->applyAddCartByRelate(reply); }

const std::vector<std::string>& GoodsDetailController::goodsIdArray() const {
    // Before viewDidLoad these fall back to an empty id list, a price difference of "0" and no
    // row.
    return buying_ ? buying_->goodsIdArray() : noGoodsIds();
}
const std::string& GoodsDetailController::diffPrice() const {
    static const std::string none = "0";
    return buying_ ? buying_->diffPrice() : none;
}
std::shared_ptr<GoodsDetailRelateGoodsCell> GoodsDetailController::relateGoodsCell() const {
    return buying_ ? buying_->relateGoodsCell() : nullptr;
}

void GoodsDetailController::scrollViewDidScroll(ScrollView& scrollView) {
    const double y = scrollView.contentOffset().y;
    const double threshold = floatingBarThreshold();
    // Strictly past the threshold shows the bar and strictly before it hides the bar. An offset
    // exactly at the threshold leaves the bar as it was.
    if (y > threshold) {
        buyBottomView_->setHidden(false);
    } else if (y < threshold) {
        buyBottomView_->setHidden(true);
    }
}

}  // namespace norvi
