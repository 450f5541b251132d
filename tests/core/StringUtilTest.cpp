/*
 * Checks MD5Hash against fixed digests and checks that indexOf and lastIndexOf return positions
 * counted in UTF-16 units rather than bytes or code points.
 */
#include <gtest/gtest.h>

#include "core/StringUtil.h"

namespace norvi {
namespace {

// Known answers made with `printf '...' | openssl md5`.
TEST(StringUtilTest, MD5HashKnownAnswers) {
    EXPECT_EQ(MD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5Hash("北京市朝阳区"), "b8912b36ef80e4056402a0c676896afd");
    // The explicit length of 11 keeps the embedded NUL and the bytes after it in the string, so
    // this answer pins how MD5Hash handles them.
    EXPECT_EQ(MD5Hash(std::string("abc\0ignored", 11)), "900150983cd24fb0d6963f7d28e17f72");
}

// In "价格：¥12.5元" each character before "元" is one unit, so "元" sits at 8 for both searches; an
// empty needle gives -1 rather than 0.
TEST(StringUtilTest, IndexOfCountsUtf16Units) {
    struct Case {
        const char* haystack;
        const char* needle;
        int32_t first, last;
    } cases[] = {
        {"abcabc", "bc", 1, 4}, {"abc", "x", -1, -1},          {"abc", "", -1, -1},
        {"", "a", -1, -1},      {"北京北京", "京", 1, 3},      {"😀a😀a", "a", 2, 5},  // the emoji takes two UTF-16 units
        {"a😀b😀", "😀", 1, 4},    {"价格：¥12.5元", "元", 8, 8}, {"abc", "abcd", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.haystack) + " / " + c.needle);
        EXPECT_EQ(indexOf(c.haystack, c.needle), c.first);
        EXPECT_EQ(lastIndexOf(c.haystack, c.needle), c.last);
    }
}

}  // namespace
}  // namespace norvi
