/*
 * Drives the member's own shop list: a header picture and member row, then paged goods rows.
 * PagedRows calls loadPage for each page, and requestDone routes the list reply to applyMyFx and
 * both row actions to applyAction, ending the list's loading once no read waits. The row buttons
 * go through leftBtn and rightBtn, which copy the item into chosen_ and then either share it or
 * show a confirmation; clickedButtonAtIndex sends the matching action on chosen_, and a successful
 * action asks page 1 again. The user_data of each list reply feeds the header, the shop panel and
 * the shop share.
 */
#include "affiliate/MyDistributionController.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "account/ChangeUserInfoController.h"
#include "affiliate/AffiliateTable.h"
#include "affiliate/ShopBackground.h"
#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/ImageViewNetstash.h"
#include "core/MoneyText.h"
#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/Theme.h"
#include "core/UMShare.h"
#include "deals/GoodsDetailController.h"
#include "home/MyWebController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "widgets/FDAlertView.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/ListRowSection.h"
#include "widgets/SectionTable.h"
#include "widgets/ViewRowSection.h"

namespace norvi {

namespace {

constexpr auto kMyFx = ServerCall::read("uc_fx", "my_fx");
constexpr auto kDoIsEffect = ServerCall::action("uc_fx", "do_is_effect");
constexpr auto kDelUserDeal = ServerCall::action("uc_fx", "del_user_deal");

// Gives decimal text for row numbers, ids and page numbers; 16 bytes hold any int.
std::string myFxNumber(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// Message alerts are placed over the key window, taken here as a plain View.
std::shared_ptr<View> keyWindowView() {
    std::shared_ptr<View> window = Application::shared().keyWindow();
    return window;
}

}  // namespace

// PagedRows calls the first callback to ask for a page, and uses the second to read the reply's
// "item" array into rows.
MyDistributionController::MyDistributionController()
    : goods_([this](int page) { loadPage(page); },
             [](const nlohmann::json& reply) { return readList<MyDistribution>(reply, "item"); }) {
    setTitle(std::string("我的"));
}

MyDistributionController::~MyDistributionController() {
    // A share picture still loading is cancelled along with the screen.
    if (shareImageLoad_) shareImageLoad_->cancel();
}

void MyDistributionController::loadView() {
    tableView_ = AffiliateTable::make();
    setView(tableView_);
}

void MyDistributionController::viewDidLoad() {
    auto weak = weakSelf<MyDistributionController>();
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
        if (auto s = weak.lock()) s->back();
    }));
    // The shop share uses the fields of the last list reply, which are empty until one arrives.
    navigationItem().setRightBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_myshare.png", "", [weak] {
        if (auto s = weak.lock()) s->shareShop();
    }));
    requests_.setDelegate(weakSelf<HttpDelegate>());

    // buildHeader comes first because ShopBackground and the first two sections wrap topImgView_
    // and memberRow_, which it creates.
    buildHeader();
    // ShopBackground is given the header picture view. The picture row's tap calls its choose, and
    // applyMyFx passes it the stored background address.
    background_ =
        std::make_shared<ShopBackground>(weakSelf<ViewController>(), topImgView_, ShopBackground::BarAfterPick::Shown);
    // The share sheet is set up once here. openShare only changes its address, text and picture
    // before each share.
    share_ = std::make_shared<UMShare>();
    share_->setKeyRule(UMShare::KeyRule::ByConfigRead);
    share_->buildTargets();
    buildTable();
    goods_.attach(tableView_, nullptr, PagedList::Paging::Pages, PagedList::FooterEnd::LastPageNote);
    goods_.reload();
}

