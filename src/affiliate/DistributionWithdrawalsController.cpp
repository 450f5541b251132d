/*
 * Runs the withdrawal form as single-row table sections: the earnings line, amount, target
 * (balance or bank card), three bank rows shown only for the card, an SMS code with its send
 * button, and submit. viewDidLoad builds the controls, then the table holding them, binds the code
 * sender to its button and asks for the earnings. doneAction checks the form and sends the save;
 * requestDone routes each reply to the code sender, the earnings label or the result alert.
 * selectType_ is the shared state: the bank rows, checks and sent keys all follow it.
 */
#include "affiliate/DistributionWithdrawalsController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "account/ChangeUserPhoneController.h"
#include "account/FormChecks.h"
#include "account/SubmitButton.h"
#include "affiliate/AffiliateTable.h"
#include "affiliate/WithdrawalsLogController.h"
#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "core/Theme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/SectionTable.h"
#include "widgets/ViewRowSection.h"

namespace norvi {

namespace {

// The earnings line (without a page) and the withdrawal log (with one) share this read.
constexpr auto kEarnings = ServerCall::read("uc_fxwithdraw", "index");
// Unlike the two reads, sent as an action, and only from doneAction.
constexpr auto kSave = ServerCall::action("uc_fxwithdraw", "save");

constexpr double kCaptionWidth = 80;
// Captions fill the first 80 points, right-aligned; inputs start 10 points after, at 90.
constexpr double kInputX = 90;

// Any value but BankCard reads as the balance.
const char* targetTitle(std::int32_t target) {
    return target == DistributionWithdrawalsController::BankCard ? "银行卡" : "账户余额";
}

void styleInput(View& input) {
    input.setBackgroundColor(Color::white());
    input.setBorderWidth(0.6);
    input.setBorderColor(Color::gray(0.5, 0.2));
    input.setCornerRadius(4);
}

// At y 8 and 34 high the field sits centred in a 50-point row; the empty left view keeps the text
// 8 points off the border.
std::shared_ptr<TextField> makeField(const std::string& placeholder, double width) {
    auto field = std::make_shared<TextField>(Rect(kInputX, 8, width, 34));
    field->setPlaceholder(placeholder);
    field->setFont(Font::systemFont(15));
    field->setClearButtonMode(TextField::ViewMode::WhileEditing);
    field->setLeftView(std::make_shared<View>(Rect(0, 0, 8, 34)));
    field->setLeftViewMode(TextField::ViewMode::Always);
    styleInput(*field);
    return field;
}

// A form row: the caption on the left, then its controls.
std::shared_ptr<View> formRow(const char* caption, std::initializer_list<std::shared_ptr<View>> controls) {
    const double width = Screen::main().bounds().width();
    auto row = std::make_shared<View>(Rect(0, 0, width, 50));
    // A null caption leaves the row to its controls, as for the earnings line and submit button.
    if (caption) {
        auto label = homerow::makeLabel(Rect(0, 0, kCaptionWidth, 50), 15, Color::gray(0.4), TextAlignment::Right);
        label->setText(std::string(caption));
        row->addSubview(label);
    }
    // Controls keep their own frames; the row does not place them.
    for (const auto& control : controls) row->addSubview(control);
    return row;
}

std::shared_ptr<View> keyWindow() { return Application::shared().keyWindow(); }

// Fails any text whose read value is not above zero, e.g. "0" or "-3".
bool positiveAmount(std::string_view text) { return textDoubleValue(text) > 0; }

// Digits, then at most a point and more digits: no sign, blank, exponent ("1e999" is +inf), group separator
// ("1,000") or trailing text ("5abc"), which the number reading above would pass on as the amount sent.
bool plainAmount(std::string_view text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < text.size() && digit(text[i])) ++i;
    // No leading digit fails, e.g. ".5" or an empty text.
    if (i == 0) return false;
    if (i == text.size()) return true;
    // A point needs a digit after it: "5." fails, "5.0" passes.
    if (text[i] != '.' || i + 1 == text.size()) return false;
    for (++i; i < text.size(); ++i)
        if (!digit(text[i])) return false;
    return true;
}

// Fen are the smallest amount paid out.
bool atMostTwoDecimals(std::string_view text) {
    // Counts characters after the first point: "1.234" has 3 and fails, "12.5" has 1.
    const auto point = text.find('.');
    return point == std::string_view::npos || text.size() - point - 1 <= 2;
}

}  // namespace

