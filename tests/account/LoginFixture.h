#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "account/LoginView.h"
#include "core/GlobalVariables.h"
#include "core/NorviLoginState.h"
#include "platform/services/ShareService.h"
#include "platform/services/SystemInfo.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "support/ScreenFixture.h"

namespace norvi::signin {

using json = nlohmann::json;

// The sign-in screen over a plain screen in a navigation stack: pushed onto it, or presented from it as the
// shell and the sign-in rule open it.
class LoginFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        ShareService::shared().resetForTesting();
        SystemInfo::shared().resetForTesting();
        base = std::make_shared<ViewController>();
        show(base);
    }
    void TearDown() override {
        login.reset();
        base.reset();
        ScreenFixture::TearDown();
        ShareService::shared().resetForTesting();
        SystemInfo::shared().resetForTesting();
    }

    // Back to the base screen alone, for the next case of a table.
    void restart() {
        closeAlerts();
        if (base->presentedViewController()) base->dismissViewController(false);
        nav->popToRootViewControllerAnimated(false);
        login.reset();
    }
    // Pushed over the base screen, as screens that need a signed-in user open it.
    void push(bool showBack = true) {
        login = std::make_shared<LoginController>();
        login->setIsShowBack(showBack);
        nav->pushViewController(login, true);
    }
    // Presented from the base screen as NorviLoginState does: re-validating, or after a sign-out.
    void present(bool revalidation) {
        if (revalidation)
            NorviLoginState::temporaryLog(base);
        else
            NorviLoginState::logOut(base);
        auto stack = std::dynamic_pointer_cast<NavigationController>(base->presentedViewController());
        ASSERT_TRUE(stack);
        login = std::dynamic_pointer_cast<LoginController>(stack->viewControllers().front());
        ASSERT_TRUE(login);
    }

    LoginView& form() { return *login->loginView(); }
    void fill(const std::string& first, const std::string& second) {
        form().userNameFiled->setText(first);
        form().pwdFiled->setText(second);
    }
    std::string toast() {
        auto hud = ProgressHUD::HUDForView(login->view());
        return hud && hud->isShowing() && hud->mode() == ProgressHUD::Mode::Text ? hud->labelText() : "";
    }
    static std::string alert() {
        auto alerts = AlertView::visibleAlerts();
        return alerts.empty() ? "" : alerts.back()->message().value_or("");
    }
    static void closeAlerts() {
        for (auto& a : AlertView::visibleAlerts()) a->tapButton(0);
    }

    static json user(json extra = json::object()) {
        json reply{{"status", 1},
                   {"id", "42"},
                   {"user_name", "lily"},
                   {"user_pwd", "sealed9"},
                   {"email", "l@x"},
                   {"mobile", "13800000000"},
                   {"user_avatar", "a.png"},
                   {"is_tmp", 0}};
        reply.update(extra);
        return reply;
    }

    std::shared_ptr<ViewController> base;
    std::shared_ptr<LoginController> login;
};

}  // namespace norvi::signin
