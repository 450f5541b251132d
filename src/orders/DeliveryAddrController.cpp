/*
 * Runs the address editor. It builds the form inputs, a table of one-row sections around them and
 * a region picker driven by RegionColumns, and fills them from an existing address when one was
 * given. Save and delete go out through the screen's request object. The picker writes its choice
 * into the region label through a callback and keeps the chosen ids, which saveAction reads;
 * regionRowTapped makes sure the region tree is there before the picker opens. Replies come back
 * through requestDone, which hides the overlay and routes each action to applySave or applyDelete;
 * both close the screen on success.
 */
#include "orders/DeliveryAddrController.h"

#include <nlohmann/json.hpp>

#include "account/FormChecks.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NetworkManager.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/SysConfig.h"
#include "orders/DeliveryAddr.h"
#include "orders/DeliveryAddrUpdatedDelegate.h"
#include "orders/RegionColumns.h"
#include "orders/RegionSource.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "widgets/ScreenButton.h"
#include "widgets/SectionTable.h"
#include "widgets/TextViewPlaceholder.h"
#include "widgets/ViewRowSection.h"

namespace norvi {

namespace {

// Both change the user's addresses: never cached, on the actions object.
constexpr auto kSaveAddr = ServerCall::action("uc_address", "save");
constexpr auto kDeleteAddr = ServerCall::action("uc_address", "del");

const Color kInputGrey = Color::gray(0.4);
const Color kFormGrey = Color::gray(0.93);

// Builds one form input, inset 10 points on each side of the screen width and 50 high. phonePad
// picks the phone keyboard, which both the mobile number and the postcode use.
std::shared_ptr<TextField> addrInput(double width, const std::string& placeholder, bool phonePad) {
    auto field = std::make_shared<TextField>(Rect(10, 0, width - 20, 50));
    field->setPlaceholder(placeholder);
    field->setFont(Font::systemFont(14));
    field->setTextColor(kInputGrey);
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    if (phonePad) field->setKeyboardType(KeyboardType::PhonePad);
    return field;
}

}  // namespace

DeliveryAddrController::DeliveryAddrController() = default;
DeliveryAddrController::~DeliveryAddrController() = default;

// The table's height is the screen height less 64 points. The region picker and its bar are added
// to this root view later, in buildInputs.
void DeliveryAddrController::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(kFormGrey);
    myTableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 64));
    root->addSubview(myTableView_);
    setView(root);
}

// Order matters. buildInputs runs before buildTable, which wraps the inputs in rows, and before
// RegionColumns is made, whose callback writes to deliveryLabel_ and which needs the picker.
// fillFromRecord needs regions_, so it comes after both.
void DeliveryAddrController::viewDidLoad() {
    requests_.setDelegate(weakSelf<HttpDelegate>());
    myTableView_->setBackgroundColor(kFormGrey);
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    buildInputs();
    buildTable();

    auto weak = weakSelf<DeliveryAddrController>();
    // The callback holds the screen weakly, so picker text updates stop once the screen is gone
    // instead of keeping it alive.
    regions_ = std::make_shared<RegionColumns>(regionSource_ ? regionSource_ : RegionSource::shared(),
                                               [weak](const std::string& text) {
                                                   if (auto self = weak.lock()) self->deliveryLabel_->setText(text);
                                               });
    regions_->setPicker(regionPicker_);
    regionPicker_->setDelegate(regions_);
    regionPicker_->setDataSource(regions_);

    // Edit mode is chosen only by whether an address was set before load. A new-address screen
    // gets no delete button and keeps addr_id_ at 0, so its save sends no id.
    if (deliveryAddr_) {
        navigationItem().setTitle(std::string("修改收货地址"));
        fillFromRecord();
        auto del = ScreenButton::titled(Rect(0, 0, 50, 30), "删除", 16);
        ScreenButton::onTap(*del, weak, &DeliveryAddrController::nextAction);
        navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(del));
    } else {
        navigationItem().setTitle(std::string("创建收货地址"));
    }
    regions_->initRegion();
}

