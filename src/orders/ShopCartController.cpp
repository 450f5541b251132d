/*
 * Runs the cart screen around one shared ShopCartState that ShopCartSections also reads.
 * loadNetData sends cart/index under an overlay. requestDone routes each reply to applyCart,
 * applyDelete, applySettlement or applyCode, then marks the state finished and reloads the table.
 * Quantities to settle live in shopGoodsNumDic: applyCart rebuilds it from each cart reply, and
 * setLineNumber and deleteGoods edit it. checkCart sends it with the panel's phone and code. A
 * successful settlement stores the sign-in and opens order confirmation. placePanel moves the
 * phone panel into the cell content it is given.
 */
#include "orders/ShopCartController.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "account/FormChecks.h"
#include "affiliate/SwitchdeckController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "core/ReadList.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/Theme.h"
#include "deals/GoodsDetailController.h"
#include "orders/ConfirmOrderController.h"
#include "orders/RecommendGoods.h"
#include "orders/ShopCart.h"
#include "orders/ShopCartSections.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

// The ctl/act pairs of these calls are also the keys that requestDone routes replies by.
constexpr auto kCartIndex = ServerCall::read("cart", "index");
constexpr auto kCartDel = ServerCall::action("cart", "del");
constexpr auto kCheckCart = ServerCall::action("cart", "check_cart");

// These texts are also passed to the empty checks in submitAction.
constexpr const char* kCartPhonePlaceholder = "请输入手机号码";
constexpr const char* kCartCodePlaceholder = "请输入验证码";
constexpr const char* kCartSettleTitle = "去结算";

const Color kCartBackground = Color::gray(0.93);

// A text field of the phone panel: rounded, bordered, with an empty 8-point left view so the text does not
// touch the border.
std::shared_ptr<TextField> cartPanelField(const Rect& frame, double border, const Color& borderColor,
                                          const std::string& placeholder) {
    auto field = std::make_shared<TextField>(frame);
    field->setBorderWidth(border);
    field->setBorderColor(borderColor);
    field->setCornerRadius(4);
    field->setFont(Font::systemFont(15));
    field->setPlaceholder(placeholder);
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    field->setLeftView(std::make_shared<View>(Rect(0, 0, 8, 35)));
    field->setLeftViewMode(TextField::ViewMode::Always);
    return field;
}

// Every button of the phone panel, and submitBtn2_, is made here with normal and highlighted
// backgrounds.
std::shared_ptr<Button> cartPanelButton(const Rect& frame, const std::string& title, double fontSize,
                                        const char* normal, const char* highlighted) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title, ControlState::Normal);
    button->titleLabel()->setFont(Font::systemFont(fontSize));
    button->setBackgroundImage(Image::named(normal), ControlState::Normal);
    button->setBackgroundImage(Image::named(highlighted), ControlState::Highlighted);
    return button;
}

// The cart's view keeps its table filling it: the shell sizes the view again once it is shown (the dock
// takes its share), and the last rows must not stay under the dock.
class CartPageView : public View {
public:
    using View::View;
    // Sets the frame only when it differs, so a layout pass that changes nothing does not resize
    // the table again.
    void layoutSubviews() override {
        if (auto t = table.lock(); t && t->frame() != bounds()) t->setFrame(bounds());
    }
    // Held weakly; the view already holds the table as a subview.
    std::weak_ptr<TableView> table;
};

}  // namespace

// state_ is created here, so the sections built later share this same object.
ShopCartController::ShopCartController()
    : codeSender_(CodeSenderSetup::shopCart()), state_(std::make_shared<ShopCartState>()) {}
ShopCartController::~ShopCartController() = default;

// ---------------------------------------------------------------------------------------------------------
// Building

void ShopCartController::loadView() {
    // The table and both labels start from the application frame. CartPageView later fits the
    // table to the view's bounds.
    const Rect app = Screen::main().applicationFrame();
    auto root = std::make_shared<CartPageView>(Rect(0, 0, app.width(), app.height()));
    myTableView_ = std::make_shared<TableView>(Rect(0, 0, app.width(), app.height()));
    root->addSubview(myTableView_);
    root->table = myTableView_;
    headerLable_ = std::make_shared<Label>(Rect(0, 0, app.width(), 21));
    footerLable_ = std::make_shared<Label>(Rect(0, app.height() - 21, app.width(), 21));
    root->addSubview(headerLable_);
    root->addSubview(footerLable_);
    setView(root);
}

// Styles the bar, wires the request delegate and then builds the controls. The first load comes
// later, from viewWillAppear.
void ShopCartController::viewDidLoad() {
    MyNaController::styleScreenBar(*this);
    navigationItem().setTitle(std::string("购物车"));
    view()->setBackgroundColor(kCartBackground);
    requests_.setDelegate(weakSelf<HttpDelegate>());
    initCommponent();
}

