// The affiliate centre's earnings tabs against the test server: the withdrawal form's checks, what it sends,
// its code step and replies; the withdrawal log; the earnings log's row heights; the referrals with their
// two pages, summary rows and the walk down.

#include <gtest/gtest.h>

#include "account/ChangeUserPhoneController.h"
#include "affiliate/AffiliateCentreFixture.h"
#include "affiliate/DistributionMoneyLogCell.h"
#include "affiliate/DistributionMoneyLogController.h"
#include "affiliate/DistributionRecommendController.h"
#include "affiliate/DistributionWithdrawalsController.h"
#include "affiliate/RecommendController.h"
#include "affiliate/WithdrawalsLogCell.h"
#include "affiliate/WithdrawalsLogController.h"
#include "core/GlobalVariables.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "support/ReplyGate.h"
#include "widgets/PillbarControl.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Tests the withdrawal tab (tab 2), the withdrawal log pushed from it, the earnings log cell, and
// the referrals tab (tab 3) with its two segments and the OtherRecommendController it walks into.
// EarningsTest's SetUp answers my_fx and binds a mobile number, so screens open signed in with a
// phone on record. TearDown dismisses alerts and action sheets before the fixture's own teardown,
// so nothing shown by one test carries into the next. openWithdrawal queues the earnings reply,
// opens the centre, switches to tab 2 and waits for two answered requests. ReplyGate holds a reply
// back until open(), which lets tests act while a request is still out and count the progress
// overlays.
json withdrawalLog(int id, json money, int type, int paid) {
    return {{"id", id},
            {"money", std::move(money)},
            {"create_time", "2026-11-0" + std::to_string(id)},
            {"type", type},
            {"is_paid", paid}};
}

// Every paged reply carries fxmoney 12.5 and a referrer name, so the summary rows can be read from
// any list's reply.
json paged(json list, int page, int total) {
    return {{"user_login_status", 1},
            {"fxmoney", 12.5},
            {"pname", "老王"},
            {"list", std::move(list)},
            {"page", {{"page", page}, {"page_total", total}}}};
}

class EarningsTest : public AffiliateCentreFixture {
protected:
    void SetUp() override {
        AffiliateCentreFixture::SetUp();
        server.reply("uc_fx", "my_fx", {{"user_login_status", 1}});
        // A bound mobile lets the code button send; the code test clears it to take the other
        // path.
        app().setUser_mobile(std::string("13800000000"));
    }
    void TearDown() override {
        AlertView::dismissAllForTesting();
        ActionSheet::dismissAllForTesting();
        AffiliateCentreFixture::TearDown();
    }
    // The centre on its withdrawal tab, the earnings line answered.
    std::shared_ptr<DistributionWithdrawalsController> openWithdrawal(json earnings = {{"user_login_status", 1},
                                                                                       {"fxmoney", 12.5}}) {
        server.reply("uc_fxwithdraw", "index", earnings);
        openCentre();
        answered(1);
        deck->setSelectedIndex(2);
        // Two answered requests: the centre's my_fx and the withdrawal tab's index.
        answered(2);
        return root<DistributionWithdrawalsController>(2);
    }
    static void fill(DistributionWithdrawalsController& s, const char* amount, const char* bank, const char* account,
                     const char* holder, const char* code) {
        // All five fields are set on every call, so an empty argument clears a value left by an
        // earlier case.
        s.withdrawalTF()->setText(amount);
        s.accountNameTF()->setText(bank);
        s.accountNumberTF()->setText(account);
        s.userNameTF()->setText(holder);
        s.verTF()->setText(code);
    }
    static void chooseTarget(DistributionWithdrawalsController& s, int index) {
        // The sheet's indices are 0 for the balance, 1 for the bank card and 2 for cancel, as the
        // tests below use them.
        s.choiceBtn()->tap();
        ASSERT_TRUE(s.typeSheet());
        s.typeSheet()->tapButton(index);
    }
    // The progress overlays (spinners) shown over the view.
    static int spinnersOn(const std::shared_ptr<View>& view) {
        int shown = 0;
        for (const auto& sub : view->subviews()) {
            auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub);
            // Only showing, indeterminate overlays are counted, so a text toast does not count as
            // a spinner.
            if (hud && hud->isShowing() && hud->mode() == ProgressHUD::Mode::Indeterminate) ++shown;
        }
        return shown;
    }
    static std::string toastOn(const std::shared_ptr<View>& view) {
        auto hud = ProgressHUD::HUDForView(view);
        // Returns the label of the HUD attached to the view, or "" when there is none.
        return hud ? hud->labelText() : "";
    }
};