void MyDistributionController::buildHeader() {
    const double W = Screen::main().bounds().width();
    // The view is 150 points high, matching the picture section's row height. It fills and clips
    // so any picture covers the row.
    topImgView_ = std::make_shared<ImageView>(Rect(0, 0, W, 150));
    topImgView_->setContentMode(ContentMode::ScaleAspectFill);
    topImgView_->setClipsToBounds(true);

    // The row is 80 points high with half-point lines at the top and at 79.5, its bottom edge. Its
    // height and colour match the member section.
    memberRow_ = std::make_shared<View>(Rect(0, 0, W, 80));
    memberRow_->setBackgroundColor(Color::rgb(250, 238, 238));
    memberRow_->addSubview(homerow::makeLine(Rect(0, 0, W, 0.5)));
    memberRow_->addSubview(homerow::makeLine(Rect(0, 79.5, W, 0.5)));
    headImgView_ = std::make_shared<ImageView>(Rect(10, 10, 60, 60));
    // A radius of half the 60-point side makes the avatar round.
    headImgView_->setCornerRadius(30);
    headImgView_->setClipsToBounds(true);
    headImgView_->setBorderWidth(2);
    headImgView_->setBorderColor(Color::white());
    memberRow_->addSubview(headImgView_);

    auto weak = weakSelf<MyDistributionController>();
    // The name and the commission end at W − 110, which leaves room for the 100-point shop button
    // at W − 105 and its arrow at W − 14.
    nameBtn_ = std::make_shared<Button>(Rect(80, 14, W - 190, 24));
    nameBtn_->titleLabel()->setFont(Font::systemFont(14));
    nameBtn_->setTitleColor(Color::gray(0.4), ControlState::Normal);
    nameBtn_->setContentHorizontalAlignment(Control::HorizontalAlignment::Left);
    nameBtn_->addTarget(
        [weak](Control&) {
            auto s = weak.lock();
            if (auto nav = s ? s->navigationController() : nullptr)
                nav->pushViewController(std::make_shared<ChangeUserInfoController>(), true);
        },
        ControlEvent::TouchUpInside);
    memberRow_->addSubview(nameBtn_);
    commissionLabel_ = homerow::makeLabel(Rect(80, 44, W - 190, 21), 14, Color::gray(0.4));
    memberRow_->addSubview(commissionLabel_);

    auto shop = std::make_shared<Button>(Rect(W - 105, 25, 100, 30));
    shop->setTitle(std::string("我的小店"), ControlState::Normal);
    shop->titleLabel()->setFont(Font::systemFont(13));
    shop->setTitleColor(Theme::accent(), ControlState::Normal);
    shop->setImage(Image::named("ic_my_distribution_store_qrcode"), ControlState::Normal);
    auto arrow = std::make_shared<ImageView>(Rect(W - 14, 36, 9, 8));
    arrow->setImage(Image::named("ic_arrow_down_solid_main_color"));
    shop->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->showShopPanel();
        },
        ControlEvent::TouchUpInside);
    memberRow_->addSubview(shop);
    memberRow_->addSubview(arrow);
}

void MyDistributionController::buildTable() {
    auto weak = weakSelf<MyDistributionController>();
    table_ = std::make_shared<SectionTable>();
    // The picture row has no background colour of its own, and tapping it lets background_ choose
    // a picture.
    ViewRowSection::Look top{150, TableViewCell::AccessoryType::None, std::nullopt, false};
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier0", topImgView_, top, [weak] {
        if (auto s = weak.lock()) s->background_->choose();
    }));
    ViewRowSection::Look member{80, TableViewCell::AccessoryType::None, Color::rgb(250, 238, 238), false};
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier1", memberRow_, member));
    // The goods rows work as on the market screen, but use MyDistributionCell with this controller
    // as delegate for both buttons.
    table_->add(std::make_shared<ListRowSection>(
        ListRowSection::Rows{"CellIdentifier2", AffiliateGoodsRow::kHeight,
                             [weak] {
                                 auto s = weak.lock();
                                 return s ? static_cast<int>(s->goods_.rowCount()) : 0;
                             },
                             [weak](const std::string& id) {
                                 auto cell = std::make_shared<MyDistributionCell>(TableViewCell::Style::Default, id);
                                 if (auto s = weak.lock()) cell->setDelegate(s->weakSelf<MyDistributionCellDelegate>());
                                 return cell;
                             },
                             [weak](TableViewCell& cell, int row) {
                                 auto s = weak.lock();
                                 const MyDistribution* item = s ? s->goods_.row(row) : nullptr;
                                 if (item)
                                     static_cast<MyDistributionCell&>(cell).setCellContent(*item, myFxNumber(row));
                             },
                             [weak](int row) {
                                 auto s = weak.lock();
                                 const MyDistribution* item = s ? s->goods_.row(row) : nullptr;
                                 if (!item) return;
                                 auto detail = std::make_shared<GoodsDetailController>();
                                 detail->setGoodId(myFxNumber(item->distri_id()));
                                 detail->setType(1);
                                 if (auto nav = s->navigationController()) nav->pushViewController(detail, true);
                             }}));
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
}

void MyDistributionController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Back from a goods detail or the shop page: page 1 again, whose rows replace the list, so no page
    // shows twice.
    if (!isFirst_) goods_.askPage(1);
    // The first appearance is skipped, because viewDidLoad's reload has already asked for page 1.
    isFirst_ = false;
}

void MyDistributionController::viewWillDisappear(bool) {
    // A pull-down still spinning when the tab is left is stopped here.
    if (goods_.header()) goods_.header()->endRefreshing();
}

void MyDistributionController::back() { NotificationCenter::defaultCenter().postNotification("back_center"); }

// Only the page number is sent; this list has no search key.
void MyDistributionController::loadPage(int page) { requests_.send(kMyFx, {{"page", myFxNumber(page)}}); }