// Built with the withdrawal setup; viewDidLoad binds it to the send button.
DistributionWithdrawalsController::DistributionWithdrawalsController() : codeSender_(CodeSenderSetup::withdrawal()) {
    setTitle(std::string("提现"));
}

void DistributionWithdrawalsController::loadView() {
    tableView_ = AffiliateTable::make();
    setView(tableView_);
}

void DistributionWithdrawalsController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto weak = weakSelf<DistributionWithdrawalsController>();
    // Back posts the back_center notification instead of popping this controller.
    navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithIcon("ico_back.png", "", [weak] {
        if (auto s = weak.lock()) s->back();
    }));
    auto log = std::make_shared<Button>(Rect(0, 0, 70, 30));
    log->setTitle(std::string("提现日志"), ControlState::Normal);
    log->titleLabel()->setFont(Font::systemFont(16));
    log->addTarget(
        [weak](Control&) {
            if (auto s = weak.lock()) s->nextAction();
        },
        ControlEvent::TouchUpInside);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(log));

    // A bottom inset of 10 keeps the scroll indicator off the bottom edge.
    tableView_->setScrollIndicatorInsets(EdgeInsets(0, 0, 10, 0));
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // Controls must exist before buildTable puts them in rows and before attach gets the send
    // button.
    buildControls();
    buildTable();
    codeSender_.attach(sendVerBtn_, view());
    requests_.send(kEarnings);
}

void DistributionWithdrawalsController::buildControls() {
    const double width = Screen::main().bounds().width();
    const double inputWidth = width - kInputX - 10;
    auto weak = weakSelf<DistributionWithdrawalsController>();
    // Makes a control target that calls the given member function while the controller lives and
    // does nothing after.
    auto on = [weak](void (DistributionWithdrawalsController::*action)()) {
        return [weak, action](Control&) {
            if (auto s = weak.lock()) (s.get()->*action)();
        };
    };

    profitLabel_ = homerow::makeLabel(Rect(10, 0, width - 20, 70), 15, Color::gray(0.24), TextAlignment::Center);
    withdrawalTF_ = makeField("请输入提现金额（元）", inputWidth);
    withdrawalTF_->setKeyboardType(KeyboardType::DecimalPad);

    choiceBtn_ = std::make_shared<Button>(Rect(kInputX, 8, inputWidth, 34));
    choiceBtn_->setTitle(std::string(targetTitle(selectType_)), ControlState::Normal);
    choiceBtn_->titleLabel()->setFont(Font::systemFont(15));
    choiceBtn_->setTitleColor(Color::gray(0.24), ControlState::Normal);
    choiceBtn_->setContentHorizontalAlignment(Control::HorizontalAlignment::Left);
    choiceBtn_->setImage(Image::named("down_dark.png"), ControlState::Normal);
    styleInput(*choiceBtn_);
    choiceBtn_->addTarget(on(&DistributionWithdrawalsController::selectedType), ControlEvent::TouchUpInside);

    accountNameTF_ = makeField("请输入开户名称", inputWidth);
    accountNumberTF_ = makeField("请输入银行卡号", inputWidth);
    userNameTF_ = makeField("请输入姓名", inputWidth);

    // The code field and send button each take half the input width less 5, e.g. 300 gives two
    // 145-point controls with a 10-point gap.
    const double half = inputWidth / 2;
    verTF_ = makeField("请输入验证码", half - 5);
    sendVerBtn_ = std::make_shared<Button>(Rect(kInputX + half + 5, 8, half - 5, 34));
    sendVerBtn_->setTitle(std::string("发送验证码"), ControlState::Normal);
    sendVerBtn_->titleLabel()->setFont(Font::systemFont(13));
    sendVerBtn_->setTitleColor(Theme::accent(), ControlState::Normal);
    sendVerBtn_->setBorderColor(Theme::accent());
    sendVerBtn_->setBorderWidth(0.6);
    sendVerBtn_->setCornerRadius(4);
    sendVerBtn_->addTarget(on(&DistributionWithdrawalsController::loadNetDataCode), ControlEvent::TouchUpInside);

    submitBtn_ = SubmitButton::make(Rect(10, 5, width - 20, 40), "提 交", 16);
    submitBtn_->addTarget(on(&DistributionWithdrawalsController::doneAction), ControlEvent::TouchUpInside);
}