TEST_F(EarningsTest, WithdrawalShowsTheEarningsAndChecksInOrderBeforeSending) {
    auto screen = openWithdrawal();
    // The number 12.5 shows as "12.5", not "12.50".
    EXPECT_EQ(screen->profitLabel()->text(), "当前分销收益:12.5") << "a number keeps its fraction";
    EXPECT_EQ(screen->tableView()->numberOfSections(), 8);
    // Section 3 holds the bank rows.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(3), 0) << "no bank rows for the balance";

    struct Case {
        const char* amount;
        int target;
        const char *bank, *account, *holder, *code;
        const char* message;  // "" : sent
    } cases[] = {
        {"", 0, "", "", "", "", "请输入提现金额"},
        {"0", 0, "", "", "", "1", "提现金额不能小于0"},
        {"-5", 0, "", "", "", "1", "提现金额不能小于0"},
        {"abc", 0, "", "", "", "1", "提现金额不能小于0"},
        {"0.00", 0, "", "", "", "1", "提现金额不能小于0"},
        // Only a plain amount is sent as it stands: no exponent (+inf), trailing text, separator, sign or blank.
        {"1e999", 0, "", "", "", "1", "请输入正确的提现金额"},
        {"5abc", 0, "", "", "", "1", "请输入正确的提现金额"},
        {"1,000", 0, "", "", "", "1", "请输入正确的提现金额"},
        {"+5", 0, "", "", "", "1", "请输入正确的提现金额"},
        {" 5", 0, "", "", "", "1", "请输入正确的提现金额"},
        {"5.", 0, "", "", "", "1", "请输入正确的提现金额"},
        {".5", 0, "", "", "", "1", "请输入正确的提现金额"},
        {"0.001", 0, "", "", "", "1", "提现金额最多两位小数"},
        {"1.234", 0, "", "", "", "1", "提现金额最多两位小数"},
        {"0.01", 0, "", "", "", "", "请输入验证码"},
        {"5.5", 0, "", "", "", "", "请输入验证码"},
        {"1000", 0, "", "", "", "", "请输入验证码"},
        {"200000.01", 0, "", "", "", "", "请输入验证码"},
        {"10", 1, "", "", "", "", "请输入开户名称"},
        {"10", 1, "工行", "", "", "", "请输入银行卡号"},
        {"10", 1, "工行", "6222", "", "", "请输入姓名"},
        {"10", 1, "工行", "6222", "张三", "", "请输入验证码"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.message);
        // The target is chosen per case; the cases for target 1 come last and switch to the bank
        // card.
        chooseTarget(*screen, c.target);
        fill(*screen, c.amount, c.bank, c.account, c.holder, c.code);
        screen->submitBtn()->tap();
        EXPECT_EQ(note(), c.message);
        settle();
        // Every case fails some check, so no save is sent at any point.
        EXPECT_TRUE(sent("save").empty());
    }
    // Left on the bank card by the last case, section 3 now shows its row.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(3), 1) << "the bank card shows its rows";
}

