#include <gtest/gtest.h>

#include "platform/codec/Base64.h"

namespace norvi {
namespace {

struct Rfc4648Case {
    const char* bytes;
    const char* padded;
    const char* unpadded;
};

// RFC 4648 section 10 test vectors (also checked with `base64 -w0`).
const Rfc4648Case kRfc4648[] = {
    {"", "", ""},
    {"f", "Zg==", "Zg"},
    {"fo", "Zm8=", "Zm8"},
    {"foo", "Zm9v", "Zm9v"},
    {"foob", "Zm9vYg==", "Zm9vYg"},
    {"fooba", "Zm9vYmE=", "Zm9vYmE"},
    {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
};

TEST(Base64Test, Rfc4648VectorsEncodeAndDecode) {
    for (const auto& c : kRfc4648) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(base64Encode(c.bytes), c.padded);
        EXPECT_EQ(base64EncodeUnpadded(c.bytes), c.unpadded);
        auto decoded = base64Decode(c.padded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, c.bytes);
    }
}

TEST(Base64Test, AllByteValuesRoundTrip) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    for (std::size_t len = 0; len <= bytes.size(); len += 37) {
        auto decoded = base64Decode(base64Encode(bytes.substr(0, len)));
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, bytes.substr(0, len));
    }
    // "+" and "/" come from the standard alphabet, not the URL one.
    EXPECT_EQ(base64Encode("\xfb\xff\xbf"), "+/+/");
}

TEST(Base64Test, WhiteSpaceIsSkippedAnywhere) {
    auto decoded = base64Decode(" Zm9v\r\nYmFy\t");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, "foobar");
    decoded = base64Decode("Zm8\n=\n");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, "fo");
    decoded = base64Decode(" \n\t ");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, "");
}

TEST(Base64Test, StrictDecoderRefuses) {
    const char* refused[] = {
        "Zm9v!mFy",  // a character outside the alphabet
        "Zm9v-_Fy",  // the URL-safe alphabet is not ours
        "Zg",        // missing padding
        "Zm8",       // missing padding
        "Zm9vY",     // a lone character
        "Zg=",       // half the padding
        "=",         // padding alone
        "====",      // padding in the first places
        "Z===",      // padding in the second place
        "Zg==Zm9v",  // data after the padding
        "Zg=A",      // data after a "="
        "Zg===",     // too much padding
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(base64Decode(text).has_value());
    }
    EXPECT_FALSE(base64Decode(std::string_view("Zm9v\0YmFy", 9)).has_value());  // a zero byte is not white space
}

}  // namespace
}  // namespace norvi
