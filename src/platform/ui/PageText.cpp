/*
 * Turns HTML into the lines a reader sees in one left-to-right pass. Plain text and decoded
 * references collect in a run, and each tag hands that run to Lines, which folds white space. The
 * tag then breaks the line, adds a space, or, for content no one sees, skips ahead to its closing
 * tag. Comments and declarations are skipped whole, and a '<' not followed by a name, '!' or '?'
 * stays as text.
 */
#include "platform/ui/PageText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace norvi {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    // The length check comes before substr, so a prefix running past the text's end answers false;
    // prefix is compared as given, so it must already be lowercase.
    if (text.size() - at < prefix.size()) return false;
    return lowered(text.substr(at, prefix.size())) == prefix;
}

// Picks 1 to 4 bytes by the code point's range: U+00E9 takes the two-byte branch, 0xC0|3 and
// 0x80|0x29, giving 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The named references pages use most; the no-break and typographic spaces read as spaces.
const std::pair<const char*, const char*> kNamed[] = {
    {"amp", "&"},    {"lt", "<"},    {"gt", ">"},     {"quot", "\""}, {"apos", "'"},   {"nbsp", " "},
    {"ensp", " "},   {"emsp", " "},  {"thinsp", " "}, {"yen", "¥"},   {"middot", "·"}, {"hellip", "…"},
    {"mdash", "—"},  {"ndash", "–"}, {"ldquo", "“"},  {"rdquo", "”"}, {"lsquo", "‘"},  {"rsquo", "’"},
    {"laquo", "«"},  {"raquo", "»"}, {"copy", "©"},   {"reg", "®"},   {"trade", "™"},  {"times", "×"},
    {"divide", "÷"}, {"deg", "°"},   {"plusmn", "±"}, {"bull", "•"},  {"rarr", "→"},   {"larr", "←"},
};

// The reference at html[i] ('&') decoded onto out; answers how many bytes it took (1 for a lone '&').
std::size_t decodeReference(std::string_view html, std::size_t i, std::string& out) {
    constexpr std::size_t kLongest = 12;
    const std::size_t semicolon = html.find(';', i + 1);
    // A reference must close within 12 bytes of its '&' and have a name; in "a & b" or "&;" only
    // the '&' is consumed, so what follows is read normally.
    if (semicolon == std::string_view::npos || semicolon - i > kLongest || semicolon == i + 1) {
        out += '&';
        return 1;
    }
    const std::string_view name = html.substr(i + 1, semicolon - i - 1);
    const std::size_t taken = semicolon - i + 1;
    // name is never empty here, since "&;" was turned away above.
    if (name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string digits(name.substr(hex ? 2 : 1));
        const char* const allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
        // At most 8 digits keeps strtoul in range; "&#x41;" gives digits "41" in base 16, code
        // point 65, appended as "A".
        if (!digits.empty() && digits.size() <= 8 && digits.find_first_not_of(allowed) == std::string::npos) {
            const unsigned long cp = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
            // Zero, values past U+10FFFF and surrogates are refused and fall through to be copied
            // as written.
            if (cp > 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
                // A no-break space reads as a space, as the named one does.
                appendUtf8(out, cp == 0xA0 ? U' ' : static_cast<char32_t>(cp));
                return taken;
            }
        }
    } else {
        for (const auto& [known, text] : kNamed) {
            if (name == known) {
                out += text;
                return taken;
            }
        }
    }
    // Also reached by a numeric reference that failed its checks, so "&#xZZ;" is copied through
    // unchanged.
    out.append(html.substr(i, taken));  // unknown: as written
    return taken;
}

// Tags that start a line of their own, and those whose content no one sees.
bool startsLine(const std::string& tag) {
    static const char* const blocks[] = {"p",       "div",    "br",         "h1",         "h2",    "h3",    "h4",
                                         "h5",      "h6",     "li",         "ul",         "ol",    "tr",    "table",
                                         "dl",      "dt",     "dd",         "hr",         "pre",   "form",  "section",
                                         "article", "header", "footer",     "nav",        "aside", "main",  "address",
                                         "center",  "figure", "figcaption", "blockquote", "body",  "tbody", "thead"};
    return std::find_if(std::begin(blocks), std::end(blocks), [&](const char* b) { return tag == b; }) !=
           std::end(blocks);
}