// The picker is added to the root view hidden. The "完成" bar is only made here and joins the view
// when the picker shows.
void DeliveryAddrController::buildInputs() {
    const Rect bounds = Screen::main().bounds();
    const double w = bounds.width();
    consigneeField_ = addrInput(w, "请输入收货人姓名", false);
    mobileField_ = addrInput(w, "请输入手机号码", true);
    postCodeField_ = addrInput(w, "请输入邮政编码", true);

    deliveryLabel_ = std::make_shared<Label>(Rect(10, 0, w - 20, 50));
    deliveryLabel_->setText(kRegionWording);
    deliveryLabel_->setFont(Font::systemFont(14));
    deliveryLabel_->setTextColor(kInputGrey);
    deliveryLabel_->setNumberOfLines(2);

    deliveryDetailTV_ = std::make_shared<TextView>(Rect(10, 0, w - 20, 100));
    deliveryDetailTV_->setFont(Font::systemFont(14));
    deliveryDetailTV_->setDelegate(weakSelf<TextViewDelegate>());
    // Save and the record fill go through this placeholder object, not the text view. The save
    // check counts kDetailWording as empty, so text equal to the placeholder wording is refused.
    detailPlaceholder_ = std::make_unique<TextViewPlaceholder>(deliveryDetailTV_, kDetailWording);

    auto weak = weakSelf<DeliveryAddrController>();
    submitBtn_ = ScreenButton::titled(Rect(10, 10, w - 20, 40), "保 存", 16);
    submitBtn_->setTitleColor(Color::white(), ControlState::Normal);
    submitBtn_->setTitleColor(Color::white(), ControlState::Highlighted);
    submitBtn_->setBackgroundImage(Image::named("btn_submit_01.png"), ControlState::Normal);
    submitBtn_->setBackgroundImage(Image::named("btn_submit_02.png"), ControlState::Highlighted);
    ScreenButton::onTap(*submitBtn_, weak, &DeliveryAddrController::saveAction);

    // The picker sits 280 points above the screen's bottom and is 216 high. The "完成" bar is placed
    // 40 points high directly above it.
    regionPicker_ = std::make_shared<PickerView>(Rect(0, bounds.height() - 280, w, 216));
    regionPicker_->setBackgroundColor(Color::white());
    regionPicker_->setHidden(true);
    view()->addSubview(regionPicker_);

    completeBtn_ = ScreenButton::titled(Rect(0, regionPicker_->frame().y() - 40, w, 40), "完成", 16);
    completeBtn_->setContentHorizontalAlignment(Control::HorizontalAlignment::Right);
    completeBtn_->setContentEdgeInsets(EdgeInsets{0, 0, 0, 10});
    completeBtn_->setBackgroundColor(Color::lightGray());
    ScreenButton::onTap(*completeBtn_, weak, &DeliveryAddrController::showHideBoard);
}

// Each section holds one view in one row. Only the region row reacts to a tap; the street address
// row shows a disclosure arrow with no tap action, and the save row is grey and 60 high.
void DeliveryAddrController::buildTable() {
    using Look = ViewRowSection::Look;
    using Accessory = TableViewCell::AccessoryType;
    const Color white = Color::white();
    auto weak = weakSelf<DeliveryAddrController>();
    table_ = std::make_shared<SectionTable>();
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier0", consigneeField_, Look{50, Accessory::None, white}));
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier1", mobileField_, Look{50, Accessory::None, white}));
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier2", postCodeField_, Look{50, Accessory::None, white}));
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier3", deliveryLabel_,
                                                 Look{50, Accessory::DisclosureIndicator, white}, [weak] {
                                                     if (auto self = weak.lock()) self->regionRowTapped();
                                                 }));
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier4", deliveryDetailTV_,
                                                 Look{100, Accessory::DisclosureIndicator, white}));
    table_->add(
        std::make_shared<ViewRowSection>("CellIdentifier5", submitBtn_, Look{60, Accessory::None, kFormGrey, false}));
    myTableView_->setDataSource(table_);
    myTableView_->setDelegate(table_);
    myTableView_->reloadData();
}

