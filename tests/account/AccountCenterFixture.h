#pragma once

// The account centre as the shell shows it: the root of a navigation stack, talking to the test server,
// with a recording sign-out delegate in the shell's place.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/AccountCenter.h"
#include "account/AccountCenterCell.h"
#include "account/AccountCenterController.h"
#include "account/AccountCenterHeadCell.h"
#include "account/AccountCenterSections.h"
#include "core/GlobalVariables.h"
#include "core/LoginOutDelegate.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/ScreenFixture.h"

namespace norvi::accountcentre {

using json = nlohmann::json;
using ACS = AccountCenterSections;

// Counts the sign-out calls the screen makes to its delegate.
class ShellStandIn : public LoginOutDelegate {
public:
    int signOuts = 0;
    void loginOutAction() override { ++signOuts; }
};

inline json summaryReply(const json& around = json::object()) {
    json reply = {{"status", 1},       {"user_login_status", 1}, {"user_name", "amy"}, {"user_money_format", "¥12.50"},
                  {"user_score", 88},  {"coupon_count", 3},      {"youhui_count", 4},  {"user_avatar", ""},
                  {"wait_dp_count", 0}};
    // update overwrites the base keys and adds new ones, so {"wait_dp_count", 3} turns the default
    // 0 into 3.
    reply.update(around);
    return reply;
}

class AccountCenterFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ImagePickerController::resetSourcesForTesting();
    }
    void TearDown() override {
        AlertView::dismissAllForTesting();
        ActionSheet::dismissAllForTesting();
        // A presented stack, such as the re-validation sign-in, is dismissed before the screen
        // that presented it is dropped.
        if (screen && screen->presentedViewController()) screen->dismissViewController(false);
        screen.reset();
        // Lets work queued by the dismissals and the release run before the base teardown.
        settle();
        ImagePickerController::resetSourcesForTesting();
        ScreenFixture::TearDown();
    }

    // Shows the centre; a signed-in user's summary is answered with the reply.
    void open(const json& reply = summaryReply()) {
        server.reply("user_center", "*", reply);
        screen = std::make_shared<AccountCenterController>();
        screen->setDelegate(shell);
        // The count is taken before showing, so answered waits for exactly the one request that
        // the appearance sends.
        const std::size_t before = server.requestCount();
        show(screen);
        // While nobody is signed in, no summary is sent, so nothing is waited for.
        if (app().is_login()) answered(before + 1);
    }
    // Sends the summary again and waits for its reply.
    void reload(const json& reply) {
        server.reply("user_center", "*", reply);
        const std::size_t before = server.requestCount();
        screen->loadNetData();
        answered(before + 1);
    }
    std::size_t requestsFor(const std::string& ctl) const {
        std::size_t n = 0;
        // Counts the recorded requests whose ctl matches.
        for (const auto& r : server.requests()) n += r.ctl == ctl ? 1 : 0;
        return n;
    }
    TableView& table() { return *screen->tableView(); }
    std::shared_ptr<TableViewCell> cellAt(int section) {
        // Scrolls the row into view before asking the table for its cell.
        table().scrollToRowAtIndexPath(IndexPath(section, 0), TableView::ScrollPosition::Middle, false);
        return table().cellForRowAtIndexPath(IndexPath(section, 0));
    }
    std::shared_ptr<AccountCenterHeadCell> head() {
        return std::dynamic_pointer_cast<AccountCenterHeadCell>(cellAt(ACS::kHead));
    }
    std::string alert() {
        auto alerts = AlertView::visibleAlerts();
        // Gives the newest alert's message, "" when it has none, and "(none)" when no alert is up.
        return alerts.empty() ? "(none)" : alerts.back()->message().value_or("");
    }
    std::string top() {
        // Gives "(none)" when there is no navigation stack or nothing is on it.
        auto shown = nav ? nav->topViewController() : nullptr;
        return shown ? shown->className() : "(none)";
    }

    std::shared_ptr<ShellStandIn> shell = std::make_shared<ShellStandIn>();
    std::shared_ptr<AccountCenterController> screen;
};

}  // namespace norvi::accountcentre