void DistributionWithdrawalsController::buildTable() {
    auto weak = weakSelf<DistributionWithdrawalsController>();
    const Color grey = Color::gray(0.93);
    // The earnings section is 70 points high; every other row is 50.
    const ViewRowSection::Look tall{70, TableViewCell::AccessoryType::None, grey, false};
    const ViewRowSection::Look row{50, TableViewCell::AccessoryType::None, grey, false};
    table_ = std::make_shared<SectionTable>();
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier0", formRow(nullptr, {profitLabel_}), tall));
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier1", formRow("提现金额", {withdrawalTF_}), row));
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier2", formRow("提现至", {choiceBtn_}), row));
    const std::pair<const char*, std::shared_ptr<TextField>> bankRows[] = {
        {"开户行名称", accountNameTF_}, {"开户行账号", accountNumberTF_}, {"真实姓名", userNameTF_}};
    // Bank rows take identifiers 3 to 5, between the fixed 2 and 6.
    int index = 3;
    for (const auto& [caption, field] : bankRows) {
        auto section = std::make_shared<ViewRowSection>("CellIdentifier" + std::to_string(index++),
                                                        formRow(caption, {field}), row);
        // Shown only while the bank card is chosen, and never once the controller is gone;
        // clickedButtonAtIndex reloads the table after a change.
        section->setShownWhen([weak] {
            auto s = weak.lock();
            return s && s->selectType_ == BankCard;
        });
        table_->add(section);
    }
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier6", formRow("手机验证码", {verTF_, sendVerBtn_}), row));
    table_->add(std::make_shared<ViewRowSection>("CellIdentifier7", formRow(nullptr, {submitBtn_}), row));
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
}

void DistributionWithdrawalsController::back() { NotificationCenter::defaultCenter().postNotification("back_center"); }

void DistributionWithdrawalsController::nextAction() {
    // The log opens only when a navigation controller holds this page.
    if (auto nav = navigationController()) nav->pushViewController(std::make_shared<WithdrawalsLogController>(), true);
}

void DistributionWithdrawalsController::selectedType() {
    // Balance and BankCard must match these buttons' order, since clickedButtonAtIndex turns a
    // button's offset from the first other button straight into selectType_.
    typeSheet_ = std::make_shared<ActionSheet>(std::nullopt, weakSelf<ActionSheetDelegate>(), std::string("取消"),
                                               std::nullopt, std::vector<std::string>{"账户余额", "银行卡"});
    typeSheet_->showInView(keyWindow());
}

void DistributionWithdrawalsController::clickedButtonAtIndex(ActionSheet& sheet, int buttonIndex) {
    // Ignores other sheets and the cancel button; a sheet from an earlier tap no longer matches
    // typeSheet_.
    if (&sheet != typeSheet_.get() || buttonIndex == sheet.cancelButtonIndex()) return;
    // E.g. the second non-cancel button gives offset 1.
    const int option = buttonIndex - sheet.firstOtherButtonIndex();
    // Any other offset leaves the choice as it was.
    if (option != Balance && option != BankCard) return;
    selectType_ = option;
    choiceBtn_->setTitle(std::string(targetTitle(selectType_)), ControlState::Normal);
    // Reload so the bank rows follow the new type.
    tableView_->reloadData();
}

