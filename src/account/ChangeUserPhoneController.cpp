/*
 * Runs the mobile binding screen: a table of fixed view rows holds the number field with the code
 * button, the code field and the submit button. The code button hands the typed number to
 * codeSender_, set up from CodeSenderSetup::changeUserPhone, and the submit button sends {user,
 * dophbind} with the number and the code. requestDone hides the overlay, tells codeSender_ that a
 * request ended, then routes the code reply to codeSender_ and the binding reply to
 * applyBindingReply, which stores the user and pops on success.
 */
#include "account/ChangeUserPhoneController.h"

#include <nlohmann/json.hpp>

#include "account/FormChecks.h"
#include "account/FormOverlay.h"
#include "account/SubmitButton.h"
#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "widgets/ScreenButton.h"
#include "widgets/SectionTable.h"
#include "widgets/ViewRowSection.h"

namespace norvi {

namespace {

constexpr auto kPhoneBind = ServerCall::action("user", "dophbind");
const Color kPhoneBindOrange(0.988, 0.435, 0.0275, 1);

// One setup, made on first use, serves both the constructor and the reply routes, so both see the
// same controller and action for the code request.
const CodeSenderSetup& phoneBindCodeSetup() {
    static const CodeSenderSetup setup = CodeSenderSetup::changeUserPhone();
    return setup;
}

std::shared_ptr<TextField> phoneBindField(const Rect& frame, const std::string& placeholder) {
    auto field = std::make_shared<TextField>(frame);
    field->setPlaceholder(placeholder);
    field->setFont(Font::systemFont(14));
    field->setTextColor(Color::gray(0.4));
    return field;
}

// A row's content: its inputs over a hairline at the row's foot.
std::shared_ptr<View> phoneBindRow(double width, double lineX, std::initializer_list<std::shared_ptr<View>> inputs) {
    auto row = std::make_shared<View>(Rect(0, 0, width, 45));
    for (const auto& input : inputs) row->addSubview(input);
    // The hairline is 0.5 high at y 44.5, the last half point of the 45-high row; lineX 10 indents
    // it under the number row, and 0 runs it the full width under the code row.
    auto line = std::make_shared<View>(Rect(lineX, 44.5, width - lineX, 0.5));
    line->setBackgroundColor(Color::gray(0.24, 0.2));
    row->addSubview(line);
    return row;
}

}  // namespace

// codeSender_ takes its setup here, before any view exists; viewDidLoad later attaches the button
// and the view.
ChangeUserPhoneController::ChangeUserPhoneController() : codeSender_(phoneBindCodeSetup()) {}
ChangeUserPhoneController::~ChangeUserPhoneController() = default;

void ChangeUserPhoneController::loadView() {
    const Rect bounds = Screen::main().bounds();
    tableView_ = std::make_shared<TableView>(bounds);
    setView(tableView_);
}

void ChangeUserPhoneController::viewDidLoad() {
    const double w = Screen::main().bounds().width();
    view()->setBackgroundColor(Color::gray(0.93));
    navigationItem().setTitle(std::string("绑定手机号码"));
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    requests_.setDelegate(weakSelf<HttpDelegate>());

    auto weak = weakSelf<ChangeUserPhoneController>();
    phoneField_ = phoneBindField(Rect(10, 0, w - 140, 45), "请输入手机号码");
    phoneField_->setKeyboardType(KeyboardType::PhonePad);
    // Sits 10 points right of the field: on a 375-wide screen the field spans 10 to 245 and the
    // button 255 to 355, 30 high at y 7 in the 45-high row.
    verBtn_ = ScreenButton::titled(Rect(phoneField_->frame().maxX() + 10, 7, 100, 30), "获取验证码", 14);
    verBtn_->setTitleColor(kPhoneBindOrange, ControlState::Normal);
    verBtn_->setBorderWidth(0.6);
    verBtn_->setBorderColor(kPhoneBindOrange);
    verBtn_->setCornerRadius(4);
    ScreenButton::onTap(*verBtn_, weak, &ChangeUserPhoneController::loadNetDataCode);
    verField_ = phoneBindField(Rect(10, 0, w - 20, 45), "请输入验证码");
    submitBtn_ = SubmitButton::make(Rect(10, 0, w - 20, 40), "提 交", 16);
    ScreenButton::onTap(*submitBtn_, weak, &ChangeUserPhoneController::clickDone);
    codeSender_.attach(verBtn_, view());

    // isFromEditAccount_ must be set before the view loads: the custom back item then returns to
    // the root, and the message says a bound number is needed to change the password.
    if (isFromEditAccount_) {
        navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
            if (auto s = weak.lock()) s->back();
        }));
        NorviMessage::alertMesssageNoBtn("亲，绑定了手机号码才能修改密码噢~", view());
    }
    buildTable();
}

