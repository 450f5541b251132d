#pragma once

// The refund and not-received screens pushed over a plain screen, talking to the test server with a member
// signed in, and what a person sees of them: the rows per section, the note, the alert, the question.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orders/RefundScreen.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "support/ScreenFixture.h"

namespace norvi::refundtest {

using json = nlohmann::json;

// A goods line as the load replies carry it.
inline json goodsLine() {
    return {{"id", 12},      {"deal_id", 61},      {"deal_icon", ""},      {"sub_name", "红富士苹果 5斤装"},
            {"number", "2"}, {"unit_price", 39.9}, {"total_price", "79.8"}};
}

class RefundFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
        base = std::make_shared<ViewController>();
        show(base);
    }
    void TearDown() override {
        AlertView::dismissAllForTesting();
        screen.reset();
        base.reset();
        ScreenFixture::TearDown();
    }

    // Pushes the screen and waits for its load reply.
    template <typename Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> s) {
        s->setItem_id("12");
        screen = s;
        server.clearRequests();
        nav->pushViewController(s, false);
        answered(1);
        return s;
    }

    // The rows the table shows, per section.
    std::vector<int> rows() const {
        std::vector<int> out;
        const auto& table = *screen->myTableView();
        for (int i = 0; i < table.numberOfSections(); ++i) out.push_back(table.numberOfRowsInSection(i));
        return out;
    }
    std::string toast() const {
        auto hud = ProgressHUD::HUDForView(screen->view());
        return hud && hud->isShowing() && hud->mode() == ProgressHUD::Mode::Text ? hud->labelText() : "";
    }
    static std::shared_ptr<AlertView> topAlert() {
        auto alerts = AlertView::visibleAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    static std::string alertTitle() {
        auto a = topAlert();
        return a ? a->title().value_or("") : "";
    }
    static std::string alertMessage() {
        auto a = topAlert();
        return a ? a->message().value_or("") : "";
    }
    // Writes the reason as a person does: the box takes the keyboard, the text is typed, the keyboard goes.
    void writeReason(const std::string& text) const {
        auto box = screen->messageView();
        box->becomeFirstResponder();
        if (!text.empty()) box->type(text);
        box->resignFirstResponder();
    }
    // "提交" in the bar.
    void tapSubmit() const {
        auto item = screen->navigationItem().rightBarButtonItem();
        ASSERT_TRUE(item);
        auto button = std::dynamic_pointer_cast<Button>(item->customView());
        ASSERT_TRUE(button);
        button->tap();
    }
    // Answers the question before sending: 0 "取消", 1 "确定".
    static void answer(int button) {
        auto a = topAlert();
        ASSERT_TRUE(a);
        ASSERT_EQ(a->buttonTitleAtIndex(button), button == 0 ? "取消" : "确定");
        a->tapButton(button);
    }
    bool onTop() const { return nav->topViewController() == screen; }

    std::shared_ptr<ViewController> base;
    std::shared_ptr<RefundScreen> screen;
};

}  // namespace norvi::refundtest
