/*
 * Parsing and formatting helpers for screens. Hex text becomes colours, the local clock becomes
 * text through a small date-pattern interpreter, floats become price labels, and colours become
 * solid images used as bar backgrounds. The text checks and the Shift-JIS round trip go through
 * file-local helpers and iconv. Image downloads are handed to the image loader with fixed retry
 * and low-priority options. Nothing keeps state between calls.
 */
#include "core/MyTool.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/DictionaryUtil.h"
#include "core/ImageViewNetstash.h"
#include "platform/foundation/Utf16.h"
#include "platform/graphics/Image.h"

namespace norvi {

namespace {

// Only ASCII blanks count, so other Unicode spaces around a colour text are not trimmed.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string trimmed(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// One hexadecimal pair; reading stops at the first character that is no hex digit (as a scanner does).
unsigned hexPair(const std::string& s) {
    // Only uppercase hex digits are read, so callers uppercase first; "FC" gives 15*16+12 = 252,
    // "1G" gives 1 and "G1" gives 0.
    unsigned value = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        value = value * 16 + static_cast<unsigned>(d);
    }
    return value;
}

// Converts bytes between encodings; nothing when a character has no form in the target or the input is
// not valid in the source.
bool convert(const std::string& in, const char* from, const char* to, std::string& out) {
    // iconv_open signals an unknown encoding pair with (iconv_t)-1.
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // Room for four output bytes per input byte plus slack; output longer than that makes iconv
    // fail, which is reported as false.
    std::string buffer(in.size() * 4 + 16, '\0');
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char* outPtr = buffer.data();
    std::size_t outLeft = buffer.size();
    std::size_t rc = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Success needs every input byte consumed, not just a call that did not fail.
    bool ok = rc != static_cast<std::size_t>(-1) && inLeft == 0;
    // A final call with no input lets a stateful target encoding write its closing shift sequence.
    if (ok) ok = ::iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    ::iconv_close(cd);
    if (!ok) return false;
    // Keeps only the bytes iconv wrote; outLeft is the unused tail.
    buffer.resize(buffer.size() - outLeft);
    out = std::move(buffer);
    return true;
}

// Interprets a subset of date-pattern letters: a run of one letter is one field, and the run
// length picks the padding width or the name form. Unknown letters repeat as literal text, and
// non-letters pass through. For example, tm_mon 2 gives "03" for "MM" and "Mar" for "MMM".
std::string formatDate(const std::string& pattern, const std::tm& tm) {
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::string out;
    char buf[32];
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '\'') {
            // Quoted literal text; '' is one quote.
            std::size_t j = i + 1;
            // Two quotes outside quoted text stand for one quote character.
            if (j < pattern.size() && pattern[j] == '\'') {
                out.push_back('\'');
                i = j + 1;
                continue;
            }
            while (j < pattern.size()) {
                if (pattern[j] == '\'') {
                    if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
                        out.push_back('\'');
                        j += 2;
                        continue;
                    }
                    break;
                }
                out.push_back(pattern[j++]);
            }
            // An unterminated quote takes the rest of the pattern as literal text, and i moves
            // past the end.
            i = j + 1;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        auto number = [&](int value, std::size_t width) {
            // %0*d pads to the run length but never cuts, so "y" prints the whole year and "d"
            // prints 5 as "5".
            std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(width), value);
            out += buf;
        };
        switch (c) {
            case 'y':
                // Only "yy" reduces the year to two digits; every other run prints the full year
                // padded to the run length.
                if (n == 2)
                    number((tm.tm_year + 1900) % 100, 2);
                else
                    number(tm.tm_year + 1900, n);
                break;
            case 'M':
                if (n >= 4)
                    out += kMonths[tm.tm_mon];
                else if (n == 3)
                    out += std::string(kMonths[tm.tm_mon]).substr(0, 3);
                else
                    number(tm.tm_mon + 1, n);
                break;
            case 'd':
                number(tm.tm_mday, n);
                break;
            case 'D':
                number(tm.tm_yday + 1, n);
                break;
            case 'H':
                number(tm.tm_hour, n);
                break;
            case 'h':
                // A 1-12 clock: hour 0 prints 12, hour 13 prints 1. "k" gives 1-24 (hour 0 prints
                // 24) and "K" gives 0-11.
                number(tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12, n);
                break;
            case 'k':
                number(tm.tm_hour == 0 ? 24 : tm.tm_hour, n);
                break;
            case 'K':
                number(tm.tm_hour % 12, n);
                break;
            case 'm':
                number(tm.tm_min, n);
                break;
            case 's':
                number(tm.tm_sec, n);
                break;
            case 'S':
                // std::tm has no fraction of a second, so fractional seconds print as zeros of the
                // field width.
                number(0, n);
                break;
            case 'a':
                out += tm.tm_hour < 12 ? "AM" : "PM";
                break;
            case 'E':
                if (n >= 4)
                    out += kDays[tm.tm_wday];
                else
                    out += std::string(kDays[tm.tm_wday]).substr(0, 3);
                break;
            default:
                // Letters without a meaning here are copied as they stand, as many times as they
                // appear.
                out.append(n, c);
                break;
        }
        i += n;
    }
    return out;
}