// ---------------------------------------------------------------------------------------------------------
// Replies

void MyDistributionController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = MyDistributionController;
    // Both row actions share applyAction. The route table is built once, on the first reply, and a
    // missing reply gets an alert.
    static const ReplyRoutes<C> routes{{{kMyFx.ctl, kMyFx.act, &C::applyMyFx, SignIn::Required},
                                        {kDoIsEffect.ctl, kDoIsEffect.act, &C::applyAction, SignIn::Required},
                                        {kDelUserDeal.ctl, kDelUserDeal.act, &C::applyAction, SignIn::Required}},
                                       NoReply::alert()};
    // The overlay stays while a row action still waits: a list page arriving first does not end it.
    overlay_.replied(requests_);
    routes.dispatch(*this, reply);
    // The paged list ends its loading only when no read is still in flight, so an action reply
    // arriving mid-page leaves it loading.
    if (!requests_.reads().isRequestInFlight()) goods_.requestEnded();
}

void MyDistributionController::applyMyFx(const nlohmann::json& reply) {
    // A missing or non-object user_data is read as an empty object, so each field below gets
    // toString's result for an absent key.
    const auto empty = nlohmann::json::object();
    const auto found = reply.find("user_data");
    const nlohmann::json& user = found != reply.end() && found->is_object() ? *found : empty;
    userName_ = toString(user, "user_name");
    userAvatar_ = toString(user, "user_avatar");
    shareMallUrl_ = toString(user, "share_mall_url");
    fxMallBg_ = toString(user, "fx_mall_bg");
    shareMallQrcode_ = toString(user, "share_mall_qrcode");
    nameBtn_->setTitle(userName_, ControlState::Normal);
    commissionLabel_->setText("当前佣金" + MoneyText::twoDecimals(toMoney(user, "fx_money")) + "元");
    // The background is applied on every list page, not only on page 1.
    background_->showStored(fxMallBg_);
    ImageViewNetstash::setImageWithURL(headImgView_, userAvatar_, nullptr, ImageLoadOptions::RetryFailed);

    // A reply without its list empties the rows; the header rows and the pull-down stay.
    goods_.acceptListAt(reply, "item");
}

void MyDistributionController::applyAction(const nlohmann::json& reply) {
    // Status 1 means the action took effect, so page 1 is asked again and the changed row shows
    // its new state. The server's info text is shown either way.
    if (toInt(reply, "status") == 1) goods_.askPage(1);
    NorviMessage::alertMesssageNoBtn(toString(reply, "info"), keyWindowView());
}

// ---------------------------------------------------------------------------------------------------------
// Row actions

void MyDistributionController::leftBtn(const std::string& rowStr) {
    // The row is parsed back from the text the cell was filled with. A row no longer in the list
    // does nothing.
    const MyDistribution* item = goods_.row(std::atoi(rowStr.c_str()));
    if (!item) return;
    // The item is copied, so a reload before the confirmation cannot change which deal is sent.
    chosen_ = *item;
    effectAlert_ =
        std::make_shared<AlertView>(std::string("确认您的操作？"), std::nullopt, weakSelf<AlertViewDelegate>(),
                                    std::string("取消"), std::vector<std::string>{"确定"});
    effectAlert_->show();
}

void MyDistributionController::rightBtn(const std::string& rowStr) {
    const MyDistribution* item = goods_.row(std::atoi(rowStr.c_str()));
    if (!item) return;
    chosen_ = *item;
    // On sale, the right button is "分享" and shares the goods at once. Off sale, it is "删除" and
    // asks for confirmation first. Any other state does nothing beyond recording the item.
    if (item->ud_is_effect() == 1) {
        openShare(item->share_url(), item->sub_name(), item->icon());
    } else if (item->ud_is_effect() == 0) {
        deleteAlert_ =
            std::make_shared<AlertView>(std::string("确定删除分销？"), std::nullopt, weakSelf<AlertViewDelegate>(),
                                        std::string("取消"), std::vector<std::string>{"确定"});
        deleteAlert_->show();
    }
}

void MyDistributionController::clickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    // Only button index 1 acts, and only when an item has been chosen. Each alert is matched by
    // its own pointer, so each confirmation sends its own action.
    if (buttonIndex != 1 || !chosen_) return;
    if (&alert == effectAlert_.get()) sendOnChosen(kDoIsEffect.act.data());
    if (&alert == deleteAlert_.get()) sendOnChosen(kDelUserDeal.act.data());
}