TEST_F(EarningsTest, WithdrawalSendsTheBankKeysOnlyForTheBankCardAndKeepsTheForm) {
    auto screen = openWithdrawal();
    server.reply("uc_fxwithdraw", "save", {{"user_login_status", 1}, {"status", 1}});
    fill(*screen, "20.5", "工行", "6222", "张三", "8888");
    screen->submitBtn()->tap();
    screen->submitBtn()->tap();  // a second tap while the first is out sends nothing
    // Three answered requests: my_fx, index and the one save.
    answered(3);
    settle();
    ASSERT_EQ(sent("save").size(), 1u);
    const json balance = sent("save")[0];
    // The amount goes out as the typed text, not reformatted.
    EXPECT_EQ(balance.value("money", ""), "20.5");
    EXPECT_EQ(balance.value("sms_verify", ""), "8888");
    EXPECT_EQ(balance.value("type", ""), "0");
    EXPECT_FALSE(balance.contains("bank_name") || balance.contains("bank_account") || balance.contains("bank_user"));
    EXPECT_EQ(note(), "恭喜您，提现成功！");
    EXPECT_EQ(screen->withdrawalTF()->text(), "20.5") << "the form keeps its contents";

    server.reply("uc_fxwithdraw", "save", {{"user_login_status", 1}, {"status", 0}, {"info", "余额不足"}});
    // The fields filled above stay in place, so only the target changes, and this time the bank
    // keys are sent.
    chooseTarget(*screen, 1);
    screen->submitBtn()->tap();
    answered(4);
    const json bank = sent("save")[1];
    EXPECT_EQ(bank.value("type", ""), "1");
    EXPECT_EQ(bank.value("bank_name", ""), "工行");
    EXPECT_EQ(bank.value("bank_account", ""), "6222");
    EXPECT_EQ(bank.value("bank_user", ""), "张三");
    EXPECT_EQ(note(), "余额不足");
    EXPECT_EQ(sent("index").size(), 1u) << "the earnings line is not asked again";

    chooseTarget(*screen, 2);  // cancel
    EXPECT_EQ(screen->selectType(), 1);
    EXPECT_EQ(screen->choiceBtn()->titleForState(ControlState::Normal).value_or(""), "银行卡");
}

TEST_F(EarningsTest, TheCodeGoesToTheBoundMobileAndCountsDownFromLesstime) {
    auto screen = openWithdrawal();
    // With no mobile bound, the tap pushes ChangeUserPhoneController on tab 2 and sends no code
    // request; the pop returns to the form.
    app().setUser_mobile(std::string(""));
    screen->sendVerBtn()->tap();
    settle();
    EXPECT_TRUE(sent("send_sms_code").empty());
    EXPECT_TRUE(std::dynamic_pointer_cast<ChangeUserPhoneController>(tab(2)->topViewController()));
    tab(2)->popViewControllerAnimated(false);

    app().setUser_mobile(std::string("13800000000"));
    struct Case {
        json reply;
        bool enabled;
        std::string title;  // right after the reply
    } cases[] = {
        {{{"status", 1}, {"lesstime", 60}, {"info", "已发送"}}, false, "重新获取(59s)"},
        {{{"status", 1}, {"lesstime", 1}, {"info", "已发送"}}, true, "重新获取验证码"},
        {{{"status", 1}, {"lesstime", 0}, {"info", "已发送"}}, true, "重新获取验证码"},
        {{{"status", 0}, {"lesstime", 60}, {"info", "发送太频繁"}}, true, "重新获取验证码"},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        server.reply("sms", "send_sms_code", c.reply);
        // answered takes a total over all requests, so the whole request list is counted, not only
        // code requests.
        const std::size_t before = server.requests().size();
        screen->sendVerBtn()->tap();
        ++asked;
        answered(before + 1);
        EXPECT_EQ(toastOn(screen->view()), c.reply.value("info", ""));
        const json request = sent("send_sms_code").back();
        EXPECT_EQ(request.value("mobile", ""), "13800000000");
        // Every code request carries unique "3" beside the bound mobile.
        EXPECT_EQ(request.value("unique", ""), "3");
        EXPECT_EQ(screen->sendVerBtn()->isEnabled(), c.enabled);
        EXPECT_EQ(screen->sendVerBtn()->currentTitle().value_or(""), c.title);
        if (!c.enabled) {
            advance(58);
            EXPECT_EQ(screen->sendVerBtn()->currentTitle().value_or(""), "重新获取(1s)");
            advance(1);
            EXPECT_TRUE(screen->sendVerBtn()->isEnabled());
        }
        // In every case the countdown has finished by now, so no timer survives into the next tap.
        EXPECT_FALSE(screen->codeSender().isCountingDown()) << "nothing left ticking";
    }
    EXPECT_EQ(sent("send_sms_code").size(), asked);
}

