#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "affiliate/SwitchdeckController.h"
#include "core/AdJump.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "support/ScreenFixture.h"

namespace norvi {

// The affiliate centre as the account centre opens it, over the test server, with a member signed in.
class AffiliateCentreFixture : public ScreenFixture {
protected:
    using json = nlohmann::json;

    void SetUp() override {
        ScreenFixture::SetUp();
        signIn();
    }
    void TearDown() override {
        deck.reset();
        ScreenFixture::TearDown();
    }
    // Shows the centre and answers its first tab's first load.
    void openCentre() {
        deck = std::dynamic_pointer_cast<SwitchdeckController>(AdJump::affiliateCentre());
        show(std::make_shared<ViewController>());
        nav->pushViewController(deck, false);
    }
    std::shared_ptr<NavigationController> tab(int i) const {
        return std::dynamic_pointer_cast<NavigationController>(deck->viewControllers()[static_cast<std::size_t>(i)]);
    }
    template <typename T>
    std::shared_ptr<T> root(int i) const {
        return std::dynamic_pointer_cast<T>(tab(i)->viewControllers().front());
    }
    // The requests the server saw for the act, in order.
    std::vector<json> sent(const std::string& act) const {
        std::vector<json> out;
        for (const auto& r : server.requests())
            if (r.act == act) out.push_back(r.dict());
        return out;
    }
    // The note over the key window, "" when none.
    static std::string note() {
        auto hud = ProgressHUD::HUDForView(Application::shared().keyWindow());
        return hud ? hud->labelText() : "";
    }

    std::shared_ptr<SwitchdeckController> deck;
};

}  // namespace norvi
