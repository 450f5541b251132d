#pragma once

#include "account/PasswordCodeScreen.h"

namespace norvi {

// Password recovery ("忘记密码"): a user who cannot sign in sets a new password with a code sent to the
// account's mobile. The server answers with the user record, which is stored, so the user is signed in when
// the screen goes. The sign-in screen presents it as the root of its own stack.
class RetrievePwdController : public PasswordCodeScreen {
public:
    RetrievePwdController();
    std::string className() const override { return "RetrievePwdController"; }

protected:
    std::string screenTitle() const override { return "忘记密码"; }
    double separatorWidth() const override;
    const Routes& routes() const override;

private:
    void applyRecovery(const nlohmann::json& reply);
};

}  // namespace norvi
