#include <gtest/gtest.h>

#include <string>

#include "platform/codec/Hmac.h"

namespace norvi {
namespace {

// RFC 4231 test cases 1, 2 and 6 (a key longer than the block).
TEST(HmacCodecTest, Sha256KnownAnswers) {
    struct Case {
        std::string key, data, hex;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases) EXPECT_EQ(hmacSha256Hex(c.key, c.data), c.hex);
    // The keyed context is kept between calls: the same key again, and a key after another, still give
    // the digest under the key asked for.
    for (int i : {0, 0, 1, 0, 2, 2, 1}) EXPECT_EQ(hmacSha256Hex(cases[i].key, cases[i].data), cases[i].hex) << i;
    EXPECT_EQ(hmacSha256Hex("", ""), "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

}  // namespace
}  // namespace norvi
