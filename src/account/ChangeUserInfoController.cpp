/*
 * Builds the account settings screen as a SectionTable of one-row sections whose row counts and
 * contents are functions that read GlobalVariables on every redraw, so reloadData alone switches
 * between the temporary-account form and the normal account rows. Taps come back through
 * goItemDetail, keyed by the section number each row carries as its text. Saving, external binding
 * and sign-out go out through requests_ with overlay_ shown. requestDone hides the overlay and
 * routes each reply to applySave or applySyncBind; success stores the user, failure shows the
 * server's info text.
 */
#include "account/ChangeUserInfoController.h"

#include <cstdlib>
#include <functional>

#include <nlohmann/json.hpp>

#include "account/AccountCenterCell.h"
#include "account/AccountSettingsSection.h"
#include "account/ChangeUserPhoneController.h"
#include "account/EditAccountController.h"
#include "account/FormChecks.h"
#include "account/FormOverlay.h"
#include "account/SignOutRequest.h"
#include "account/SubmitButton.h"
#include "affiliate/SwitchdeckController.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "core/ServerCall.h"
#include "orders/DeliveryAddrListController.h"
#include "platform/foundation/Utf16.h"
#include "platform/graphics/Font.h"
#include "platform/services/ShareService.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "widgets/ScreenButton.h"
#include "widgets/SectionTable.h"

namespace norvi {

namespace {

constexpr auto kSaveAccount = ServerCall::action("uc_account", "save");
// Its replies are routed by this controller part alone; requestDone's table leaves the action
// empty.
constexpr auto kSyncBind = ServerCall::action("syncbind");
const Color kSettingsGrey = Color::gray(0.93);

// An absent stored value reads as the empty string, so the checks below compare with "" or "1"
// without testing for presence.
std::string settingsStored(const std::optional<std::string>& value) { return value.value_or(""); }

// Asked at each redraw, never kept: the rows follow the state object as it stands.
GlobalVariables& settingsState() { return GlobalVariables::sharedInstance(); }

// Only the stored value "1" marks a temporary account; an absent or any other value counts as a
// normal one.
bool settingsTemporary() { return settingsStored(GlobalVariables::sharedInstance().user_is_tmp()) == "1"; }

// Fields start at x 45 to leave room for the row's icon: on a 375-wide view a field is 330 wide
// and 50 high, the row's height.
std::shared_ptr<TextField> settingsFormField(double width, const std::string& placeholder, bool secure) {
    auto field = std::make_shared<TextField>(Rect(45, 0, width - 45, 50));
    field->setFont(Font::systemFont(14));
    field->setTextColor(Color::gray(0.4));
    field->setPlaceholder(placeholder);
    field->setSecureTextEntry(secure);
    return field;
}

std::shared_ptr<Label> settingsRowLabel(const Rect& frame, double fontSize, double grey) {
    auto label = std::make_shared<Label>(frame);
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(Color::gray(grey));
    return label;
}

// ASCII letters and digits only; every byte of a multi-byte UTF-8 character fails, so non-ASCII
// text never passes validateEmail.
bool settingsNameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// An empty view returns true, but validateEmail never passes one, since it always takes at least 2
// characters after the dot.
bool settingsLetters(std::string_view text) {
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

}  // namespace

ChangeUserInfoController::ChangeUserInfoController() = default;
ChangeUserInfoController::~ChangeUserInfoController() = default;

bool ChangeUserInfoController::validateEmail(std::string_view text) {
    const auto at = text.find('@');
    // Only the first "@" splits the text, so a second one lands in the domain and fails its
    // character test.
    if (at == std::string_view::npos || at == 0) return false;
    for (char c : text.substr(0, at))
        if (!settingsNameChar(c) && std::string_view("._%+-").find(c) == std::string_view::npos) return false;
    const std::string_view domain = text.substr(at + 1);
    for (char c : domain)
        if (!settingsNameChar(c) && c != '.' && c != '-') return false;
    // The domain's own characters include ".", so any of the last 2 to 4 letters after a dot may be the end.
    for (std::size_t tld = 2; tld <= 4; ++tld) {
        // The domain needs at least one character before the dot: for "b.co" (4 characters) tld 2
        // puts the dot at index 1 and "co" is all letters, so it passes; a 3-character domain
        // breaks out at once.
        if (domain.size() < tld + 2) break;
        const std::size_t dot = domain.size() - tld - 1;
        if (domain[dot] == '.' && settingsLetters(domain.substr(dot + 1))) return true;
    }
    return false;
}

// Works on UTF-16 units so positions count characters, not bytes: "13812345678" becomes
// "138****5678", and "12345" becomes "123**".
std::string ChangeUserInfoController::maskedMobile(std::string_view mobile) {
    std::u16string units = toUtf16(mobile);
    for (std::size_t i = 3; i < 7 && i < units.size(); ++i) units[i] = u'*';
    return fromUtf16(units);
}

void ChangeUserInfoController::loadView() {
    tableView_ = std::make_shared<TableView>(Screen::main().bounds());
    setView(tableView_);
}

void ChangeUserInfoController::viewDidLoad() {
    view()->setBackgroundColor(kSettingsGrey);
    navigationItem().setTitle(std::string("我的账户"));
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // Lets the first viewWillAppear skip a reload, since buildTable has just loaded the table.
    isFirst_ = true;
    initMyView();
    buildTable();
}

void ChangeUserInfoController::initMyView() {
    const double width = view()->frame().width();
    auto weak = weakSelf<ChangeUserInfoController>();
    // Decided once, at load: only a temporary account gets the "保存" button in the navigation bar.
    if (settingsTemporary()) {
        saveBtn_ = std::make_shared<Button>(Rect(0, 0, 30, 21));
        saveBtn_->setTitle(std::string("保存"), ControlState::Normal);
        saveBtn_->titleLabel()->setFont(Font::boldSystemFont(15));
        ScreenButton::onTap(*saveBtn_, weak, &ChangeUserInfoController::changeUserInfo);
        navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(saveBtn_));
    }
    userNameField_ = settingsFormField(width, "请输入用户名", false);
    userNameField_->setText(settingsStored(GlobalVariables::sharedInstance().user_name()));
    emailField_ = settingsFormField(width, "请输入邮箱地址", false);
    pwdField_ = settingsFormField(width, "请设置登录密码", true);
    pwdAgainField_ = settingsFormField(width, "确认登录密码", true);

