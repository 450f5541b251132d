#include <gtest/gtest.h>

#include "core/Encryption.h"
#include "core/KolBase64.h"
#include "platform/codec/Base64.h"

namespace norvi {
namespace {

// Known answers made with the command line tool, e.g. for the 20-character key text
// "0123456789abcdefghij", of which only "0123456789abcdef" is used:
//   printf '{"act":"index","ctl":"init"}' | openssl enc -aes-128-ecb -K 30313233343536373839616263646566 |
//   base64 -w0
// and for the 3-character key text "key", padded with 13 zero bytes (-K 6b657900000000000000000000000000).
const std::string kRequest = R"({"act":"index","ctl":"init"})";

TEST(EncryptionTest, AesKnownAnswersFollowTheKeyBufferRule) {
    struct Case {
        std::optional<std::string> key;
        std::string plain, cipherBase64;
    } cases[] = {
        {"0123456789abcdefghij", kRequest, "k5FrI0/DcdNvEXEuNt0LuhQdpoVEIrQtEnEqt8+DCkA="},
        {"0123456789abcdef", kRequest, "k5FrI0/DcdNvEXEuNt0LuhQdpoVEIrQtEnEqt8+DCkA="},
        {"key", kRequest, "6EH3yKqpiA8a9rqWpvxIpeyebqAXF/AcBSIy71Ge+/U="},
        {"key", "你好，世界", "oQ3QDWgiecvOvRKKNltV9A=="},
        {std::nullopt, "hello", "mDTtUYy8j76a88bst164wA=="},  // a missing key: 16 zero bytes
        {"", "hello", "mDTtUYy8j76a88bst164wA=="},
        // Key bytes past the 32nd do not fit the buffer; only the first 16 matter anyway.
        {"0123456789abcdef" + std::string(40, 'z'), kRequest, "k5FrI0/DcdNvEXEuNt0LuhQdpoVEIrQtEnEqt8+DCkA="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.value_or("<missing>") + " / " + c.plain);
        auto encrypted = AES256EncryptWithKey(c.plain, c.key);
        ASSERT_TRUE(encrypted.has_value());
        EXPECT_EQ(*encrypted, c.cipherBase64);
        auto decrypted = AES256DecryptWithKey(*base64Decode(c.cipherBase64), c.key);
        ASSERT_TRUE(decrypted.has_value());
        EXPECT_EQ(*decrypted, c.plain);
    }
}

TEST(EncryptionTest, AesDecryptGivesNothingOnCipherErrorsOrNonUtf8) {
    auto cipher = *base64Decode("k5FrI0/DcdNvEXEuNt0LuhQdpoVEIrQtEnEqt8+DCkA=");
    EXPECT_FALSE(AES256DecryptWithKey(cipher.substr(0, 17), std::string("0123456789abcdef")).has_value());
    EXPECT_FALSE(AES256DecryptWithKey(cipher.substr(0, 15), std::string("0123456789abcdef")).has_value());
    EXPECT_FALSE(AES256DecryptWithKey("", std::string("0123456789abcdef")).has_value());
    EXPECT_FALSE(AES256DecryptWithKey(cipher, std::string("wrong key text!!")).has_value());
    // A plaintext that deciphers but is not UTF-8.
    auto binary = *base64Decode(*AES256EncryptWithKey("\xff\xfe binary", std::string("k")));
    EXPECT_FALSE(AES256DecryptWithKey(binary, std::string("k")).has_value());
}

TEST(EncryptionTest, Base64Helpers) {
    EXPECT_EQ(newStringInBase64FromData("fo"), "Zm8");  // two bytes: three characters, no padding
    EXPECT_EQ(base64encode("fo"), "Zm8=");
    EXPECT_EQ(base64encode(""), "");
    EXPECT_EQ(base64encode(std::string("foo\0bar", 7)), "Zm9v");  // up to the first zero byte
    EXPECT_EQ(newStringInBase64FromData(std::string("foo\0bar", 7)), "Zm9vAGJhcg");
    EXPECT_EQ(base64encode("你好"), "5L2g5aW9");
}

TEST(KolBase64Test, RoundTripsAndRefusals) {
    for (std::string text : {std::string(), std::string("foobar"), std::string("会员 ✓ 😀 {\"a\":1}")}) {
        EXPECT_EQ(KolBase64::decodeBase64(KolBase64::encodeBase64(text)), text);
    }
    EXPECT_EQ(KolBase64::encodeBase64("foob"), "Zm9vYg==");
    EXPECT_EQ(KolBase64::decodeBase64("5L2g\n5aW9"), "你好");
    EXPECT_EQ(KolBase64::decodeBase64("Zm9v*YmFy"), "");
    EXPECT_EQ(KolBase64::decodeBase64("Zm9vYg"), "");
    EXPECT_EQ(KolBase64::decodeBase64("//79"), "");  // decodes, but not to UTF-8

    EXPECT_EQ(KolBase64::decodeBase64Checked(""), std::optional<std::string>(""));
    EXPECT_FALSE(KolBase64::decodeBase64Checked("Zm9vYg").has_value());
    EXPECT_FALSE(KolBase64::decodeBase64Checked("//79").has_value());
    EXPECT_EQ(KolBase64::decodeBase64Checked("Zm9vYg=="), std::optional<std::string>("foob"));
}

TEST(KolBase64Test, InvalidUtf8IsReplacedBeforeEncoding) {
    EXPECT_EQ(KolBase64::decodeBase64(KolBase64::encodeBase64("a\xff"
                                                              "b")),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
}  // namespace norvi
