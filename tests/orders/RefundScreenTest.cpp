// What the refund of a goods line and the not-received complaint share, run over both screens: their wording
// and rows, the reason check, the question before sending, the submit's keys and replies, a reply that finds
// the user signed out, the placeholder coming back when the keyboard goes, and which requests may be
// answered from the reply cache.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RefundFixture.h"
#include "account/LoginController.h"
#include "core/GlobalVariables.h"
#include "orders/NoTakeDeliveryController.h"
#include "orders/OrderGoods.h"
#include "orders/RefundController.h"
#include "platform/ui/Keyboard.h"

namespace norvi::refundtest {
namespace {

// One entry per screen built on RefundScreen: make builds a fresh screen, load and submit are its
// act names, title, wording and confirm are the texts it must show, and the two lists give the
// rows per section with and without a goods line, five sections for the refund and three for the
// complaint.
struct ScreenCase {
    const char* name;
    std::function<std::shared_ptr<RefundScreen>()> make;
    const char* load;
    const char* submit;
    const char* title;
    const char* wording;
    const char* confirm;
    std::vector<int> rowsWithItem;
    std::vector<int> rowsWithoutItem;
};

// Built once, so every test loops over the same two screens in the same order.
const std::vector<ScreenCase>& screens() {
    static const std::vector<ScreenCase> cases{
        {"refund of a goods line",
         [] { return std::make_shared<RefundController>(); },
         "refund",
         "do_refund",
         "退款申请",
         "请输入退款理由",
         "确认提交退款申请吗？",
         {1, 0, 0, 1, 1},
         {0, 0, 0, 1, 1}},
        {"not-received complaint",
         [] { return std::make_shared<NoTakeDeliveryController>(); },
         "refuse_delivery",
         "do_refuse_delivery",
         "没收到货",
         "请输入详细原因",
         "确认提交没有收到货申请吗？",
         {1, 1, 1},
         {0, 1, 1}},
    };
    return cases;
}

class RefundScreenTest : public RefundFixture {
protected:
    // Back to the plain screen alone, for the next case.
    void restart() {
        // Alerts go first, then any presented sign-in, then the pushed screen, so the next case
        // starts from the plain screen with nothing left over from this one.
        AlertView::dismissAllForTesting();
        if (screen && screen->presentedViewController()) screen->dismissViewController(false);
        nav->popToRootViewControllerAnimated(false);
        screen.reset();
        settle();
    }
    // The item defaults to the shared goods line; a discarded value leaves item out of the reply
    // altogether, which differs from sending null.
    std::shared_ptr<RefundScreen> openWithItem(const ScreenCase& c, json item = goodsLine()) {
        json reply{{"user_login_status", 1}, {"status", 1}};
        if (!item.is_discarded()) reply["item"] = std::move(item);
        server.reply("uc_order", c.load, reply);
        return open(c.make());
    }
    // Writes a reason, taps "提交" and answers "确定"; waits for the reply.
    void submit(const std::string& reason) {
        // The steps come in a person's order; answered(2) waits for the submit's reply after the
        // load.
        writeReason(reason);
        tapSubmit();
        answer(1);
        answered(2);
    }
};

// For both screens the load sends ctl uc_order, the screen's act and item_id "12" as text, which
// open set; the empty reason box shows the wording as placeholder.
TEST_F(RefundScreenTest, LoadsTheGoodsLineUnderItsTitleWithTheReasonBoxBelow) {
    for (const ScreenCase& c : screens()) {
        SCOPED_TRACE(c.name);
        auto s = openWithItem(c);
        EXPECT_EQ(s->navigationItem().title().value_or(""), c.title);
        EXPECT_EQ(s->messageView()->text(), c.wording) << "the placeholder stands in the empty box";
        const json sent = server.lastRequest().dict();
        EXPECT_EQ(sent.value("ctl", ""), "uc_order");
        EXPECT_EQ(sent.value("act", ""), c.load);
        EXPECT_EQ(sent.value("item_id", json()), json("12"));
        EXPECT_EQ(rows(), c.rowsWithItem);
        ASSERT_EQ(s->goodsArray().size(), 1u);
        EXPECT_EQ(s->goodsArray()[0]->sub_name(), "红富士苹果 5斤装");
        restart();
    }
}

// An item that is missing, null, a text or a list counts as no goods line: goodsArray stays empty
// and the goods section gets no row.
TEST_F(RefundScreenTest, AnItemThatIsMissingNullOrNoObjectShowsNoGoodsRow) {
    const std::vector<std::pair<const char*, json>> items{{"missing", json(json::value_t::discarded)},
                                                          {"null", json()},
                                                          {"a text", json("12")},
                                                          {"a list", json::array()}};
    for (const ScreenCase& c : screens())
        for (const auto& [what, item] : items) {
            SCOPED_TRACE(std::string(c.name) + ", item " + what);
            auto s = openWithItem(c, item);
            EXPECT_TRUE(s->goodsArray().empty());
            EXPECT_EQ(rows(), c.rowsWithoutItem);
            restart();
        }
}

// The placeholder left in the box is not taken as a reason: the note shows the same wording, no
// question appears, and only the load was sent.
TEST_F(RefundScreenTest, WithoutAReasonTheNoteTellsWhatIsMissingAndNothingIsAsked) {
    for (const ScreenCase& c : screens()) {
        SCOPED_TRACE(c.name);
        openWithItem(c);
        writeReason("");
        EXPECT_EQ(screen->messageView()->text(), c.wording) << "the keyboard went and the box stayed empty";
        tapSubmit();
        EXPECT_EQ(toast(), c.wording);
        EXPECT_FALSE(topAlert()) << "no question without a reason";
        settle();
        EXPECT_EQ(server.requestCount(), 1u);
        restart();
    }
}

// A lone blank passes the reason check, so the question appears with no note and an empty message;
// 取消 sends nothing, and a second tap asks again, and 确定 sends the blank unchanged as content.
TEST_F(RefundScreenTest, TheQuestionSendsTheReasonOnlyWhenAnsweredYes) {
    for (const ScreenCase& c : screens()) {
        SCOPED_TRACE(c.name);
        openWithItem(c);
        server.reply("uc_order", c.submit, {{"user_login_status", 1}, {"status", 0}, {"info", "不能重复申请"}});
        writeReason(" ");  // one blank is a reason
        tapSubmit();
        EXPECT_EQ(toast(), "");
        EXPECT_EQ(alertTitle(), c.confirm);
        EXPECT_EQ(alertMessage(), "");
        answer(0);
        settle();
        EXPECT_EQ(server.requestCount(), 1u) << "取消 sends nothing";

        tapSubmit();
        answer(1);
        answered(2);
        const json sent = server.lastRequest().dict();
        EXPECT_EQ(sent.value("act", ""), c.submit);
        EXPECT_EQ(sent.value("item_id", json()), json("12"));
        EXPECT_EQ(sent.value("content", json()), json(" "));
        restart();
    }
}

// Status 0 shows the info and keeps the screen with the typed reason; status 1 shows the info and
// removes the screen from the top; either way the progress overlay is gone once the reply came.
TEST_F(RefundScreenTest, ARefusedSubmitIsToldAndKeepsTheFormAnAcceptedOneIsToldAndLeaves) {
    struct Outcome {
        int status;
        const char* info;
        bool stays;
    };
    const std::vector<Outcome> outcomes{{0, "该商品不支持此操作", true}, {1, "申请已提交", false}};
    for (const ScreenCase& c : screens())
        for (const Outcome& o : outcomes) {
            SCOPED_TRACE(std::string(c.name) + ", status " + std::to_string(o.status));
            openWithItem(c);
            server.reply("uc_order", c.submit, {{"user_login_status", 1}, {"status", o.status}, {"info", o.info}});
            submit("东西一直没到");
            EXPECT_EQ(alertMessage(), o.info);
            EXPECT_EQ(onTop(), o.stays);
            if (o.stays) {
                EXPECT_EQ(screen->messageView()->text(), "东西一直没到");
            }
            EXPECT_FALSE(ProgressHUD::HUDForView(screen->view()) &&
                         ProgressHUD::HUDForView(screen->view())->isShowing())
                << "the progress overlay goes with the reply";
            restart();
        }
}

// While the first submit is out, a second tap neither asks nor sends, so only two requests go out;
// once the answer has come, a tap asks again.
TEST_F(RefundScreenTest, ASubmitAwaitingItsAnswerIsNotAskedOrSentAgain) {
    for (const ScreenCase& c : screens()) {
        SCOPED_TRACE(c.name);
        openWithItem(c);
        server.reply("uc_order", c.submit, {{"user_login_status", 1}, {"status", 0}, {"info", "处理中"}});
        writeReason("没收到");
        tapSubmit();
        answer(1);
        tapSubmit();  // again, before the answer came
        EXPECT_FALSE(topAlert()) << "no second question while the first submit is out";
        settle();
        EXPECT_EQ(server.requestCount(), 2u) << "the load and one submit";
        EXPECT_EQ(alertMessage(), "处理中") << "the user learns the outcome of what was sent";

        // Once answered, the form may be sent again.
        AlertView::dismissAllForTesting();
        tapSubmit();
        EXPECT_EQ(alertTitle(), c.confirm);
        restart();
    }
}

// The first loop has both loads and both submits answered once; after the server stops, the load
// is answered from the cache and fills its rows, while the submit fails with the access failure
// message and the screen stays.
TEST_F(RefundScreenTest, ASubmitIsNeverAnsweredFromTheCacheWhileTheLoadMayBe) {
    for (const ScreenCase& c : screens()) {
        openWithItem(c);
        server.reply("uc_order", c.submit, {{"user_login_status", 1}, {"status", 0}, {"info", "请稍后再试"}});
        submit("没收到");
        EXPECT_EQ(alertMessage(), "请稍后再试");
        restart();
    }
    // The server is gone: the same requests again.
    server.stop();
    for (const ScreenCase& c : screens()) {
        SCOPED_TRACE(c.name);
        // Opened by hand rather than through open, which would wait for a reply that cannot come
        // now that the server is stopped.
        auto s = c.make();
        s->setItem_id("12");
        screen = s;
        nav->pushViewController(s, false);
        settle();
        EXPECT_EQ(rows(), c.rowsWithItem) << "the load is a read: its stored reply stands in";
        EXPECT_EQ(alertMessage(), "");

        writeReason("没收到");
        tapSubmit();
        answer(1);
        settle();
        EXPECT_EQ(alertMessage(), "服务器访问失败") << "an earlier answer to the same submit is not replayed";
        EXPECT_TRUE(onTop());
        restart();
    }
}

// Status 0 signs the user out, shows the server's info and opens a sign-in that is not a
// revalidation; status 2 keeps the user signed in, shows no alert and opens the sign-in as a
// revalidation. The sign-in is presented as a navigation stack whose first screen is
// LoginController.
TEST_F(RefundScreenTest, AReplyThatFindsTheUserSignedOutOpensTheSignIn) {
    struct SignInCase {
        int status;
        bool revalidation;
        bool staysSignedIn;
        const char* alert;
    };
    const std::vector<SignInCase> cases{{0, false, false, "登录已过期"}, {2, true, true, ""}};
    for (const ScreenCase& c : screens())
        for (const SignInCase& k : cases) {
            SCOPED_TRACE(std::string(c.name) + ", user_login_status " + std::to_string(k.status));
            // Signed in again for each case, since a status 0 case signs the user out.
            signIn();
            server.reply("uc_order", c.load,
                         {{"user_login_status", k.status}, {"info", "登录已过期"}, {"item", goodsLine()}});
            auto s = open(c.make());
            EXPECT_TRUE(s->goodsArray().empty()) << "a reply for someone signed out fills nothing";
            EXPECT_EQ(alertMessage(), k.alert);
            EXPECT_EQ(app().is_login(), k.staysSignedIn);
            auto stack = std::dynamic_pointer_cast<NavigationController>(s->presentedViewController());
            ASSERT_TRUE(stack);
            auto login = std::dynamic_pointer_cast<LoginController>(stack->viewControllers().front());
            ASSERT_TRUE(login);
            EXPECT_EQ(login->isRevalidation(), k.revalidation);
            restart();
        }
}

// The wording is cleared when editing begins and put back when the keyboard leaves the box empty;
// a written reason stays through both.
TEST_F(RefundScreenTest, ThePlaceholderGoesWhenEditingBeginsAndComesBackWhenTheKeyboardLeavesItEmpty) {
    for (const ScreenCase& c : screens()) {
        SCOPED_TRACE(c.name);
        auto s = openWithItem(c);
        auto box = s->messageView();
        box->becomeFirstResponder();
        EXPECT_EQ(box->text(), "");
        box->resignFirstResponder();
        EXPECT_FALSE(Keyboard::isShown());
        EXPECT_EQ(box->text(), c.wording);

        writeReason("包装破损");
        EXPECT_EQ(box->text(), "包装破损") << "a written reason stays when the keyboard goes";
        box->becomeFirstResponder();
        EXPECT_EQ(box->text(), "包装破损");
        box->resignFirstResponder();
        restart();
    }
}

}  // namespace
}  // namespace norvi::refundtest
