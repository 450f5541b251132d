#include "platform/codec/Base64.h"

#include <array>
#include <cstdint>

namespace norvi {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int8_t kWhite = -2;
constexpr int8_t kInvalid = -1;
constexpr int8_t kPad = 64;

constexpr std::array<int8_t, 256> makeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = kInvalid;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    for (unsigned char c : {' ', '\t', '\r', '\n', '\f', '\v'}) t[c] = kWhite;
    t['='] = kPad;
    return t;
}
constexpr std::array<int8_t, 256> kTable = makeTable();

std::string encode(std::string_view bytes, bool pad) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8) |
                     uint32_t(uint8_t(bytes[i + 2]));
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        if (pad) out.append("==");
    } else if (rest == 2) {
        uint32_t n = (uint32_t(uint8_t(bytes[i])) << 16) | (uint32_t(uint8_t(bytes[i + 1])) << 8);
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        if (pad) out.push_back('=');
    }
    return out;
}

}  // namespace

std::string base64Encode(std::string_view bytes) { return encode(bytes, true); }

std::string base64EncodeUnpadded(std::string_view bytes) { return encode(bytes, false); }

std::optional<std::string> base64Decode(std::string_view text) {
    // Output goes straight into a buffer that fits the largest result; whole groups of four alphabet
    // characters take the fast path, and only a group holding white space, "=" or a stray character goes
    // character by character, with the strict rules.
    std::string out;
    out.resize(text.size() / 4 * 3 + 3);
    char* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    uint32_t quad[4];
    int filled = 0;   // characters of the current group of four
    int padding = 0;  // "=" seen; once there is one, only "=" and white space may follow
    bool finished = false;
    while (i < n) {
        if (filled == 0 && !finished) {
            while (i + 4 <= n) {
                uint32_t a = uint8_t(kTable[p[i]]), b = uint8_t(kTable[p[i + 1]]), c = uint8_t(kTable[p[i + 2]]),
                         d = uint8_t(kTable[p[i + 3]]);
                // Alphabet values are 0..63; white space, "=" (64) and refused characters all have a
                // bit of 0xC0 set.
                if ((a | b | c | d) & 0xC0) break;
                uint32_t v = (a << 18) | (b << 12) | (c << 6) | d;
                o[0] = char(v >> 16);
                o[1] = char(v >> 8);
                o[2] = char(v);
                o += 3;
                i += 4;
            }
            if (i >= n) break;
        }
        int8_t v = kTable[p[i++]];
        if (v == kWhite) continue;
        if (v == kInvalid || finished) return std::nullopt;
        if (v == kPad) {
            // "=" may only fill the third and fourth places of the last group.
            if (filled < 2) return std::nullopt;
            ++padding;
            quad[filled++] = 0;
        } else {
            if (padding > 0) return std::nullopt;
            quad[filled++] = uint32_t(v);
        }
        if (filled == 4) {
            uint32_t g = (quad[0] << 18) | (quad[1] << 12) | (quad[2] << 6) | quad[3];
            *o++ = char((g >> 16) & 0xFF);
            if (padding < 2) *o++ = char((g >> 8) & 0xFF);
            if (padding < 1) *o++ = char(g & 0xFF);
            filled = 0;
            if (padding > 0) finished = true;
        }
    }
    if (filled != 0) return std::nullopt;  // a partial group: the padding is missing
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

}  // namespace norvi