TEST_F(EarningsTest, TheCodeReplyIsJudgedBeforeTheSignInStatusAndOtherRepliesSignOut) {
    auto screen = openWithdrawal();
    server.reply("sms", "send_sms_code", {{"status", 1}, {"lesstime", 5}, {"info", "已发送"}});
    screen->sendVerBtn()->tap();
    answered(3);
    // The code reply is taken as it stands, without reading user_login_status from it.
    EXPECT_TRUE(app().is_login()) << "a code reply without a sign-in status signs nobody out";

    struct Case {
        const char* name;
        json status;
        bool signedIn;
    } cases[] = {{"2: kept", 2, true}, {"missing: signed out", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Signed in again before each case, because the missing-status case signs out.
        signIn();
        json reply = {{"status", 1}};
        if (!c.status.is_null()) reply["user_login_status"] = c.status;
        server.reply("uc_fxwithdraw", "save", reply);
        // Amount "1" with code "1" passes every check for the balance target, so the save is sent.
        fill(*screen, "1", "", "", "", "1");
        const std::size_t before = server.requests().size();
        screen->submitBtn()->tap();
        answered(before + 1);
        EXPECT_EQ(app().is_login(), c.signedIn);
        EXPECT_NE(note(), "恭喜您，提现成功！");
    }
}

// "发送验证码", and later "重新获取验证码", tapped while a withdrawal is on its way: the code request goes beside
// it and never ends it. The withdrawal's overlay stays through the code's answer, and its outcome is shown.
TEST_F(EarningsTest, ACodeRequestWhileTheWithdrawalIsOutNeverEndsIt) {
    auto screen = openWithdrawal();
    fill(*screen, "20.5", "", "", "", "8888");
    auto spinners = [&] { return spinnersOn(screen->view()); };
    const struct {
        const char* button;  // the code button's title when tapped
        json save;           // the withdrawal's answer
        const char* outcome;
    } cases[] = {
        {"发送验证码", {{"user_login_status", 1}, {"status", 1}}, "恭喜您，提现成功！"},
        {"重新获取验证码", {{"user_login_status", 1}, {"status", 0}, {"info", "余额不足"}}, "余额不足"},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A distinct info each round lets the wait below tell this round's code answer from the
        // previous round's toast.
        const std::string codeInfo = "已发送" + std::to_string(++round);
        ReplyGate gate;
        // The save answer is held until gate.open(), so the code button is tapped while the
        // withdrawal is still out.
        server.on("uc_fxwithdraw", "save", gate.hold(c.save));
        server.reply("sms", "send_sms_code", {{"status", 1}, {"lesstime", 1}, {"info", codeInfo}});
        // Round one's code reply has lesstime 1, which resets the button at once, so round two
        // finds the retry title.
        ASSERT_EQ(screen->sendVerBtn()->currentTitle().value_or(""), c.button);
        const std::size_t saves = sent("save").size();
        screen->submitBtn()->tap();
        // Waits until the save request is held at the gate, that is, until it is out.
        ASSERT_TRUE(runUntil([&] { return gate.waiting() == 1; }));
        screen->sendVerBtn()->tap();
        ASSERT_TRUE(runUntil([&] { return toastOn(screen->view()) == codeInfo; })) << "the code is answered";
        EXPECT_EQ(spinners(), 1) << "the withdrawal's overlay stays";
        EXPECT_EQ(screen->sendVerBtn()->currentTitle().value_or(""), "重新获取验证码");

        gate.open();
        ASSERT_TRUE(runUntil([&] { return note() == c.outcome; })) << "the withdrawal's outcome is shown";
        settle();
        // After the outcome and a settle, no spinner is left over the view.
        EXPECT_EQ(spinners(), 0);
        EXPECT_EQ(sent("save").size(), saves + 1);
    }
}

// The withdrawal's overlay is its own: the earnings read answered while it is out leaves it up, and its answer
// takes it down even while a code request (with the code sender's overlay) is still out.
TEST_F(EarningsTest, TheWithdrawalsOverlayGoesWithItsAnswerAndNothingElse) {
    ReplyGate earningsGate, saveGate, codeGate;
    server.reply("uc_fx", "my_fx", {{"user_login_status", 1}});
    // fxmoney as the text "88.80" keeps both digits on the label, unlike the number 12.5 used
    // elsewhere.
    server.on("uc_fxwithdraw", "index", earningsGate.hold(json{{"user_login_status", 1}, {"fxmoney", "88.80"}}));
    server.on("uc_fxwithdraw", "save", saveGate.hold(json{{"user_login_status", 1}, {"status", 1}}));
    server.on("sms", "send_sms_code", codeGate.hold(json{{"status", 1}, {"lesstime", 60}, {"info", "已发送"}}));
    openCentre();
    answered(1);
    deck->setSelectedIndex(2);
    // The tab's earnings read is held, so the withdrawal goes out while it is still pending.
    ASSERT_TRUE(runUntil([&] { return earningsGate.waiting() == 1; }));
    auto screen = root<DistributionWithdrawalsController>(2);
    ASSERT_TRUE(screen);
    auto spinners = [&] { return spinnersOn(screen->view()); };

    {
        SCOPED_TRACE("the earnings read answered while the withdrawal is out");
        fill(*screen, "20.5", "", "", "", "8888");
        screen->submitBtn()->tap();
        ASSERT_TRUE(runUntil([&] { return saveGate.waiting() == 1; }));
        EXPECT_EQ(spinners(), 1);
        earningsGate.open();
        ASSERT_TRUE(runUntil([&] { return screen->profitLabel()->text() == "当前分销收益:88.80"; }));
        EXPECT_EQ(spinners(), 1) << "the withdrawal's overlay stays";
    }
    {
        SCOPED_TRACE("the withdrawal answered while a code request is out");
        screen->sendVerBtn()->tap();
        ASSERT_TRUE(runUntil([&] { return codeGate.waiting() == 1; }));
        // The code request adds its own overlay beside the withdrawal's.
        EXPECT_EQ(spinners(), 2) << "the withdrawal's and the code request's";
        saveGate.open();
        ASSERT_TRUE(runUntil([&] { return note() == "恭喜您，提现成功！"; }));
        EXPECT_EQ(spinners(), 1) << "the withdrawal's goes; the code request's stays while it is out";
        // The code request is released last; only then do the spinners reach zero.
        codeGate.open();
        ASSERT_TRUE(runUntil([&] { return spinners() == 0; }));
        EXPECT_EQ(sent("save").size(), 1u);
        EXPECT_EQ(sent("send_sms_code").size(), 1u);
    }
}

TEST(WithdrawalsLogCellTest, TargetAndStateTexts) {
    struct Case {
        int type, paid;
        const char *detail, *status;
    } cases[] = {{1, 0, "体现至银行卡", "审核中"}, {0, 1, "体现至账户余额", "已支付"}, {7, -1, "", ""}};
    WithdrawalsLogCell cell(TableViewCell::Style::Default, "id");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        WithdrawalsLog log;
        log.setJson(withdrawalLog(1, 12.5, c.type, c.paid));
        cell.setCellContent(log);
        EXPECT_EQ(cell.moneyLabel()->text(), "12.5");
        EXPECT_EQ(cell.detailLabel()->text(), c.detail);
        EXPECT_EQ(cell.statusLabel()->text(), c.status);
        EXPECT_EQ(cell.timeLabel()->text(), "2026-11-01");
    }
}

