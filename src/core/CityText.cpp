/*
 * Turns each UTF-16 unit into a CharKey holding its class rank, its plain base letter and its
 * accent and case bits, with pinyin tone letters folded through the table. localizedCompare
 * compares these key sequences in passes, where each later pass decides only when the earlier ones
 * tie. sectionLetter reads the key of the first unit. The search match does not use the keys and
 * folds only ASCII letters.
 */
#include "core/CityText.h"

#include <algorithm>
#include <vector>

#include "platform/foundation/Utf16.h"

namespace norvi {

namespace {

// What the comparison knows of one character.
struct CharKey {
    int rank = 0;       // 0 symbols, 1 digits, 2 Latin letters, 3 other scripts
    char32_t base = 0;  // the lower-case plain letter for Latin letters, else the character
    bool accented = false;
    bool upper = false;
};

struct Folded {
    char32_t from;
    char base;
    bool upper;
};

// Latin letters with the tone marks and dots that pinyin uses, and their plain letters.
constexpr Folded kToneLetters[] = {
    {0x0101, 'a', false}, {0x00E1, 'a', false}, {0x01CE, 'a', false}, {0x00E0, 'a', false}, {0x0100, 'a', true},
    {0x00C1, 'a', true},  {0x01CD, 'a', true},  {0x00C0, 'a', true},  {0x0113, 'e', false}, {0x00E9, 'e', false},
    {0x011B, 'e', false}, {0x00E8, 'e', false}, {0x00EA, 'e', false}, {0x0112, 'e', true},  {0x00C9, 'e', true},
    {0x011A, 'e', true},  {0x00C8, 'e', true},  {0x00CA, 'e', true},  {0x012B, 'i', false}, {0x00ED, 'i', false},
    {0x01D0, 'i', false}, {0x00EC, 'i', false}, {0x012A, 'i', true},  {0x00CD, 'i', true},  {0x01CF, 'i', true},
    {0x00CC, 'i', true},  {0x014D, 'o', false}, {0x00F3, 'o', false}, {0x01D2, 'o', false}, {0x00F2, 'o', false},
    {0x014C, 'o', true},  {0x00D3, 'o', true},  {0x01D1, 'o', true},  {0x00D2, 'o', true},  {0x016B, 'u', false},
    {0x00FA, 'u', false}, {0x01D4, 'u', false}, {0x00F9, 'u', false}, {0x00FC, 'u', false}, {0x01D6, 'u', false},
    {0x01D8, 'u', false}, {0x01DA, 'u', false}, {0x01DC, 'u', false}, {0x016A, 'u', true},  {0x00DA, 'u', true},
    {0x01D3, 'u', true},  {0x00D9, 'u', true},  {0x00DC, 'u', true},  {0x01D5, 'u', true},  {0x01D7, 'u', true},
    {0x01D9, 'u', true},  {0x01DB, 'u', true},  {0x0144, 'n', false}, {0x0148, 'n', false}, {0x01F9, 'n', false},
    {0x0143, 'n', true},  {0x0147, 'n', true},  {0x01F8, 'n', true},
};

// Non-ASCII units are looked up linearly in the table. A unit not found stays rank 3 with itself
// as base, and this includes each half of a surrogate pair.
CharKey keyOf(char32_t c) {
    CharKey k;
    k.base = c;
    if (c >= '0' && c <= '9') {
        k.rank = 1;
    } else if (c >= 'a' && c <= 'z') {
        k.rank = 2;
    } else if (c >= 'A' && c <= 'Z') {
        k.rank = 2;
        k.base = c - 'A' + 'a';
        k.upper = true;
    } else if (c < 0x80) {
        k.rank = 0;
    } else {
        k.rank = 3;
        for (const auto& f : kToneLetters) {
            if (f.from != c) continue;
            k.rank = 2;
            k.base = static_cast<char32_t>(f.base);
            k.accented = true;
            k.upper = f.upper;
            break;
        }
    }
    return k;
}

// Compares the chosen field position by position. When one sequence is a prefix of the other, the
// shorter comes first, so "an" against "anqing" answers -1.
template <typename Field>
int compareBy(const std::vector<CharKey>& a, const std::vector<CharKey>& b, Field field) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto x = field(a[i]);
        auto y = field(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

// Characters beyond the basic plane compare by their UTF-16 units, which keeps them among other scripts.
std::vector<CharKey> keysOf(const std::string& text) {
    std::vector<CharKey> keys;
    for (char16_t unit : toUtf16(text)) keys.push_back(keyOf(unit));
    return keys;
}

std::string asciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

int localizedCompare(const std::string& a, const std::string& b) {
    const auto ka = keysOf(a);
    const auto kb = keysOf(b);
    // Class and plain letter decide first, so "Beijing" goes after "anqing" whatever the case;
    // accents and case only break ties between equal letters.
    if (int r = compareBy(ka, kb, [](const CharKey& k) { return std::make_pair(k.rank, k.base); })) return r;
    if (int r = compareBy(ka, kb, [](const CharKey& k) { return k.accented; })) return r;
    // For "anqing" against "Anqing" the first two passes tie. The first unit's upper flag is then
    // false against true, so this answers -1.
    if (int r = compareBy(ka, kb, [](const CharKey& k) { return k.upper; })) return r;
    // Different texts can still tie on every key, because two tone marks on one vowel both fold to
    // an accented lower-case 'a'. Byte order decides then, and only identical texts answer 0.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::string sectionLetter(const std::string& py) {
    const std::u16string units = toUtf16(py);
    if (units.empty()) return "";
    const CharKey k = keyOf(units.front());
    // For rank 2 the base is always a lower-case ASCII letter, so this shift gives its upper-case
    // form.
    if (k.rank == 2) return std::string(1, static_cast<char>(k.base - 'a' + 'A'));
    // A high surrogate starts a two-unit character, and taking both units keeps that character
    // whole.
    const bool pair = units.front() >= 0xD800 && units.front() <= 0xDBFF;
    return utf16Substr(py, 0, pair ? 2 : 1);
}

bool containsIgnoringCase(const std::string& text, const std::string& needle) {
    // Bytes of multibyte UTF-8 characters are left as they are, so non-ASCII text must match
    // exactly.
    return asciiLower(text).find(asciiLower(needle)) != std::string::npos;
}

}  // namespace norvi
