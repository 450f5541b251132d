// The two e-mail rules side by side on one table of addresses: registration's positional rule (where the
// "@" and the dots stand) and the account settings' pattern (which characters, and 2 to 4 letters at the
// end). They agree on plain addresses and part ways on the rows below, each for its own reason.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/ChangeUserInfoController.h"
#include "account/RegisterController.h"

namespace norvi {
namespace {

TEST(EmailRulesTest, PositionalAndPatternRulesOnOneTable) {
    struct Case {
        const char* address;
        bool positional;
        bool pattern;
    };
    const std::vector<Case> cases{
        {"amy@example.com", true, true},
        {"a.b@c.de", true, true},
        {"first_last+tag@mail-1.example.cn", true, true},
        {"a@b.c", true, false},               // shortest positional; one letter at the end
        {"amy@example.museum", true, false},  // six letters at the end
        {"amy@example.c0m", true, false},     // the end is letters only
        {"amy example@x.com", true, false},   // a space
        {"测@试.文", true, false},            // letters outside the pattern
        {"amy@..com", false, true},           // a dot beside the "@"
        {"ab.@cd.ef", false, true},           // a dot just before the "@"
        {"amy@example.com.", false, false},   // ends with a dot
        {"amy@@example.com", false, false},   // two "@"
        {"@example.com", false, false},       // nothing before the "@"
        {"amy@example", false, false},        // no dot after the "@"
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.address + "\"");
        EXPECT_EQ(RegisterController::checkEmail(c.address), c.positional);
        EXPECT_EQ(ChangeUserInfoController::validateEmail(c.address), c.pattern);
    }
}

}  // namespace
}  // namespace norvi