void MyDistributionController::sendOnChosen(const char* act) {
    overlay_.show(view());
    // The deal is named by the chosen item's distri_id, sent as text.
    const nlohmann::json args{{"deal_id", myFxNumber(chosen_->distri_id())}};
    // The action name picks the call back: do_is_effect's name gives kDoIsEffect, and any other
    // name gives kDelUserDeal.
    requests_.send(std::string_view(act) == kDoIsEffect.act ? kDoIsEffect : kDelUserDeal, args);
}

// ---------------------------------------------------------------------------------------------------------
// The shop: its panel, its page, its share

std::string MyDistributionController::shopAddress() {
    // The address is built from the configured domain and the session id. Either one, if absent,
    // becomes empty text.
    const auto& app = GlobalVariables::sharedInstance();
    return "http://" + app.configText("domain").value_or("") +
           "/wap/index.php?ctl=uc_fx&act=mall&sess_id=" + app.session_id().value_or("") + "&page_type=app&r=ZpK=";
}

void MyDistributionController::showShopPanel() {
    const double W = view()->bounds().width();
    const double panelW = W - 60;
    // The panel is 60 points narrower than the view and 35 points taller than it is wide. On a
    // 375-point view it is 315 × 350, with its top at (frame height − 64) / 2 − 175.
    const double panelH = W - 25;
    auto panel = std::make_shared<View>(
        Rect(30, (Screen::main().applicationFrame().height() - 64) / 2 - panelH / 2, panelW, panelH));
    panel->setBackgroundColor(Color::white());
    panel->setCornerRadius(5);
    // The QR code is a square inset 10 points. Without an address, the image view stays empty.
    auto qr = std::make_shared<ImageView>(Rect(10, 10, panelW - 20, panelW - 20));
    if (!shareMallQrcode_.empty())
        ImageViewNetstash::setImageWithURL(qr, shareMallQrcode_, Image::named("nopic.png"),
                                           ImageLoadOptions::RetryFailed);
    panel->addSubview(qr);

    auto weak = weakSelf<MyDistributionController>();
    // This helper is used only in the two calls just below, while the locals it takes by reference
    // are still in scope.
    auto button = [&](double x, const char* title, const char* background, bool opensShop) {
        // Each button is half the panel less 30 wide and sits 40 points above the panel's bottom.
        // With panelW 315, both are 127.5 wide, at x 20 and 167.5.
        auto b = std::make_shared<Button>(Rect(x, panelH - 40, panelW / 2 - 30, 30));
        b->setTitle(std::string(title), ControlState::Normal);
        b->titleLabel()->setFont(Font::systemFont(14));
        b->setBackgroundImage(Image::named(background), ControlState::Normal);
        b->addTarget(
            [weak, opensShop](Control&) {
                auto s = weak.lock();
                if (!s) return;
                // Either button hides and drops the panel, and only "我的小店" then opens the shop
                // page.
                if (s->shopPanel_) s->shopPanel_->hide();
                s->shopPanel_.reset();
                if (opensShop) s->openShopPage();
            },
            ControlEvent::TouchUpInside);
        panel->addSubview(b);
    };
    button(20, "取消", "ico_cancel", false);
    button(panelW / 2 + 10, "我的小店", "ico_confirm", true);

    // A panel still open is hidden before the new one replaces it.
    if (shopPanel_) shopPanel_->hide();
    shopPanel_ = std::make_shared<FDAlertView>();
    shopPanel_->setContentView(panel);
    shopPanel_->show();
}

void MyDistributionController::openShopPage() {
    auto web = std::make_shared<MyWebController>();
    web->setUrlStr(shopAddress());
    web->setTitleStr(std::string("小店"));
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

// The shop share uses the mall address, the member's name followed by "的小店", and the QR code as
// its picture, all from the last list reply.
void MyDistributionController::shareShop() { openShare(shareMallUrl_, userName_ + "的小店", shareMallQrcode_); }

void MyDistributionController::openShare(const std::string& url, const std::string& text, const std::string& imageUrl) {
    share_->setShareUrl(url);
    share_->setShareText(text);
    share_->registerChannels();
    // The sheet opens with its picture: once it has come, or with the placeholder when it cannot come.
    if (shareImageLoad_) shareImageLoad_->cancel();
    auto weak = weakSelf<MyDistributionController>();
    auto open = [weak](std::shared_ptr<Image> image) {
        auto s = weak.lock();
        if (!s) return;
        s->share_->setShareImage(image ? std::move(image) : Image::named("nopic.png"));
        s->share_->startShare(s);
    };
    // With no picture address, the sheet opens at once with the placeholder and no load is
    // started.
    if (imageUrl.empty()) return open(nullptr);
    shareImageLoad_ = ImageLoader::shared().loadImage(imageUrl, ImageLoadOptions::RetryFailed,
                                                      [open](const ImageNotice& notice) { open(notice.image); });
}

}  // namespace norvi
