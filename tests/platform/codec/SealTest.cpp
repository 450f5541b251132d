/*
 * Tests seal and unseal, which turn a value and a key into a text that starts with kSealedPrefix,
 * followed by Base64 of a 12-byte nonce, the cipher text and a tag. The tests cover round trips, a
 * value sealed elsewhere, flipped bits, wrong or short keys and malformed texts. They also check
 * keys used in turn, and a forked child, whose nonce must differ from the one its parent uses
 * next.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/codec/Base64.h"
#include "platform/codec/Seal.h"

namespace norvi {
namespace {

// This fixed key is the one the value sealed elsewhere was made under.
std::string testKey() {
    std::string key;
    for (int i = 0; i < 32; ++i) key.push_back(static_cast<char>(i));
    return key;
}

TEST(SealCodecTest, RoundTripWithFreshNonces) {
    const std::string key = testKey();
    // The two-argument string constructor keeps the zero byte and the "tail" after it, which a
    // plain literal would cut off at the zero.
    for (std::string plain : {std::string(), std::string("pw"), std::string("会话 session-42"),
                              std::string(5000, 'x') + std::string("\0tail", 5)}) {
        auto sealed = seal(plain, key);
        ASSERT_TRUE(sealed.has_value());
        // rfind with position 0 returns 0 only when the text begins with the prefix.
        EXPECT_EQ(sealed->rfind(kSealedPrefix, 0), 0u);
        auto opened = unseal(*sealed, key);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, plain);
    }
    // Each seal draws a fresh nonce, so sealing the same value twice gives different texts.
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
    // The blob holds the nonce at offsets 0 to 11, then the cipher text, with the tag at the end;
    // the offsets 0, 12 and size-1 hit one byte of each part.
    auto blob = *base64Decode(sealed.substr(kSealedPrefix.size()));
    for (std::size_t at : {std::size_t(0), std::size_t(12), blob.size() - 1}) {  // nonce, cipher, tag
        std::string changed = blob;
        // Flipping a single bit anywhere must make the tag check fail.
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
    // Dropping the last four characters removes one whole Base64 group, so the text can still
    // decode but loses its final bytes, which are tag bytes.
    EXPECT_FALSE(unseal(sealed.substr(0, sealed.size() - 4), key).has_value());              // truncated
    EXPECT_FALSE(seal("x", "short").has_value());
}

// The cipher contexts are kept keyed between calls: values sealed under keys taken in turn open under their
// own key only, and a value that failed to open does not spoil the next one.
TEST(SealCodecTest, KeysTakenInTurnEachSealAndOpenTheirOwn) {
    std::string keyA = testKey();
    std::string keyB = testKey();
    // keyB differs from keyA only in its first byte.
    keyB[0] ^= 0x7f;
    struct Case {
        const std::string* sealWith;
        const std::string* openWith;
        bool opens;
    } cases[] = {
        {&keyA, &keyA, true}, {&keyB, &keyB, true},  {&keyA, &keyB, false},
        {&keyA, &keyA, true}, {&keyB, &keyA, false}, {&keyB, &keyB, true},
    };
    // The trace shows the rounds as 0 to 5, but the increment runs before the plain text is built,
    // so the plain texts are "value 1" to "value 6".
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(round++);
        std::string plain = "value " + std::to_string(round);
        auto sealed = seal(plain, *c.sealWith);
        ASSERT_TRUE(sealed);
        auto opened = unseal(*sealed, *c.openWith);
        EXPECT_EQ(opened.has_value(), c.opens);
        if (c.opens) {
            EXPECT_EQ(*opened, plain);
        }
    }
}

// The optional is dereferenced without a check, so callers must pass a text that decodes.
std::string nonceOf(const std::string& sealed) {
    return base64Decode(sealed.substr(kSealedPrefix.size()))->substr(0, 12);
}

// Nonces are drawn ahead of use; a forked child must not seal under the ones its parent goes on to use.
TEST(SealCodecTest, AForkedChildDrawsItsOwnNonces) {
    const std::string key = testKey();
    // This first seal happens before the fork, so any nonces drawn ahead are already in the
    // parent's memory, and the child gets a copy of them.
    ASSERT_TRUE(seal("before the fork", key));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // If sealing fails, the fallback decodes to twelve zero bytes, so the child still writes a
        // full nonce.
        std::string nonce = nonceOf(seal("child", key).value_or(std::string(kSealedPrefix) + "AAAAAAAAAAAAAAAA"));
        ssize_t n = ::write(fds[1], nonce.data(), nonce.size());
        ::_exit(n == 12 ? 0 : 1);
    }
    ::close(fds[1]);
    // A read from a pipe can return fewer bytes than asked, so this loops until all 12 have
    // arrived.
    std::string childNonce(12, '\0');
    std::size_t got = 0;
    while (got < childNonce.size()) {
        ssize_t n = ::read(fds[0], childNonce.data() + got, childNonce.size() - got);
        // Zero means the child closed its end without writing; a negative value is an error.
        // Either way the loop stops short, and the check on got below fails.
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // These checks come after waitpid, so the child is reaped even when a check fails.
    ASSERT_EQ(got, 12u);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The parent seals after the fork; its nonce must not equal the one the child used.
    EXPECT_NE(nonceOf(*seal("parent", key)), childNonce);
}

}  // namespace
}  // namespace norvi