void ShopCartController::initCommponent() {
    const double W = Screen::main().bounds().width();
    // Taps hold the controller weakly: the buttons do not keep it alive, and a tap after it is
    // gone does nothing. wire binds a member function to a button's TouchUpInside through that
    // weak reference.
    auto weak = weakSelf<ShopCartController>();
    auto wire = [&weak](Button& button, void (ShopCartController::*action)()) {
        button.addTarget(
            [weak, action](Control&) {
                if (auto self = weak.lock()) ((*self).*action)();
            },
            ControlEvent::TouchUpInside);
    };

    // The 30-point bottom inset leaves room below the last row.
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    EdgeInsets insets = myTableView_->contentInset();
    insets.bottom = 30;
    myTableView_->setContentInset(insets);
    myTableView_->setBackgroundColor(kCartBackground);
    headerLable_->setHidden(true);
    footerLable_->setHidden(true);

    // Hidden until applyNextButton gives it a title from a cart reply.
    nextButton_ = std::make_shared<Button>(Rect(0, 0, 50, 30));
    nextButton_->titleLabel()->setFont(Font::systemFont(16));
    nextButton_->setHidden(true);
    wire(*nextButton_, &ShopCartController::nextAction);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(nextButton_));

    buildPanel(W);
    wire(*verificationBtn_, &ShopCartController::verificationAction);
    wire(*submitBtn_, &ShopCartController::submitAction);
    // Attached after buildPanel, which creates the button it takes.
    codeSender_.attach(verificationBtn_, view());

    // A second settle button, handed to the sections. Unlike the panel's submit button, it goes
    // straight to checkCart without the form checks.
    submitBtn2_ =
        cartPanelButton(Rect(15, 12, W - 30, 35), kCartSettleTitle, 15, "btn_submit_01.png", "btn_submit_02.png");
    wire(*submitBtn2_, &ShopCartController::checkCart);

    // The header of the recommended goods section, handed to the sections.
    headReGoodsView_ = std::make_shared<View>(Rect(0, 0, W, 40));
    headReGoodsView_->setBackgroundColor(Color::white());
    auto headName = std::make_shared<Label>(Rect(15, 0, W - 80, 39.5));
    headName->setFont(Font::systemFont(16));
    headName->setTextColor(Theme::titleGrey());
    headName->setText("猜你喜欢");
    headReGoodsView_->addSubview(headName);
    auto headLine = std::make_shared<View>(Rect(0, 39.5, W, 0.5));
    headLine->setBackgroundColor(Theme::hairline());
    headReGoodsView_->addSubview(headLine);

    // The sections share state_ and call back through a weak host reference. One object serves the
    // table as both data source and delegate.
    sections_ = std::make_unique<ShopCartSections>(state_, weakSelf<ShopCartHost>(), headReGoodsView_, submitBtn2_);
    myTableView_->setDataSource(sections_->table());
    myTableView_->setDelegate(sections_->table());
}

// Built once and then placed in or out of a cell by placePanel.
void ShopCartController::buildPanel(double W) {
    noLoginView_ = std::make_shared<View>(Rect(0, 0, W, kPanelHeight));
    nowPhoneNumField_ =
        cartPanelField(Rect(15, 20, W - 140, 35), 0.8, Color::rgb(50, 50, 50, 0.2), kCartPhonePlaceholder);
    nowPhoneNumField_->setKeyboardType(KeyboardType::PhonePad);
    verificationBtn_ =
        cartPanelButton(Rect(W - 120, 20, 105, 35), "获取验证码", 14, "btn_buy_01.png", "btn_buy_02.png");
    verificationNumField_ = cartPanelField(Rect(15, 65, W - 30, 35), 0.6, Color::gray(0.5, 0.4), kCartCodePlaceholder);
    submitBtn_ = cartPanelButton(Rect(15, 110, W - 30, 35), "免登录结算", 15, "btn_submit_01.png", "btn_submit_02.png");
    noLoginView_->addSubview(nowPhoneNumField_);
    noLoginView_->addSubview(verificationBtn_);
    noLoginView_->addSubview(verificationNumField_);
    noLoginView_->addSubview(submitBtn_);
}

// ---------------------------------------------------------------------------------------------------------
// Coming and going

void ShopCartController::viewWillAppear(bool) {
    // Inside the affiliate centre the cart needs the whole height; elsewhere there is no bar to hide.
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(true, true);
    // Every appearance reloads the cart, so changes made on other screens show on return.
    loadNetData();
}

void ShopCartController::viewWillDisappear(bool) {
    // Shows again the affiliate deck's tab bar that viewWillAppear hid.
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(false, true);
}