TEST_F(EarningsTest, TheLogPagesHidesTheCentresBarAndShowsThePictureOverNoRows) {
    auto withdrawal = openWithdrawal();
    // Shared so the handler copy held by the server sees the flag flip later in the test.
    auto listless = std::make_shared<bool>(false);
    server.on("uc_fxwithdraw", "index", [listless](const json& request, const RecordedRequest&) {
        const std::string page = request.value("page", "");
        if (*listless) return json{{"user_login_status", 1}};
        if (page == "2") return paged(json::array({withdrawalLog(3, "5", 0, 0)}), 2, 2);
        // A request with no page is the withdrawal tab's earnings read, answered with only
        // fxmoney.
        if (page == "") return json{{"user_login_status", 1}, {"fxmoney", 1}};
        return paged(json::array({withdrawalLog(1, "1", 0, 0), withdrawalLog(2, "2", 1, 1)}), 1, 2);
    });
    // nextAction pushes the log onto tab 2's stack.
    withdrawal->nextAction();
    auto log = std::dynamic_pointer_cast<WithdrawalsLogController>(tab(2)->topViewController());
    ASSERT_TRUE(log);
    // Three answered requests: my_fx, the earnings index and the log's page 1.
    answered(3);
    EXPECT_TRUE(deck->isTabBarHidden());
    EXPECT_EQ(log->logs().rowCount(), 2u);
    log->logs().footer()->userPulled();
    answered(4);
    EXPECT_EQ(log->logs().rowCount(), 3u) << "page 2 follows page 1";
    EXPECT_EQ(log->logs().row(2)->money(), "5");
    const std::size_t asked = server.requests().size();
    // Page 2 of 2 is already loaded, so this pull must not reach the server.
    log->logs().footer()->userPulled();
    settle();
    EXPECT_EQ(server.requests().size(), asked) << "past the last page nothing is asked";

    *listless = true;
    log->logs().header()->beginRefreshing();
    // The header refresh asks page 1 again, which the flag now answers without a list.
    answered(asked + 1);
    EXPECT_EQ(log->logs().rowCount(), 0u);
    EXPECT_FALSE(log->emptyImg()->isHidden()) << "a reply without a list shows the picture";
    EXPECT_FALSE(log->tableView()->isHidden());

    tab(2)->popViewControllerAnimated(false);
    EXPECT_FALSE(deck->isTabBarHidden());
}

