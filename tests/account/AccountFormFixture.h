#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "support/ScreenFixture.h"

namespace norvi::accountform {

using json = nlohmann::json;

// The account forms under a plain screen in a navigation stack, with a signed-in member. Helpers read
// what the user is told: alerts, and the toasts over a screen's view.
class AccountFormFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
        base = std::make_shared<ViewController>();
        show(base);
    }
    void TearDown() override {
        base.reset();
        ScreenFixture::TearDown();
    }

    static std::vector<std::string> alerts() {
        std::vector<std::string> texts;
        for (const auto& alert : AlertView::visibleAlerts()) texts.push_back(alert->message().value_or(""));
        return texts;
    }
    static void closeAlerts() {
        for (const auto& alert : AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
    }
    static std::vector<std::string> toasts(const std::shared_ptr<View>& view) {
        std::vector<std::string> texts;
        for (const auto& sub : view->subviews())
            if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub);
                hud && hud->isShowing() && hud->mode() == ProgressHUD::Mode::Text)
                texts.push_back(hud->labelText());
        return texts;
    }
    // Whether a progress overlay (not a toast) is up over the view.
    static bool busy(const std::shared_ptr<View>& view) {
        for (const auto& sub : view->subviews())
            if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub);
                hud && hud->isShowing() && hud->mode() != ProgressHUD::Mode::Text)
                return true;
        return false;
    }
    // The user record a successful recovery, change or binding answers with.
    static json userReply(json extra = json::object()) {
        json reply{{"status", 1},
                   {"info", "操作成功"},
                   {"id", "42"},
                   {"user_name", "lily"},
                   {"user_pwd", "newpw9"},
                   {"email", "l@x.cn"},
                   {"mobile", "13900000000"},
                   {"user_avatar", "a.png"},
                   {"is_tmp", 0}};
        reply.update(extra);
        return reply;
    }
    // The stored user as (id, name, pwd, email, mobile, avatar, is_tmp).
    static std::vector<std::string> storedUser() {
        auto& g = app();
        return {g.user_id().value_or(""),    g.user_name().value_or(""),   g.user_pwd().value_or(""),
                g.user_email().value_or(""), g.user_mobile().value_or(""), g.user_avatar().value_or(""),
                g.user_is_tmp().value_or("")};
    }

    std::shared_ptr<ViewController> base;
};

}  // namespace norvi::accountform