void DistributionWithdrawalsController::loadNetDataCode() {
    // Closes the keyboard before any push or request.
    verTF_->resignFirstResponder();
    // A missing mobile and an empty one count alike.
    const std::string mobile = GlobalVariables::sharedInstance().user_mobile().value_or("");
    if (mobile.empty()) {
        // The code goes to the bound mobile: without one the member binds a number first.
        if (auto nav = navigationController())
            nav->pushViewController(std::make_shared<ChangeUserPhoneController>(), true);
        return;
    }
    // Sent through requests_, so the code reply reaches requestDone with the others.
    codeSender_.request(requests_, mobile);
}

void DistributionWithdrawalsController::doneAction() {
    const bool bank = selectType_ == BankCard;
    // Entries are the amount, the bank fields for the card only, then the code; pass shows its
    // message as a toast over the key window, and a false result stops the submit.
    std::vector<FormChecks::Entry> entries{
        {withdrawalTF_->text(), FormCheck::empty("请输入提现金额")},
        {withdrawalTF_->text(), FormCheck::rule(positiveAmount, "提现金额不能小于0")},
        {withdrawalTF_->text(), FormCheck::rule(plainAmount, "请输入正确的提现金额")},
        {withdrawalTF_->text(), FormCheck::rule(atMostTwoDecimals, "提现金额最多两位小数")},
    };
    if (bank) {
        entries.push_back({accountNameTF_->text(), FormCheck::empty("请输入开户名称")});
        entries.push_back({accountNumberTF_->text(), FormCheck::empty("请输入银行卡号")});
        entries.push_back({userNameTF_->text(), FormCheck::empty("请输入姓名")});
    }
    entries.push_back({verTF_->text(), FormCheck::empty("请输入验证码")});
    if (!FormChecks::pass(FormChecks::Tell::Toast, keyWindow(), entries)) return;

    nlohmann::json args{
        {"money", withdrawalTF_->text()}, {"sms_verify", verTF_->text()}, {"type", std::to_string(selectType_)}};
    // The bank keys only for the bank card, whatever the hidden rows still hold.
    if (bank) {
        args["bank_name"] = accountNameTF_->text();
        args["bank_account"] = accountNumberTF_->text();
        args["bank_user"] = userNameTF_->text();
    }
    // One withdrawal at a time: a second tap while the first is out sends nothing.
    if (requests_.send(kSave, args)) overlay_.show(view());
}

void DistributionWithdrawalsController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    using C = DistributionWithdrawalsController;
    // The code reply is judged before any sign-in status: it carries none that counts.
    static const ReplyRoutes<C> routes{{{CodeSenderSetup::kSmsCode.ctl, CodeSenderSetup::kSmsCode.act, &C::applyCode},
                                        {kEarnings.ctl, kEarnings.act, &C::applyEarnings, SignIn::Required},
                                        {kSave.ctl, kSave.act, &C::applySave, SignIn::Required},
                                        {{}, {}, &C::ignore, SignIn::Required}},
                                       NoReply::alert()};
    // Each overlay goes with its own request's answer: a code reply or a read leaves the withdrawal's up.
    overlay_.replied(requests_, kSave);
    // Both run for every reply, before dispatch, whichever request it answers.
    codeSender_.requestEnded(requests_);
    routes.dispatch(*this, reply);
}

// The code sender reads the reply itself.
void DistributionWithdrawalsController::applyCode(const nlohmann::json& reply) { codeSender_.replied(reply); }

void DistributionWithdrawalsController::applyEarnings(const nlohmann::json& reply) {
    // Only fxmoney is read from the earnings reply.
    profitLabel_->setText("当前分销收益:" + toMoney(reply, "fxmoney"));
}

void DistributionWithdrawalsController::applySave(const nlohmann::json& reply) {
    // The form keeps what was typed either way: a refusal can be mended and sent again.
    NorviMessage::alertMesssageNoBtn(
        toInt(reply, "status") == 1 ? std::string("恭喜您，提现成功！") : toString(reply, "info"), keyWindow());
}

void DistributionWithdrawalsController::ignore(const nlohmann::json&) {}

}  // namespace norvi
