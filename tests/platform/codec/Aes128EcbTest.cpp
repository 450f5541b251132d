#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/codec/Aes128Ecb.h"
#include "platform/codec/Base64.h"
#include "platform/codec/Md5.h"
#include "platform/codec/Random.h"

namespace norvi {
namespace {

// Known answers made with the command line tool, e.g.
//   printf 'hello' | openssl enc -aes-128-ecb -K 00000000000000000000000000000000 | base64 -w0
TEST(AesCodecTest, KnownAnswers) {
    const std::string zero(16, '\0');
    struct Case {
        std::string plain, key, cipherBase64;
    } cases[] = {
        {"hello", zero, "mDTtUYy8j76a88bst164wA=="},
        {"", zero, "AUPbY+5msM3/n2mRdoAVHg=="},  // a whole padding block
        {"0123456789abcdef", "0123456789abcdef", "cnJ+iB7c/QEApxhoeQm1ZTdyIuBhqSTFkc2cJ+oWPtQ="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        auto cipher = aes128EcbEncrypt(c.plain, c.key);
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(base64Encode(*cipher), c.cipherBase64);
        auto plain = aes128EcbDecrypt(*base64Decode(c.cipherBase64), c.key);
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, c.plain);
    }
}

TEST(AesCodecTest, CipherErrorsGiveNothing) {
    const std::string key(16, 'k');
    auto cipher = *aes128EcbEncrypt("some request text", key);
    ASSERT_EQ(cipher.size(), 32u);
    EXPECT_FALSE(aes128EcbDecrypt(cipher.substr(0, 31), key).has_value());  // not a multiple of 16
    EXPECT_FALSE(aes128EcbDecrypt(cipher + "x", key).has_value());
    EXPECT_FALSE(aes128EcbDecrypt("", key).has_value());
    EXPECT_FALSE(aes128EcbEncrypt("x", "short").has_value());  // wrong key size
    EXPECT_FALSE(aes128EcbDecrypt(cipher, std::string(32, 'k')).has_value());
    // Another key almost always leaves bad padding behind; this one does (checked once, it is fixed).
    EXPECT_FALSE(aes128EcbDecrypt(cipher, std::string(16, 'j')).has_value());
}

// The cipher keeps its context between calls: a failed call, another key or the other direction must
// leave nothing behind for the next call, on any thread.
TEST(AesCodecTest, CallsDoNotLeakStateIntoEachOther) {
    const std::string zero(16, '\0');
    const std::string digits = "0123456789abcdef";
    const std::string helloCipher = *base64Decode("mDTtUYy8j76a88bst164wA==");
    auto checkSequence = [&] {
        for (int round = 0; round < 50; ++round) {
            EXPECT_FALSE(aes128EcbDecrypt(helloCipher, std::string(16, 'j')).has_value());  // bad padding
            EXPECT_EQ(aes128EcbDecrypt(helloCipher, zero), std::optional<std::string>("hello"));
            EXPECT_FALSE(aes128EcbEncrypt("x", "short").has_value());
            EXPECT_EQ(aes128EcbEncrypt("hello", zero), std::optional<std::string>(helloCipher));
            auto other = aes128EcbEncrypt(digits, digits);
            ASSERT_TRUE(other.has_value());
            EXPECT_EQ(base64Encode(*other), "cnJ+iB7c/QEApxhoeQm1ZTdyIuBhqSTFkc2cJ+oWPtQ=");
            EXPECT_EQ(aes128EcbDecrypt(*other, digits), std::optional<std::string>(digits));
        }
    };
    checkSequence();
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back(checkSequence);
    for (auto& t : threads) t.join();
}

// Known answers made with `printf '...' | openssl md5`.
TEST(Md5CodecTest, KnownAnswers) {
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex("北京市朝阳区"), "b8912b36ef80e4056402a0c676896afd");
}

TEST(RandomCodecTest, GivesTheCountAskedFor) {
    auto a = randomBytes(32);
    auto b = randomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(randomBytes(0), std::string());
}

}  // namespace
}  // namespace norvi