    // Placed in the table's last section by buildTable; its tap signs out through editAccount.
    editBtn_ = SubmitButton::make(Rect(10, 0, width - 20, 40), "退出当前账号", 16);
    ScreenButton::onTap(*editBtn_, weak, &ChangeUserInfoController::editAccount);

    // Both labels are made once; settingsMobileFill adds them to the mobile row's cell, or removes
    // them, on each redraw.
    mobileLabel_ = settingsRowLabel(Rect(125, 0, 100, 50), 13, 0.6);
    changeLabel_ = settingsRowLabel(Rect(width - 60, 0, 30, 50), 14, 0.4);
    changeLabel_->setText(std::string("更换"));
}

namespace {

using SettingsSection = AccountSettingsSection;

int settingsOne() { return 1; }
// The form rows show for a temporary account (the member completes it), the account rows for the others.
int settingsFormRows() { return settingsTemporary() ? 1 : 0; }
int settingsAccountRows() { return settingsTemporary() ? 0 : 1; }
std::string settingsThirdLogin() { return settingsStored(settingsState().is_third_login()); }

// A spacer cell has no content; its section's height sets the gap.
std::shared_ptr<TableViewCell> settingsSpacer(const std::string& id) {
    auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, id);
    cell->setBackgroundColor(kSettingsGrey);
    return cell;
}

// An icon-and-title row; its content is set when it is made. The row text is its section number.
struct SettingsRowLook {
    std::function<std::string()> title;
    std::string icon;
    std::function<double()> lineX;
    double imgW, imgH;
    bool disclosure, delegated;
    std::shared_ptr<View> onTop;
};

std::function<std::string()> settingsText(std::string t) {
    return [t] { return t; };
}
std::function<double()> settingsLineAt(double x) {
    return [x] { return x; };
}

// Each call of the returned maker builds a new cell and reads the title and hairline position
// through the look's functions at that moment; the section number goes in as the row text
// goItemDetail switches on, and delegated rows report their taps to this screen.
SettingsSection::Make settingsRow(std::weak_ptr<AccountCenterCellDelegate> delegate, int section,
                                  SettingsRowLook look) {
    return [delegate, section, look](const std::string& id) -> std::shared_ptr<TableViewCell> {
        auto cell = std::make_shared<AccountCenterCell>(TableViewCell::Style::Default, id);
        cell->setBackgroundColor(Color::white());
        cell->setCellContent(look.title(), look.lineX(), look.icon, 15, look.imgW, look.imgH, std::to_string(section));
        if (look.disclosure) cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        if (look.delegated) cell->setDelegate(delegate);
        if (look.onTop) cell->contentView()->addSubview(look.onTop);
        return cell;
    };
}

// The mobile row's title and the masked number with "更换" follow the stored number on every redraw.
SettingsSection::Fill settingsMobileFill(std::shared_ptr<Label> mobileLabel, std::shared_ptr<Label> changeLabel) {
    return [mobileLabel, changeLabel](TableViewCell& cell) {
        const std::string mobile = settingsStored(settingsState().user_mobile());
        // The cast holds because this fill is given only to the mobile section, whose maker is
        // settingsRow and always makes an AccountCenterCell.
        auto& rowCell = static_cast<AccountCenterCell&>(cell);
        rowCell.titleBtn()->setTitle(std::string(mobile.empty() ? "绑定手机号码" : "已绑定手机"), ControlState::Normal);
        // With no stored mobile the labels come out of the cell, so a cell that showed a number
        // before stops showing it.
        if (mobile.empty()) {
            mobileLabel->removeFromSuperview();
            changeLabel->removeFromSuperview();
            return;
        }
        mobileLabel->setText(ChangeUserInfoController::maskedMobile(mobile));
        cell.contentView()->addSubview(mobileLabel);
        cell.contentView()->addSubview(changeLabel);
    };
}

}  // namespace

