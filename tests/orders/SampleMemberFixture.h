#pragma once

#include <nlohmann/json.hpp>

#include "deals/SampleRoutesFixture.h"

namespace norvi {

// The sample data set's routes, asked as the signed-in sample member.
class SampleMemberFixture : public SampleRoutesFixture {
protected:
    // The request keys with the member's sign-in added (the password the sign-in returned).
    nlohmann::json member(nlohmann::json keys = nlohmann::json::object()) {
        const nlohmann::json login = ask("user", "dologin", {{"user_key", "norvi"}, {"user_pwd", "123456"}});
        keys["email"] = "norvi";
        keys["pwd"] = login.value("user_pwd", "");
        return keys;
    }
};

}  // namespace norvi
