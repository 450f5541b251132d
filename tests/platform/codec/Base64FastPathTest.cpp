/*
 * Checks the Base64 decoder against a plain, one-character-at-a-time statement of its strict
 * rules. The reference decoder skips white space, refuses characters outside the standard
 * alphabet, and wants groups of four with '=' only at the end. A fuzz test compares the two
 * decoders on randomly edited encodings. A second test decodes a long text as is, broken into
 * lines and wrapped in spaces, and expects the original bytes every time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/codec/Base64.h"

namespace norvi {
namespace {

using namespace std::string_literals;

// The strict rules written the plain way, one character at a time: the decoder must give the same answer
// for every text, whichever of its paths a text takes.
std::optional<std::string> referenceDecode(std::string_view text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string chars;
    for (char c : text) {
        // These six are the ASCII white space characters; a zero byte is not among them, so it
        // goes on to the alphabet test and is refused.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') continue;
        if (c != '=' && alphabet.find(c) == std::string::npos) return std::nullopt;
        chars.push_back(c);
    }
    // Padding counts toward the groups of four, so "Zg" is refused while "Zg==" passes.
    if (chars.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (std::size_t g = 0; g < chars.size(); g += 4) {
        // Only the final group may hold padding, so a '=' in any earlier group refuses the whole
        // text.
        bool last = g + 4 == chars.size();
        int pad = 0;
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            char c = chars[g + k];
            if (c == '=') {
                // A '=' in the first or second place, as in "====" or "Z===", leaves fewer than
                // eight data bits, so no byte could be formed.
                if (!last || k < 2) return std::nullopt;
                ++pad;
                // Shifting in zero bits keeps v at 24 bits, so the bytes below are taken from the
                // same places however much padding there is.
                v <<= 6;
            } else {
                // A data character after a '=' in the same group, as in "Zg=A", is refused.
                if (pad > 0) return std::nullopt;
                v = (v << 6) | uint32_t(alphabet.find(c));
            }
        }
        // For "Zg==", 'Z' is 25 and 'g' is 32, so v is 0x660000 and only the top byte 0x66 ('f')
        // is written.
        out.push_back(char(v >> 16));
        if (pad < 2) out.push_back(char(v >> 8));
        if (pad < 1) out.push_back(char(v));
    }
    return out;
}

TEST(Base64FastPathTest, AgreesWithThePlainStrictRulesOnMangledTexts) {
    // A fixed seed makes every run edit the same texts, so a failure can be repeated.
    std::mt19937 rng(20240611);
    // The s suffix keeps the embedded zero byte. The noise mixes white space, '=', foreign
    // characters and alphabet characters, so an edit may keep a text valid or spoil it.
    const std::string noise = " \t\r\n=!-_\0A+/"s;
    int decoded = 0;
    for (int round = 0; round < 20000; ++round) {
        // Lengths 0 to 39 cover every remainder modulo 3, so every padding form occurs.
        std::string bytes(rng() % 40, '\0');
        for (auto& b : bytes) b = char(rng());
        std::string text = base64Encode(bytes);
        // Up to three edits: insert, replace or delete a character, anywhere.
        for (int e = int(rng() % 4); e > 0; --e) {
            // at may equal the size, so an insert can append; a replace or delete at that place
            // does nothing.
            std::size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
            char c = noise[rng() % noise.size()];
            switch (rng() % 3) {
                case 0:
                    text.insert(text.begin() + at, c);
                    break;
                case 1:
                    if (at < text.size()) text[at] = c;
                    break;
                default:
                    if (at < text.size()) text.erase(at, 1);
                    break;
            }
        }
        SCOPED_TRACE(text);
        auto want = referenceDecode(text);
        // ASSERT stops at the first disagreement, with the edited text shown in the trace.
        ASSERT_EQ(base64Decode(text), want);
        decoded += want.has_value();
    }
    // Both outcomes were exercised plenty.
    EXPECT_GT(decoded, 2000);
    EXPECT_LT(decoded, 18000);
}

TEST(Base64FastPathTest, LineBrokenAndLongTextsDecodeWhole) {
    std::string bytes(100000, '\0');
    // 131 is odd, so any 256 consecutive values of i give every byte value once.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 131 + 7);
    std::string plain = base64Encode(bytes);
    std::string wrapped;
    // The text is cut into 76-character lines, each ending in CRLF, the last one included.
    for (std::size_t i = 0; i < plain.size(); i += 76) wrapped += plain.substr(i, 76) + "\r\n";
    for (const std::string& text : {plain, wrapped, " " + plain + " "}) {
        auto got = base64Decode(text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, bytes);
    }
}

}  // namespace
}  // namespace norvi