// Needs deliveryAddr_ set and regions_ made; viewDidLoad calls it only in edit mode, after making
// regions_. The label gets the same names addressLine joins, without the street.
void DeliveryAddrController::fillFromRecord() {
    const DeliveryAddr& addr = *deliveryAddr_;
    consigneeField_->setText(addr.consignee());
    mobileField_->setText(addr.mobile());
    postCodeField_->setText(addr.zip());
    deliveryLabel_->setText(addr.region_lv2_name() + addr.region_lv3_name() + addr.region_lv4_name());
    detailPlaceholder_->setText(addr.address());
    // Every level, the first included: a save that leaves the picker alone sends the address's own region.
    regions_->setRegionId(1, addr.region_lv1());
    regions_->setRegionId(2, addr.region_lv2());
    regions_->setRegionId(3, addr.region_lv3());
    regions_->setRegionId(4, addr.region_lv4());
    // addr_id_ is what makes save an update and what delete sends. It stays 0 for a new address.
    addr_id_ = addr.addr_id();
}

// The progress overlay goes when the screen leaves, whether a successful save or delete pops it or
// the user goes back while a request runs.
void DeliveryAddrController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    hideHud();
}

void DeliveryAddrController::showHud() {
    // One overlay at a time: a new one takes the place of one still shown.
    overlay_.show(view());
}

void DeliveryAddrController::hideHud() {
    // Only the progress overlay: the "更新成功" notice hides by itself.
    overlay_.hide();
}

void DeliveryAddrController::resignInputs() {
    consigneeField_->resignFirstResponder();
    mobileField_->resignFirstResponder();
    postCodeField_->resignFirstResponder();
    deliveryDetailTV_->resignFirstResponder();
}

// The "完成" bar is added only when it has no superview, so repeated shows never add it twice.
// Hiding removes the bar outright, while the picker itself only hides.
void DeliveryAddrController::setPickerShown(bool shown) {
    regionPicker_->setHidden(!shown);
    if (shown) {
        if (!completeBtn_->superviewPointer()) view()->addSubview(completeBtn_);
    } else {
        completeBtn_->removeFromSuperview();
    }
}

// Toggles: a hidden picker is shown and a shown one hidden.
void DeliveryAddrController::showHideBoard() { setPickerShown(regionPicker_->isHidden()); }

void DeliveryAddrController::editDone() {
    resignInputs();
    setPickerShown(false);
}

// A false result toggles the picker as it stands. After a fresh download the columns are rebuilt
// first and the picker is forced open, whatever its state was.
void DeliveryAddrController::regionRowTapped() {
    resignInputs();
    auto weak = weakSelf<DeliveryAddrController>();
    const auto source = regionSource_ ? regionSource_ : RegionSource::shared();
    // The download's overlay covers the navigation bar too, so nothing is left to tap while it runs.
    auto nav = navigationController();
    source->prepare(nav ? nav->view() : view(), [weak](bool refreshed) {
        auto self = weak.lock();
        if (!self) return;
        if (!refreshed) {
            self->showHideBoard();
            return;
        }
        self->regions_->initRegion();
        self->setPickerShown(true);
    });
}

void DeliveryAddrController::textViewDidBeginEditing(TextView&) { detailPlaceholder_->didBeginEditing(); }
void DeliveryAddrController::textViewDidEndEditing(TextView&) { detailPlaceholder_->didEndEditing(); }