bool unseen(const std::string& tag) {
    return tag == "head" || tag == "script" || tag == "style" || tag == "title" || tag == "template" ||
           tag == "noscript";
}

// White space only sets a pending space, which is written before the next visible character; runs
// therefore fold to one space and no line starts or ends with one.
class Lines {
public:
    void text(std::string_view s) {
        for (char c : s) {
            if (isBlank(c)) {
                // A blank at the start of a line sets no pending space.
                space_ = !line_.empty();
                continue;
            }
            if (space_) line_ += ' ';
            space_ = false;
            line_ += c;
        }
    }
    void space() { space_ = !line_.empty(); }
    void breakLine() {
        if (!line_.empty()) lines_.push_back(std::move(line_));
        // Cleared after the move because a moved-from string's contents are unspecified.
        line_.clear();
        space_ = false;
    }
    std::vector<std::string> take() {
        breakLine();
        return std::move(lines_);
    }

private:
    std::vector<std::string> lines_;
    std::string line_;
    bool space_ = false;
};

// The end of the tag that opens at html[i] ('<'): the index after its '>', quoted attribute values
// skipped; the text's end when it never closes.
std::size_t tagEnd(std::string_view html, std::size_t i) {
    // Tracking quotes keeps a '>' inside an attribute value, as in title="a>b", from ending the
    // tag.
    char quote = 0;
    for (std::size_t k = i + 1; k < html.size(); ++k) {
        const char c = html[k];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return k + 1;
        }
    }
    return html.size();
}

}  // namespace

std::vector<std::string> PageText::visibleLines(std::string_view html) {
    Lines lines;
    std::string run;  // text since the last tag, references decoded
    auto flush = [&] {
        lines.text(run);
        run.clear();
    };
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '&') {
            i += decodeReference(html, i, run);
            continue;
        }
        if (c != '<') {
            run += c;
            ++i;
            continue;
        }
        // Checked before the tag-name scan: a comment runs to the next "-->", or to the end when
        // never closed.
        if (startsWithNoCase(html, i, "<!--")) {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        std::size_t k = i + 1;
        const bool closing = k < html.size() && html[k] == '/';
        if (closing) ++k;
        std::size_t nameEnd = k;
        while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
        // "<!DOCTYPE ...>" and "<?xml ...?>" are skipped whole and neither break a line nor add a
        // space.
        const bool declaration = k < html.size() && (html[k] == '!' || html[k] == '?');
        if (nameEnd == k && !declaration) {
            run += c;  // "a < b": not a tag
            ++i;
            continue;
        }
        // The run reaches Lines before the tag acts, so a break falls after the text that came
        // before the tag.
        flush();
        const std::string tag = lowered(html.substr(k, nameEnd - k));
        i = tagEnd(html, i);
        if (declaration) continue;
        if (!closing && unseen(tag)) {
            // Everything up to its closing tag, or to the end of a page that never closes it.
            auto closes = [&](std::size_t at) {
                // A closer counts only when the name is not followed by a letter or digit: inside
                // <script>, "</scripts" does not end it. Names compare without regard to case.
                const std::size_t after = at + 2 + tag.size();
                return startsWithNoCase(html, at + 2, tag) &&
                       (after >= html.size() || !std::isalnum(static_cast<unsigned char>(html[after])));
            };
            std::size_t close = i;
            while ((close = html.find("</", close)) != std::string_view::npos && !closes(close)) close += 2;
            // tagEnd also skips the closing tag itself, quoted values included.
            i = close == std::string_view::npos ? html.size() : tagEnd(html, close);
            continue;
        }
        if (startsLine(tag))
            lines.breakLine();
        else if (tag == "td" || tag == "th" || tag == "img")
            lines.space();
    }
    // Flushes text after the last tag; take() then ends the last line.
    flush();
    return lines.take();
}

}  // namespace norvi
