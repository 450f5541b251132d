#pragma once

#include "account/PasswordCodeScreen.h"

namespace norvi {

// Password change by SMS code ("修改密码") for a signed-in user. The account needs a bound mobile: without
// one the binding screen opens over this one at once, and a confirm tap made while none is stored binds
// the typed number instead of changing the password.
class EditAccountController : public PasswordCodeScreen {
public:
    EditAccountController();
    std::string className() const override { return "EditAccountController"; }

    // Opens the binding screen when no mobile is stored.
    void setMyFrame();

protected:
    std::string screenTitle() const override { return "修改密码"; }
    double separatorWidth() const override;
    const Routes& routes() const override;
    bool bindsInstead() const override;
    void formLoaded() override { setMyFrame(); }

private:
    void applyChange(const nlohmann::json& reply);
    void applyBinding(const nlohmann::json& reply);
};

}  // namespace norvi