void ChangeUserPhoneController::buildTable() {
    using Look = ViewRowSection::Look;
    using Accessory = TableViewCell::AccessoryType;
    const double w = Screen::main().bounds().width();
    const Color grey = Color::gray(0.93);
    table_ = std::make_shared<SectionTable>();
    // Five sections of one fixed view each: a 10-high grey gap, the number row, the code row,
    // another gap and the clear-backed submit button.
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier0", nullptr, Look{10, Accessory::None, grey, false}));
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier1", phoneBindRow(w, 10, {phoneField_, verBtn_}),
                                                 Look{45, Accessory::None, Color::white(), false}));
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier2", phoneBindRow(w, 0, {verField_}),
                                                 Look{45, Accessory::None, Color::white(), false}));
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier3", nullptr, Look{10, Accessory::None, grey, false}));
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier4", submitBtn_,
                                                 Look{45, Accessory::None, Color::clear(), false}));
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
    tableView_->reloadData();
}

void ChangeUserPhoneController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Hides the system back button, so the custom item, which pops to the root, is the only way
    // back.
    if (isFromEditAccount_) navigationItem().setHidesBackButton(true);
}

// The typed number goes as it stands, with requests_, so the code reply comes back through this
// screen's requestDone.
void ChangeUserPhoneController::loadNetDataCode() { codeSender_.request(requests_, phoneField_->text()); }

void ChangeUserPhoneController::clickDone() {
    const std::string mobile = phoneField_->text();
    // Only the number's length is tested, with 7 and 11 as bounds; a failure is told as a toast
    // and nothing is sent.
    if (!FormChecks::pass(FormChecks::Tell::Toast, view(),
                          {{mobile, FormCheck::lengthOutside(7, 11, "您输入的手机号码有误")}}))
        return;
    overlay_.show(view());
    // The code gets no content test: an empty one goes to the server, which refuses it.
    requests_.send(kPhoneBind, {{"sms_verify", verField_->text()}, {"mobile", mobile}});
}

void ChangeUserPhoneController::back() {
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
}

void ChangeUserPhoneController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // The code reply matches the setup's controller and action; the binding reply matches on the
    // action alone.
    static const ReplyRoutes<ChangeUserPhoneController> routes{
        {{phoneBindCodeSetup().replyCtl, phoneBindCodeSetup().replyAct, &ChangeUserPhoneController::applyCode},
         {{}, kPhoneBind.act, &ChangeUserPhoneController::applyBinding}},
        NoReply::alert()};
    overlay_.hide();
    // Every ended request is reported to codeSender_ before routing, whichever request it was.
    codeSender_.requestEnded(requests_);
    routes.dispatch(*this, reply);
}

void ChangeUserPhoneController::applyCode(const nlohmann::json& reply) { codeSender_.replied(reply); }

void ChangeUserPhoneController::applyBinding(const nlohmann::json& reply) { applyBindingReply(*this, reply); }

// Takes the screen as a parameter, so it works for any view controller, not only this one.
void ChangeUserPhoneController::applyBindingReply(ViewController& screen, const nlohmann::json& reply) {
    if (toInt(reply, "status") == 1) {
        GlobalVariables::sharedInstance().storeSignedInUser(reply);
        // Pops only on status 1, after the user is stored, so the screen below reads the new
        // mobile when it reappears.
        if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
    }
    // Told in every case; after a success, over the screen below.
    NorviMessage::alert(toString(reply, "info"));
}

}  // namespace norvi