void ShopCartController::viewDidDisappear(bool) {
    // Ends the code sender's part for this screen and drops any overlay still up.
    codeSender_.screenDisappeared();
    hideHUD();
}

// ---------------------------------------------------------------------------------------------------------
// The rules of what shows

std::string ShopCartController::nextTitle() const {
    // Empty cart: no button. Signed in with a phone: "去结算". Login status 0: "登录". Signed in
    // without a phone, or any other status: hidden.
    if (state_->shopCartArray.empty()) return {};
    if (state_->userLoginStatus == 1 && state_->hasMobile == 1) return kCartSettleTitle;
    if (state_->userLoginStatus == 0) return "登录";
    return {};
}

// nextButton_ is null until initCommponent. An empty title hides the button instead of showing a
// blank one.
void ShopCartController::applyNextButton() {
    if (!nextButton_) return;
    const std::string title = nextTitle();
    nextButton_->setHidden(title.empty());
    if (!title.empty()) nextButton_->setTitle(title, ControlState::Normal);
}

// The submit title follows the login status: a signed-in user binds a phone, and others settle
// without signing in. The panel is added only when it is not already in that cell content, and it
// is removed when it should not show.
void ShopCartController::placePanel(View* cellContent) {
    if (!noLoginView_) return;
    if (state_->panelShows()) {
        submitBtn_->setTitle(std::string(state_->userLoginStatus == 1 ? "绑定手机号码" : "免登录结算"),
                             ControlState::Normal);
        if (cellContent && noLoginView_->superview().get() != cellContent) cellContent->addSubview(noLoginView_);
    } else {
        noLoginView_->removeFromSuperview();
    }
    applyNextButton();
}

// ---------------------------------------------------------------------------------------------------------
// Requests

void ShopCartController::showHUD() { overlay_.show(view()).setRemoveFromSuperViewOnHide(true); }

void ShopCartController::hideHUD() { overlay_.hide(); }

// Each load shows the overlay. requestDone hides it once no request is left in flight.
void ShopCartController::loadNetData() {
    showHUD();
    requests_.send(kCartIndex);
}

// num maps each line id to its quantity text, e.g. {"17":"3","20":"1"}. An empty map still sends
// {} rather than null. Phone and code go out even when empty, as they do on the bar button's path.
void ShopCartController::checkCart() {
    showHUD();
    nlohmann::json num = nlohmann::json::object();
    for (const auto& [id, quantity] : state_->shopGoodsNumDic) num[id] = quantity;
    requests_.send(kCheckCart, {{"num", num},
                                {"mobile", nowPhoneNumField_ ? nowPhoneNumField_->text() : std::string()},
                                {"sms_verify", verificationNumField_ ? verificationNumField_->text() : std::string()}});
}

void ShopCartController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = ShopCartController;
    // The error is not looked at: a read's stored reply that stands in for a failed transfer shows the cart
    // as it was. Actions never get a stored reply, so an old settlement is never taken for a new one.
    static const ReplyRoutes<C> routes{{{kCartIndex.ctl, kCartIndex.act, &C::applyCart},
                                        {kCartDel.ctl, kCartDel.act, &C::applyDelete},
                                        {kCheckCart.ctl, kCheckCart.act, &C::applySettlement},
                                        {CodeSenderSetup::kSmsCode.ctl, {}, &C::applyCode}},
                                       NoReply::alert()};
    // The overlay stays while the other request object still waits for its answer.
    if (!requests_.isRequestInFlight()) hideHUD();
    // dispatch picks the handler by ctl and act; SMS code replies match by ctl alone. A reply no
    // route accepts gives Outcome::NoReply.
    const auto outcome = routes.dispatch(*this, reply);
    // Runs for every reply, before the NoReply return.
    codeSender_.requestEnded(requests_);
    if (outcome == ReplyRoutes<C>::Outcome::NoReply) return;
    // Only an accepted reply marks the state finished, refreshes the bar button and reloads the
    // table.
    state_->isFinish = true;
    if (sections_) sections_->table()->replyAccepted();
    applyNextButton();
    if (myTableView_) myTableView_->reloadData();
}

