#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "orders/SampleMemberFixture.h"

namespace norvi {

// Who a step's request is sent as: a guest, the sample member, or a member registered while the test runs.
enum class SampleAs { Guest, Member, Registered };

// One request of a table and the key fields of its reply.
struct SampleStep {
    const char* what;
    SampleAs as;
    const char* ctl;
    const char* act;
    nlohmann::json keys;
    std::vector<std::pair<const char*, nlohmann::json>> expected;  // JSON pointer → value; null: nothing there
};

// The sample routes asked by a table of steps, in order, over one server's state.
class SampleStepsFixture : public SampleMemberFixture {
protected:
    using As = SampleAs;
    using Step = SampleStep;

    // The keys with the sign-in of whom the step is sent as. The registered member signs in by these; a step
    // registers them first when no step before has.
    nlohmann::json signedIn(As as, nlohmann::json keys) {
        if (as == As::Guest) return keys;
        if (as == As::Member) return member(std::move(keys));
        nlohmann::json login = ask("user", "dologin", {{"user_key", registeredName}, {"user_pwd", registeredPassword}});
        if (login.value("status", 0) != 1) {
            ask("user", "doregister", {{"user_name", registeredName}, {"user_pwd", registeredPassword}});
            login = ask("user", "dologin", {{"user_key", registeredName}, {"user_pwd", registeredPassword}});
        }
        keys["email"] = registeredName;
        keys["pwd"] = login.value("user_pwd", "");
        return keys;
    }

    // Sends each step and checks its reply's fields.
    void run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const nlohmann::json reply = ask(step.ctl, step.act, signedIn(step.as, step.keys));
            for (const auto& [pointer, value] : step.expected) {
                const nlohmann::json::json_pointer at(pointer);
                if (value.is_null()) {
                    EXPECT_FALSE(reply.contains(at)) << pointer << " in " << reply.dump();
                    continue;
                }
                ASSERT_TRUE(reply.contains(at)) << pointer << " in " << reply.dump();
                EXPECT_EQ(reply[at], value) << pointer;
            }
        }
    }

    std::string registeredName = "新用户";
    std::string registeredPassword = "secret";
};

}  // namespace norvi