TEST(DistributionMoneyLogCellTest, TheRowIsAsTallAsTheDescription) {
    DistributionMoneyLogCell cell(TableViewCell::Style::Default, "id");
    DistributionMoneyLog empty;
    empty.setJson({{"money", 8}, {"log", ""}});
    // setCellContent returns the row height: 85 for an empty log, with the card 12 shorter at 73.
    EXPECT_EQ(cell.setCellContent(empty, "0"), 85);
    EXPECT_EQ(cell.card()->frame().height(), 73);
    EXPECT_EQ(cell.moneyLabel()->text(), "8");

    DistributionMoneyLog longer;
    // Three 60-character words that cannot share a line force at least three lines at the label's
    // width.
    longer.setJson({{"log", std::string(60, 'x') + " " + std::string(60, 'y') + " " + std::string(60, 'z')}});
    const double lines = static_cast<double>(
        TextMetrics::lines(longer.log(), cell.detailLabel()->font(), cell.detailLabel()->frame().width()).size());
    const double line = TextMetrics::sizeOf("x", cell.detailLabel()->font(), 0).height;
    ASSERT_GE(lines, 3);
    EXPECT_EQ(cell.setCellContent(longer, "1"), 85 + lines * line);
    // The card ends 6 below the label's bottom edge.
    EXPECT_EQ(cell.detailLabel()->frame().maxY() + 6, cell.card()->frame().height()) << "all of it inside the card";
}

class ReferralsTest : public EarningsTest {
protected:
    std::shared_ptr<RecommendController> openReferrals() {
        openCentre();
        answered(1);
        deck->setSelectedIndex(3);
        // Two answered requests: my_fx and the referrals' first page.
        answered(2);
        return root<RecommendController>(3);
    }
};