// The collections are cleared before reading, so a reply without cart_list shows an empty cart
// rather than the old lines.
void ShopCartController::applyCart(const nlohmann::json& reply) {
    state_->shopCartArray.clear();
    state_->reGoodsArray.clear();
    // The quantities to settle are those of the lines this reply lists: a line that left the cart in any way
    // leaves the settlement too.
    state_->shopGoodsNumDic.clear();
    // These flags steer nextTitle, nextAction and the panel's title.
    state_->isScore = toInt(reply, "is_score");
    state_->userLoginStatus = toInt(reply, "user_login_status");
    state_->hasMobile = toInt(reply, "has_mobile");
    // The lines come keyed by id; a server that numbers them from 0 sends them as a list, and an empty cart
    // may come as an empty list.
    if (auto lines = reply.find("cart_list"); lines != reply.end() && (lines->is_object() || lines->is_array())) {
        // Iterating a JSON object yields its values, so the keys are ignored and each line's id
        // comes from its own "id". Members that are not objects are skipped.
        for (const auto& member : *lines) {
            if (!member.is_object()) continue;
            auto line = std::make_shared<ShopCart>();
            line->setJson(member);
            state_->shopGoodsNumDic[std::to_string(line->shop_id())] = std::to_string(line->number());
            state_->shopCartArray.push_back(std::move(line));
        }
    }
    state_->reGoodsArray = readSharedList<RecommendGoods>(reply, "like");
    // Opened from a goods detail, an empty cart goes back instead of showing nothing.
    if (isFromGoodsDetail_ != 0 && state_->shopCartArray.empty()) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    }
}

void ShopCartController::applyDelete(const nlohmann::json&) {
    // Whatever the server said, the reload shows what it holds.
    loadNetData();
}

void ShopCartController::applyCode(const nlohmann::json& reply) { codeSender_.replied(reply); }

// A status other than 1 shows the server's info text and stays. A status of 1 without a user_data
// object does nothing visible.
void ShopCartController::applySettlement(const nlohmann::json& reply) {
    if (toInt(reply, "status") != 1) {
        NorviMessage::alert(toString(reply, "info"));
        return;
    }
    const auto user = reply.find("user_data");
    if (user == reply.end() || !user->is_object()) return;
    // A user without an id and token is no sign-in: checkout would only be refused.
    if (!GlobalVariables::sharedInstance().storeSignIn(*user)) return NorviMessage::alert("服务器访问失败");
    // Order confirmation opens only after the sign-in is stored.
    push(std::make_shared<ConfirmOrderController>());
}

// ---------------------------------------------------------------------------------------------------------
// Taps

void ShopCartController::nextAction() {
    // The action follows the reply that gave the button its title ("登录" for a user the server does not
    // know, whatever is stored), not the stored user.
    if (state_->userLoginStatus == 0)
        NorviLoginState::pushSignIn(shared_from_this());
    else
        checkCart();
}

// codeSender_.check vets the number first. The keyboard is dismissed only when a code is about to
// be sent.
void ShopCartController::verificationAction() {
    const std::string mobile = nowPhoneNumField_->text();
    if (!codeSender_.check(mobile)) return;
    nowPhoneNumField_->resignFirstResponder();
    codeSender_.send(requests_, mobile);
}

// An empty phone, a phone outside 7 to 11 characters, or an empty code stops with a toast. Only a
// form that passes settles.
void ShopCartController::submitAction() {
    const std::string mobile = nowPhoneNumField_->text();
    const std::string code = verificationNumField_->text();
    if (FormChecks::pass(FormChecks::Tell::Toast, view(),
                         {{mobile, FormCheck::empty("请输入手机号码", std::string(kCartPhonePlaceholder))},
                          {mobile, FormCheck::lengthOutside(7, 11, "请输入正确的手机号码")},
                          {code, FormCheck::empty("请输入验证码", std::string(kCartCodePlaceholder))}}))
        checkCart();
}

// The line leaves the settlement map at once, before the server replies. applyDelete then reloads,
// which rebuilds the map.
void ShopCartController::deleteGoods(const std::string& lineId) {
    state_->shopGoodsNumDic.erase(lineId);
    requests_.send(kCartDel, {{"id", lineId}});
}

// Adds or overwrites the entry, storing the text as given.
void ShopCartController::setLineNumber(const std::string& lineId, const std::string& num) {
    state_->shopGoodsNumDic[lineId] = num;
}

// The index comes as text. An index out of range, or one pointing at an empty slot, is ignored.
// Otherwise the item's re_id opens its detail with type 0.
void ShopCartController::goReGoodsDetails(const std::string& index) {
    const std::int32_t i = textIntValue(index);
    if (i < 0 || static_cast<std::size_t>(i) >= state_->reGoodsArray.size() ||
        !state_->reGoodsArray[static_cast<std::size_t>(i)])
        return;
    auto detail = std::make_shared<GoodsDetailController>();
    detail->setType(0);
    detail->setGoodId(std::to_string(state_->reGoodsArray[static_cast<std::size_t>(i)]->re_id()));
    push(detail);
}

// Does nothing when the screen is not in a navigation stack.
void ShopCartController::push(const std::shared_ptr<ViewController>& screen) {
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

}  // namespace norvi