void ChangeUserInfoController::buildTable() {
    // Table positions follow the add order: 0 spacer, 1 to 6 account rows, 7 spacer, 8 to 10
    // service rows, 11 to 13 binding rows, 14 spacer, 15 the sign-out button.
    table_ = std::make_shared<SectionTable>();
    table_->add(std::make_shared<SettingsSection>(settingsOne, 10, settingsSpacer));
    addAccountRows();
    table_->add(std::make_shared<SettingsSection>(settingsOne, 10, settingsSpacer));
    addServiceRows();
    addBindingRows();
    table_->add(std::make_shared<SettingsSection>(settingsOne, 10, settingsSpacer));
    // Copied so the cell maker holds the button itself and not this screen.
    auto editBtn = editBtn_;
    table_->add(std::make_shared<SettingsSection>(settingsOne, 50, [editBtn](const std::string& id) {
        auto cell = std::make_shared<TableViewCell>(TableViewCell::Style::Default, id);
        cell->setBackgroundColor(Color::clear());
        cell->contentView()->addSubview(editBtn);
        return cell;
    }));
    tableView_->setDataSource(table_);
    tableView_->setDelegate(table_);
    tableView_->reloadData();
}

// Sections 1 to 6: the form of a temporary account, or the name and e-mail of the others.
void ChangeUserInfoController::addAccountRows() {
    auto me = weakSelf<AccountCenterCellDelegate>();
    // Each form row has an empty title with its field laid over it; the name and e-mail rows
    // report taps, the two password rows do not.
    const auto form = [&](int section, const char* icon, double imgH, bool delegated,
                          const std::shared_ptr<View>& field) {
        table_->add(std::make_shared<SettingsSection>(
            settingsFormRows, 50,
            settingsRow(me, section, {settingsText(""), icon, settingsLineAt(15), 18, imgH, true, delegated, field})));
    };
    form(1, "ic_registe_username.png", 18, true, userNameField_);
    form(2, "ico_email.png", 13, true, emailField_);
    form(3, "ic_registe_validate_code.png", 18, false, pwdField_);
    form(4, "ic_registe_validate_code.png", 18, false, pwdAgainField_);
    // Sections 5 and 6 read the stored name and e-mail when the cell is made, so the reload after
    // applySave shows the saved values.
    table_->add(std::make_shared<SettingsSection>(
        settingsAccountRows, 50,
        settingsRow(me, 5,
                    {[] { return settingsStored(settingsState().user_name()); }, "ic_registe_username.png",
                     settingsLineAt(15), 18, 18, false, false, nullptr})));
    table_->add(std::make_shared<SettingsSection>(
        settingsAccountRows, 50,
        settingsRow(me, 6,
                    {[] { return settingsStored(settingsState().user_email()); }, "ico_email.png", settingsLineAt(0),
                     18, 13, false, false, nullptr})));
}

