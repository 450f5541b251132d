#include <gtest/gtest.h>

#include "platform/codec/Base64.h"
#include "platform/codec/Seal.h"

namespace norvi {
namespace {

std::string testKey() {
    std::string key;
    for (int i = 0; i < 32; ++i) key.push_back(static_cast<char>(i));
    return key;
}

TEST(SealCodecTest, RoundTripWithFreshNonces) {
    const std::string key = testKey();
    for (std::string plain : {std::string(), std::string("pw"), std::string("会话 session-42"),
                              std::string(5000, 'x') + std::string("\0tail", 5)}) {
        auto sealed = seal(plain, key);
        ASSERT_TRUE(sealed.has_value());
        EXPECT_EQ(sealed->rfind(kSealedPrefix, 0), 0u);
        auto opened = unseal(*sealed, key);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, plain);
    }
    EXPECT_NE(*seal("same", key), *seal("same", key));
}

// Made outside the project with another AES-GCM implementation: key bytes 0..31, nonce bytes 100..111.
TEST(SealCodecTest, OpensAValueSealedElsewhere) {
    auto opened = unseal("sealed:v1:ZGVmZ2hpamtsbW5vrKdEjtZ0du1bESyBtQtHyXDOFDF52B5T1tgbKenS5r2E", testKey());
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, "会话 session-42");
}

TEST(SealCodecTest, TamperedOrForeignValuesDoNotOpen) {
    const std::string key = testKey();
    const std::string sealed = *seal("user_pwd secret", key);
    auto blob = *base64Decode(sealed.substr(kSealedPrefix.size()));
    for (std::size_t at : {std::size_t(0), std::size_t(12), blob.size() - 1}) {  // nonce, cipher, tag
        std::string changed = blob;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        EXPECT_FALSE(unseal(std::string(kSealedPrefix) + base64Encode(changed), key).has_value()) << at;
    }
    std::string otherKey = key;
    otherKey[5] ^= 0x40;
    EXPECT_FALSE(unseal(sealed, otherKey).has_value());
    EXPECT_FALSE(unseal(sealed, "short").has_value());
    EXPECT_FALSE(unseal(sealed.substr(kSealedPrefix.size()), key).has_value());  // no prefix
    EXPECT_FALSE(unseal("sealed:v1:not base64!", key).has_value());
    EXPECT_FALSE(unseal("sealed:v1:" + base64Encode(blob.substr(0, 27)), key).has_value());  // too short
    EXPECT_FALSE(unseal(sealed.substr(0, sealed.size() - 4), key).has_value());              // truncated
    EXPECT_FALSE(seal("x", "short").has_value());
}

}  // namespace
}  // namespace norvi
