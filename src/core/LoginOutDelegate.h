#pragma once

namespace norvi {

// Told when the server reports that the session is lost (the account centre tells the tab shell).
class LoginOutDelegate {
public:
    virtual ~LoginOutDelegate() = default;
    virtual void loginOutAction() = 0;
};

// The same role for a second kind of screen.
class LoginOutDelegate2 {
public:
    virtual ~LoginOutDelegate2() = default;
    virtual void loginOutAction() = 0;
};

}  // namespace norvi