// Sections 8 to 10: the mobile binding, the password change and the delivery addresses.
void ChangeUserInfoController::addServiceRows() {
    auto me = weakSelf<AccountCenterCellDelegate>();
    table_->add(std::make_shared<SettingsSection>(
        settingsOne, 50,
        settingsRow(me, 8,
                    {settingsText("绑定手机号码"), "mc_binding.png", settingsLineAt(15), 17, 20, true, true, nullptr}),
        settingsMobileFill(mobileLabel_, changeLabel_)));
    table_->add(std::make_shared<SettingsSection>(settingsAccountRows, 50,
                                                  settingsRow(me, 9,
                                                              {settingsText("修改密码"), "mc_change_password.png",
                                                               settingsLineAt(15), 17, 20, true, true, nullptr})));
    table_->add(std::make_shared<SettingsSection>(
        settingsOne, 50,
        settingsRow(me, 10,
                    {settingsText("配送地址"), "mc_account.png", settingsLineAt(0), 20, 16, true, true, nullptr})));
}

// Sections 11 to 13: the QQ and Sina bindings the server offers, for a member who did not sign in through one.
void ChangeUserInfoController::addBindingRows() {
    auto me = weakSelf<AccountCenterCellDelegate>();
    // A non-zero switch offers that platform; both are read again on every redraw.
    const auto qq = [] { return settingsState().sysCfg().api_qq() != 0; };
    const auto sina = [] { return settingsState().sysCfg().api_sina() != 0; };
    table_->add(std::make_shared<SettingsSection>(
        [qq, sina] {
            // A member signed in through an external account (stored "1") gets no spacer here, and
            // needs one offered platform otherwise.
            if (settingsThirdLogin() == "1") return 0;
            return qq() || sina() ? 1 : 0;
        },
        10, settingsSpacer));
    // The QQ row's hairline starts at 15 when a Sina row follows below it and spans the full width
    // (0) when it is the last row.
    table_->add(std::make_shared<SettingsSection>(
        [qq] { return qq() && settingsThirdLogin() == "0" ? 1 : 0; }, 50,
        settingsRow(me, 12,
                    {settingsText("腾讯QQ绑定"), "mc_qqblog_binding.png", [sina] { return sina() ? 15.0 : 0.0; }, 18,
                     20, true, true, nullptr})));
    table_->add(std::make_shared<SettingsSection>([sina] { return sina() && settingsThirdLogin() == "0" ? 1 : 0; }, 50,
                                                  settingsRow(me, 13,
                                                              {settingsText("新浪微博绑定"), "mc_sinablog_binding.png",
                                                               settingsLineAt(0), 21, 18, true, true, nullptr})));
}

void ChangeUserInfoController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Later appearances reload so the rows follow changes made on pushed screens, such as a newly
    // bound mobile.
    if (!isFirst_) tableView_->reloadData();
    isFirst_ = false;
    // The tab bar stays hidden while this screen shows; viewWillDisappear brings it back.
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(true, true);
}

void ChangeUserInfoController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    if (auto deck = nearestAncestor<SwitchdeckController>()) deck->setTabBarHidden(false, true);
}

void ChangeUserInfoController::changeUserInfo() {
    // Every field gives up the keyboard before the texts are read and checked.
    for (const auto& field : {userNameField_, emailField_, pwdField_, pwdAgainField_}) field->resignFirstResponder();
    const std::string name = userNameField_->text();
    const std::string email = emailField_->text();
    const std::string pwd = pwdField_->text();
    // A failed check is told as a toast and nothing is sent; only the first password goes to the
    // server, the second is only compared with it.
    if (!FormChecks::pass(
            FormChecks::Tell::Toast, view(),
            {{name, FormCheck::empty("请输入用户名")},
             {email, FormCheck::empty("请输入邮箱地址")},
             {email, FormCheck::rule([](std::string_view t) { return validateEmail(t); }, "邮箱格式有误")},
             {pwd, FormCheck::empty("请输入您要设置的登录密码")},
             {pwd, FormCheck::differsFrom(pwdAgainField_->text(), "两次输入的密码不同")}}))
        return;
    // The overlay stays up until requestDone, which hides it for every reply.
    overlay_.show(view());
    requests_.send(kSaveAccount, {{"user_name", name}, {"user_email", email}, {"user_pwd", pwd}});
}