TEST_F(ReferralsTest, SegmentsKeepTheirPagesAndShareTheSummaryRows) {
    server.reply("uc_fxinvite", "index", paged(json::array({{{"id", 57}, {"user_name", "小李"}, {"money", 3}}}), 1, 1));
    server.reply("uc_fxinvite", "money_log", paged(json::array({{{"log", "x"}}}), 1, 1));
    auto tabScreen = openReferrals();
    // shownList is the current segment's list, which at segment 0 is the referrals.
    auto referrals = std::dynamic_pointer_cast<DistributionRecommendController>(tabScreen->tabs().shownList());
    ASSERT_TRUE(referrals);
    EXPECT_EQ(tabScreen->tabs().segment()->selectedSegmentIndex(), 0);
    EXPECT_EQ(referrals->summary().profitLabel()->text(), "当前分销收益:12.5");
    EXPECT_EQ(referrals->summary().myRecommendLabel()->text(), "我的推荐人:老王");
    // Section 2 holds the referral rows; this record with id 57 is 105 tall.
    EXPECT_EQ(referrals->tableView()->rectForRowAtIndexPath(IndexPath{2, 0}).height(), 105);

    tabScreen->tabs().segment()->setSelectedSegmentIndex(1);
    // The first switch to segment 1 asks money_log, which is request 3.
    answered(3);
    auto moneyLog = std::dynamic_pointer_cast<DistributionMoneyLogController>(tabScreen->tabs().shownList());
    ASSERT_TRUE(moneyLog);
    EXPECT_EQ(moneyLog->entries().rowCount(), 1u);
    EXPECT_EQ(moneyLog->summary().myRecommendLabel()->text(), "我的推荐人:老王");
    tabScreen->tabs().segment()->setSelectedSegmentIndex(0);
    tabScreen->tabs().segment()->setSelectedSegmentIndex(1);
    settle();
    // Each segment keeps what it loaded, so going back and forth adds no request.
    EXPECT_EQ(server.requests().size(), 3u) << "switching back asks nothing";

    // A reply with no list but a new referrer name clears the rows and updates the summary.
    server.reply("uc_fxinvite", "money_log", {{"user_login_status", 1}, {"pname", "老张"}});
    moneyLog->entries().header()->beginRefreshing();
    answered(4);
    EXPECT_EQ(moneyLog->entries().rowCount(), 0u);
    EXPECT_FALSE(moneyLog->tableView()->isHidden()) << "a list-less reply keeps the screen";
    // Section 1 keeps its single summary row when the list is empty.
    EXPECT_EQ(moneyLog->tableView()->numberOfRowsInSection(1), 1);
    EXPECT_EQ(moneyLog->summary().myRecommendLabel()->text(), "我的推荐人:老张");
}

TEST_F(ReferralsTest, WalkingDownListsTheNextLevelInPlaceWithHeightsPerRecord) {
    server.on("uc_fxinvite", "index", [](const json& request, const RecordedRequest&) {
        const std::string user = request.value("user_id", "");
        // The handler keys on user_id: 57's list holds ids 0 and 60, and 60's list holds ids 61
        // and 0.
        if (user == "57") return paged(json::array({{{"id", 0}, {"user_name", "a"}}, {{"id", 60}}}), 1, 1);
        if (user == "60") return paged(json::array({{{"id", 61}}, {{"id", 0}}}), 1, 1);
        return paged(json::array({{{"id", 57}, {"user_name", "小李"}}}), 1, 1);
    });
    auto tabScreen = openReferrals();
    auto referrals = std::dynamic_pointer_cast<DistributionRecommendController>(tabScreen->tabs().shownList());
    ASSERT_TRUE(referrals);
    // Row "0" is the referral with id 57, whose list opens in a pushed OtherRecommendController.
    referrals->checkRem("0");
    auto other = std::dynamic_pointer_cast<OtherRecommendController>(tab(3)->topViewController());
    ASSERT_TRUE(other);
    answered(3);
    EXPECT_EQ(other->user_id(), "57");
    const json first = sent("index").back();
    EXPECT_EQ(first.value("user_id", ""), "57");
    EXPECT_EQ(first.value("page", ""), "1");
    auto height = [&](int row) { return other->tableView()->rectForRowAtIndexPath(IndexPath{0, row}).height(); };
    // In both lists the record with id 0 is 70 tall and the others 105, wherever that record sits.
    EXPECT_EQ(height(0), 70);
    EXPECT_EQ(height(1), 105);

    // Row "1" is id 60: its list loads into the same controller instead of a new push.
    other->checkRem("1");
    answered(4);
    EXPECT_EQ(other->user_id(), "60");
    EXPECT_EQ(tab(3)->topViewController(), other) << "in place";
    EXPECT_EQ(height(0), 105) << "each row measured on its own record";
    EXPECT_EQ(height(1), 70);
}

}  // namespace
}  // namespace norvi