// Whole values print without decimals and others rounded to two: 12.0f gives "12" and 12.5f gives
// "12.50".
std::string reserved(float number, const std::string& mark, bool markFirst) {
    char buf[64];
    // The float itself decides, so 12.5f and 12.499999f are told apart as the phone does.
    bool whole = number == std::trunc(number);
    std::snprintf(buf, sizeof buf, whole ? "%.f" : "%.2f", static_cast<double>(number));
    return markFirst ? mark + buf : buf + mark;
}

}  // namespace

Color MyTool::colorWithHexString(const std::string& text) {
    std::string s = trimmed(text);
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The length is checked before a prefix is stripped; after stripping, exactly six characters
    // must remain.
    if (s.size() < 6) return Color::clear();
    if (s.rfind("0X", 0) == 0) s = s.substr(2);
    if (s.rfind("#", 0) == 0) s = s.substr(1);
    if (s.size() != 6) return Color::clear();
    // Each pair scales to 0-1: "FC" is 252, giving 252/255 ≈ 0.988; a non-hex pair reads as 0.
    float r = static_cast<float>(hexPair(s.substr(0, 2)));
    float g = static_cast<float>(hexPair(s.substr(2, 2)));
    float b = static_cast<float>(hexPair(s.substr(4, 2)));
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0);
}

std::string MyTool::dateToString(const std::string& pattern) {
    // The current time is converted to local time with the reentrant localtime_r.
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    return formatDate(pattern, tm);
}

std::shared_ptr<Image> MyTool::imageWithColor(const Color& color, Size size) {
    // Fractional sizes round up, so a width of 320.5 gives 321 pixels.
    int w = static_cast<int>(std::ceil(size.width));
    int h = static_cast<int>(std::ceil(size.height));
    if (w <= 0 || h <= 0) return nullptr;
    // The pixel is worked out once: converting the colour for every pixel was most of the launch's
    // navigation bar styling.
    const std::uint8_t pixel[4] = {color.red8(), color.green8(), color.blue8(), color.alpha8()};
    // The byte count is taken in size_t: w*h pixels of four RGBA bytes each.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy(pixel, pixel + 4, rgba.begin() + i);
    return Image::withPixels(w, h, std::move(rgba), 1.0);
}

// Signs, blanks and non-ASCII digits all fail; only '0'-'9' pass.
bool MyTool::isAllNum(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool MyTool::isPureInt(const std::string& text) { return norvi::isPureInt(text); }

// The length counts UTF-16 units of the whole text, so a sign or surrounding blanks count toward
// the eight.
bool MyTool::isNorviPwd(const std::string& text) { return isPureInt(text) && utf16Length(text) > 7; }

std::string MyTool::returnUF8String(const std::string& text) {
    std::string shiftJis;
    // The text is written as Shift-JIS bytes; a character with no Shift-JIS form leaves the text
    // unchanged.
    if (!convert(text, "UTF-8", "SHIFT_JIS", shiftJis)) return text;
    // Those bytes are returned as text only when they form valid UTF-8.
    if (!isValidUtf8(shiftJis)) return text;
    return shiftJis;
}

std::string MyTool::floatReservedString(float number, const std::string& markStr) {
    return reserved(number, markStr, true);
}

std::string MyTool::floatReservedStringBack(float number, const std::string& markBackStr) {
    return reserved(number, markBackStr, false);
}

}  // namespace norvi

namespace norvi {

void MyTool::downloadImage(const std::string& url, std::shared_ptr<Image> place,
                           const std::shared_ptr<ImageView>& imageView) {
    // The placeholder is shown first; failed addresses are retried, and loading runs at low
    // priority.
    ImageViewNetstash::setImageWithURL(imageView, url, std::move(place),
                                       ImageLoadOptions::RetryFailed | ImageLoadOptions::LowPriority);
}

void MyTool::downloadGrayImage(const std::string& url, std::shared_ptr<Image> place,
                               const std::shared_ptr<ImageView>& imageView) {
    ImageViewNetstash::setGrayImageWithURL(imageView, url, std::move(place),
                                           ImageLoadOptions::RetryFailed | ImageLoadOptions::LowPriority);
}

}  // namespace norvi
