// The localisable texts: a key without a table entry is its own wording, filled positionally.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/LocalizedString.h"

namespace norvi {
namespace {

TEST(LocalizedStringTest, FillsPositionallyAndKeepsWhatItCannotFill) {
    LocalizedString::resetForTesting();
    const struct {
        const char* wording;
        std::vector<std::string> args;
        const char* filled;
    } cases[] = {
        {"%1$i of %2$i", {"4", "5"}, "4 of 5"},
        {"%2$i of %1$i", {"4", "5"}, "5 of 4"},
        {"%1$@ and %1$@", {"a"}, "a and a"},
        {"%d/%d", {"1", "2"}, "1/2"},
        {"%@ is %1$i", {"x"}, "x is x"},
        {"100%% of %1$i", {"3"}, "100% of 3"},
        {"%3$i left", {"1"}, "%3$i left"},        // no third argument
        {"%0$i, %5x, %", {"1"}, "%0$i, %5x, %"},  // not placeholders
        {"%1$s", {"1"}, "%1$s"},
        {"", {"1"}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalizedString::format(c.wording, c.args), c.filled) << c.wording;

    // With a table the wording is the table's, filled the same way.
    LocalizedString::setTableForTesting({{"%1$i of %2$i", "第%1$i个，共%2$i个"}});
    EXPECT_EQ(LocalizedString::format("%1$i of %2$i", {"2", "9"}), "第2个，共9个");
    EXPECT_EQ(LocalizedString::text("详情"), "详情");
    LocalizedString::resetForTesting();
}

}  // namespace
}  // namespace norvi