void DeliveryAddrController::saveAction() {
    // One of save and delete at a time: each closes the screen when it succeeds, so with both out the second
    // success would close the screen beneath as well. (A second save is refused by send in any case.)
    if (requests_.isActionInFlight()) return;
    // A signed-out user is sent to sign in before any check or request runs; the editor keeps its
    // input under the sign-in screen.
    if (!GlobalVariables::sharedInstance().is_login()) {
        NorviLoginState::pushSignIn(shared_from_this());
        return;
    }
    editDone();
    // With has_region equal to 1, a region counts as given when level 3 or level 4 has a nonzero
    // id. Ids 12 and 0 for levels 3 and 4 pass; 0 and 0 fail, whatever levels 1 and 2 hold.
    const bool regionNeeded = GlobalVariables::sharedInstance().sysCfg().has_region() == 1;
    const auto& r = *regions_;
    const bool regionMissing = regionNeeded && r.regionId(3) == 0 && r.regionId(4) == 0;
    // The region rule gets an empty text and decides on the regionMissing value captured above
    // alone.
    if (!FormChecks::pass(
            FormChecks::Tell::Alert, view(),
            {{consigneeField_->text(), FormCheck::empty("收货人不能为空")},
             {mobileField_->text(), FormCheck::empty("手机号码不能为空")},
             {detailPlaceholder_->text(), FormCheck::empty("详细地址不能为空", std::string(kDetailWording))},
             {"", FormCheck::rule([regionMissing](std::string_view) { return !regionMissing; }, "所在地区不能为空")}}))
        return;

    // The overlay shows only after the checks pass, so a refused form never leaves it up.
    showHud();
    // Region ids go out as decimal strings, with 0 for any level left unchosen.
    nlohmann::json args{{"consignee", consigneeField_->text()},
                        {"address", detailPlaceholder_->text()},
                        {"mobile", mobileField_->text()},
                        {"zip", postCodeField_->text()},
                        {"region_lv1", std::to_string(r.regionId(1))},
                        {"region_lv2", std::to_string(r.regionId(2))},
                        {"region_lv3", std::to_string(r.regionId(3))},
                        {"region_lv4", std::to_string(r.regionId(4))}};
    // An id is added only when editing, so the same action both creates and updates.
    if (addr_id_ != 0) args["id"] = std::to_string(addr_id_);
    requests_.send(kSaveAddr, args);
}

// Refused in create mode (no address given) and while either action is in flight, since each
// success closes the screen.
void DeliveryAddrController::nextAction() {
    if (!deliveryAddr_ || requests_.isActionInFlight()) return;
    showHud();
    requests_.send(kDeleteAddr, {{"id", std::to_string(addr_id_)}});
}

// The routes are built once and shared by every editor. The overlay goes first, before any alert
// or pop a route brings. Both routes push sign-in on a signed-out reply.
void DeliveryAddrController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    static const ReplyRoutes<DeliveryAddrController> routes{
        {{kSaveAddr.ctl, kSaveAddr.act, &DeliveryAddrController::applySave, SignIn::PushingSignIn},
         {kDeleteAddr.ctl, kDeleteAddr.act, &DeliveryAddrController::applyDelete, SignIn::PushingSignIn}},
        NoReply::alert()};
    hideHud();
    routes.dispatch(*this, reply);
}

// Success is add_status equal to 1. Any other value shows the server's infos text and leaves the
// editor open with its input.
void DeliveryAddrController::applySave(const nlohmann::json& reply) {
    if (toInt(reply, "add_status") != 1) {
        NorviMessage::alert(toString(reply, "infos"));
        return;
    }
    NorviMessage::alertMesssageNoBtn("更新成功", view());
    // The delegate is told only if it is still alive and says it answers. It gets the saved
    // address's id from the reply as a string, e.g. id 57 gives "57".
    if (auto d = delegate_.lock(); d && d->answersDeliveryAddrUpdated())
        d->DeliveryAddrUpdated(std::to_string(toInt(reply, "id")));
    // The pop comes last, after the notice and the delegate call.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Delete reads del_status and, on failure, the login_info text rather than infos.
void DeliveryAddrController::applyDelete(const nlohmann::json& reply) {
    if (toInt(reply, "del_status") != 1) {
        NorviMessage::alert(toString(reply, "login_info"));
        return;
    }
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace norvi