void ChangeUserInfoController::goItemDetail(const std::string& rowStr) {
    auto nav = navigationController();
    // atoi gives 0 for a text that is not a number, which falls to the default and does nothing.
    switch (std::atoi(rowStr.c_str())) {
        case 8:
            if (nav) nav->pushViewController(std::make_shared<ChangeUserPhoneController>(), true);
            break;
        case 9:
            if (nav) nav->pushViewController(std::make_shared<EditAccountController>(), true);
            break;
        case 10:
            if (nav) nav->pushViewController(std::make_shared<DeliveryAddrListController>(), true);
            break;
        case 12:
            doBind("qq");
            break;
        case 13:
            doBind("sina");
            break;
        case 15:
            editAccount();
            break;
        default:
            break;
    }
}

void ChangeUserInfoController::doBind(const std::string& platform) {
    auto weak = weakSelf<ChangeUserInfoController>();
    // A completion that arrives after the screen has gone does nothing.
    ShareService::shared().signIn(platform, shared_from_this(), [weak, platform](const ShareResponse& response) {
        if (auto self = weak.lock()) self->bindEnded(platform, response.responseCode);
    });
}

void ChangeUserInfoController::bindEnded(const std::string& platform, int responseCode) {
    // A failed or cancelled external sign-in, or one that leaves no stored account, sends nothing.
    if (responseCode != ShareResponse::kSuccess) return;
    const auto account = ShareService::shared().account(platform);
    if (!account) return;
    overlay_.show(view(), "同步帐户中...");
    // The two platforms differ in keys: Sina sends sina_id, QQ sends qqv2_id plus the nickname.
    if (platform == "sina")
        requests_.send(kSyncBind,
                       {{"login_type", "Sina"}, {"sina_id", account->usid}, {"access_token", account->accessToken}});
    else
        requests_.send(kSyncBind, {{"login_type", "Qq"},
                                   {"access_token", account->accessToken},
                                   {"qqv2_id", account->usid},
                                   {"nickname", account->userName}});
}

void ChangeUserInfoController::editAccount() {
    // The request goes out carrying the session it ends; the device signs out at once, whatever the server
    // answers and whether it answers at all.
    SignOutRequest::send();
    // Clearing the stored user, the third-login flag and the session leaves the signed-out state
    // that every later read of GlobalVariables sees.
    auto& g = GlobalVariables::sharedInstance();
    g.setIsThirdLogin("0");
    g.setUserInfo("", "", "", "", "", "");
    g.setSessionId("");
    // The screen may go with the pop: keep it until it has told its delegate.
    auto keep = shared_from_this();
    if (auto nav = navigationController()) nav->popToRootViewControllerAnimated(true);
    // Told after the pop; the delegate is held weakly, so nothing is told once it is gone.
    if (auto d = delegate()) d->loginOutAction();
}

void ChangeUserInfoController::requestDone(const nlohmann::json* reply, const NetworkError*) {
    // Built once, on first use: the save route matches controller and action and carries
    // SignIn::RequiredTellingInfo, the sync-bind route matches its controller with any action, and
    // NoReply::alert() is the table's fallback.
    static const ReplyRoutes<ChangeUserInfoController> routes{
        {{kSaveAccount.ctl, kSaveAccount.act, &ChangeUserInfoController::applySave, SignIn::RequiredTellingInfo},
         {kSyncBind.ctl, {}, &ChangeUserInfoController::applySyncBind}},
        NoReply::alert()};
    // Hidden for every reply, errors included, before any route runs.
    overlay_.hide();
    routes.dispatch(*this, reply);
}

void ChangeUserInfoController::applySave(const nlohmann::json& reply) {
    // Any status other than 1, a missing one included, shows the server's info and keeps the form
    // as typed.
    if (toInt(reply, "status") != 1) {
        NorviMessage::alert(toString(reply, "info"));
        return;
    }
    GlobalVariables::sharedInstance().storeSignedInUser(reply);
    // The form gives way to the account's rows.
    table_->replyAccepted();
    // The row functions now see a normal account, so this reload drops the form rows 1 to 4 and
    // shows rows 5, 6 and 9.
    tableView_->reloadData();
}

void ChangeUserInfoController::applySyncBind(const nlohmann::json& reply) {
    // The rows follow the next time the screen comes into view.
    if (toInt(reply, "status") == 1)
        GlobalVariables::sharedInstance().storeSignedInUser(reply);
    else
        NorviMessage::alert(toString(reply, "info"));
}

}  // namespace norvi
