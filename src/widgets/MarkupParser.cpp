#include "widgets/MarkupParser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/foundation/Utf16.h"

namespace norvi {

namespace {

// U+FFFD in UTF-8, what an invalid byte reads as.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Texts looked up by their first unit and their length: at a position whose unit starts some text, one
// hash lookup per distinct text length. A text listed twice keeps the first index it was given. The table
// refers to the texts it is given; they must outlive it. Units are UTF-16 units or UTF-8 bytes.
template <typename Char>
class MarkupKeyTable {
public:
    using View = std::basic_string_view<Char>;

    explicit MarkupKeyTable(const std::vector<std::basic_string<Char>>& texts) {
        std::size_t capacity = 8;
        while (capacity < texts.size() * 2) capacity *= 2;
        slots_.resize(capacity);
        for (std::size_t index = 0; index < texts.size(); ++index) {
            const View text(texts[index]);
            if (text.empty()) continue;
            std::size_t slot = hashOf(text) & (capacity - 1);
            while (slots_[slot].index != kNone && slots_[slot].text != text) slot = (slot + 1) & (capacity - 1);
            if (slots_[slot].index != kNone) continue;  // listed before
            slots_[slot] = Slot{text, index};
            ++size_;
            if (std::find(lengths_.begin(), lengths_.end(), text.size()) == lengths_.end()) {
                lengths_.insert(std::upper_bound(lengths_.begin(), lengths_.end(), text.size()), text.size());
            }
            const auto first = unitOf(text.front());
            if (first < starts_.size()) {
                starts_[first] = true;
            } else if (!std::binary_search(otherStarts_.begin(), otherStarts_.end(), first)) {
                otherStarts_.insert(std::upper_bound(otherStarts_.begin(), otherStarts_.end(), first), first);
            }
        }
    }

    // The number of distinct texts.
    std::size_t size() const { return size_; }
    // The length of the shortest text, 0 when there is none.
    std::size_t shortest() const { return lengths_.empty() ? 0 : lengths_.front(); }
    // Whether some text starts with the unit.
    bool startsWith(Char c) const {
        const auto unit = unitOf(c);
        return unit < starts_.size()
                   ? starts_[unit]
                   : !otherStarts_.empty() && std::binary_search(otherStarts_.begin(), otherStarts_.end(), unit);
    }

    // Calls found(index, length) for every text found at position at of the text, shortest first.
    template <typename Found>
    void forEachAt(View text, std::size_t at, Found&& found) const {
        for (std::size_t length : lengths_) {
            if (length > text.size() - at) return;
            const View piece = text.substr(at, length);
            std::size_t slot = hashOf(piece) & (slots_.size() - 1);
            while (slots_[slot].index != kNone) {
                if (slots_[slot].text == piece) {
                    found(slots_[slot].index, length);
                    break;
                }
                slot = (slot + 1) & (slots_.size() - 1);
            }
        }
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    using Unit = std::make_unsigned_t<Char>;
    static Unit unitOf(Char c) { return static_cast<Unit>(c); }

    struct Slot {
        View text;
        std::size_t index = kNone;
    };

    static std::size_t hashOf(View text) {
        std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the units
        for (Char c : text) h = (h ^ unitOf(c)) * 1099511628211ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    std::vector<std::size_t> lengths_;  // distinct, ascending
    std::array<bool, 256> starts_{};
    std::vector<Unit> otherStarts_;  // first units past 255, ascending
};

// The keys a table was built from, to tell whether the next list is the same one (same keys, same order).
class KeyList {
public:
    bool matches(const std::vector<Parse>& tokens) const {
        return keys_.size() == tokens.size() &&
               std::equal(keys_.begin(), keys_.end(), tokens.begin(),
                          [](const std::string& key, const Parse& token) { return key == token.key(); });
    }
    void assign(const std::vector<Parse>& tokens) {
        keys_.clear();
        for (auto& token : tokens) keys_.push_back(token.key());
    }

private:
    std::vector<std::string> keys_;
};

// The emoticon keys of one list in UTF-8 as the text is read (invalid bytes written out as U+FFFD), their
// table (indexes are positions in the list) and what each byte may start: 1 an emoticon key, 2 a topic or
// member form. The text is scanned byte by byte: a key (valid UTF-8) can only match where a character starts,
// and matches there exactly where it would in the text turned into UTF-16, but for an invalid byte, which is
// U+FFFD there: when some key holds U+FFFD, the text's invalid bytes are written out as U+FFFD first.
struct EmoticonKeys {
    KeyList list;
    std::vector<std::string> keys;
    std::optional<MarkupKeyTable<char>> table;  // refers to keys
    std::array<unsigned char, 256> kinds{};
    int onlyStart = -1;  // the one byte that starts every key, if there is one
    bool readsReplacement = false;
};

// A screen parses all its texts with the same lists, so the tables of the last list this thread parsed with
// are kept and built again only when the list changes.
const EmoticonKeys& emoticonKeys(const std::vector<Parse>& parse_expres) {
    thread_local EmoticonKeys last;
    if (last.table && last.list.matches(parse_expres)) return last;
    last.table.reset();
    last.list.assign(parse_expres);
    last.keys.clear();
    last.keys.reserve(parse_expres.size());
    last.readsReplacement = false;
    for (auto& token : parse_expres) {
        std::string key = isValidUtf8(token.key()) ? token.key() : fromUtf16(toUtf16(token.key()));
        if (key.find(kReplacement) != std::string::npos) last.readsReplacement = true;
        last.keys.push_back(std::move(key));
    }
    const MarkupKeyTable<char>& table = last.table.emplace(last.keys);
    last.onlyStart = -1;
    int starts = 0;
    for (std::size_t byte = 0; byte < last.kinds.size(); ++byte) {
        last.kinds[byte] = table.startsWith(static_cast<char>(byte)) ? 1 : 0;
        if (last.kinds[byte]) {
            ++starts;
            last.onlyStart = static_cast<int>(byte);
        }
    }
    if (starts != 1) last.onlyStart = -1;
    last.kinds[static_cast<unsigned char>('#')] |= 2;
    last.kinds[static_cast<unsigned char>('@')] |= 2;
    return last;
}

// The topic forms ("#key#") and member forms ("@key", "@key:") of one pair of lists, and their table.
struct MentionForms {
    KeyList events;
    KeyList users;
    std::vector<std::u16string> forms;
    std::optional<MarkupKeyTable<char16_t>> table;  // refers to forms
};

const MentionForms& mentionForms(const std::vector<Parse>& parse_events, const std::vector<Parse>& parse_user) {
    thread_local MentionForms last;
    if (last.table && last.events.matches(parse_events) && last.users.matches(parse_user)) return last;
    last.table.reset();
    last.events.assign(parse_events);
    last.users.assign(parse_user);
    // An empty key would colour a lone "#" or "@": such tokens mark nothing.
    last.forms.clear();
    last.forms.reserve(parse_events.size() + 2 * parse_user.size());
    const auto form = [](char16_t mark, const std::string& key, char16_t end) {
        std::u16string text(1, mark);
        text += toUtf16(key);
        if (end) text.push_back(end);
        return text;
    };
    for (auto& topic : parse_events) {
        if (!topic.key().empty()) last.forms.push_back(form(u'#', topic.key(), u'#'));
    }
    for (auto& member : parse_user) {
        if (member.key().empty()) continue;
        last.forms.push_back(form(u'@', member.key(), 0));
        last.forms.push_back(form(u'@', member.key(), u':'));
    }
    last.table.emplace(last.forms);
    return last;
}

// Colours the first occurrence of every topic form ("#key#") and member form ("@key", "@key:"). The text
// is visited only at the given positions (every "#" and "@" of it, in order).
void colourFirstMentions(StyledText& text, const std::vector<std::size_t>& marks,
                         const std::vector<Parse>& parse_events, const std::vector<Parse>& parse_user) {
    if (marks.empty()) return;
    const MentionForms& mentions = mentionForms(parse_events, parse_user);
    const MarkupKeyTable<char16_t>& table = *mentions.table;
    if (table.size() == 0) return;
    // Equal forms are one entry of the table: they are coloured together.
    std::vector<bool> coloured(mentions.forms.size(), false);
    std::size_t left = table.size();
    const std::u16string_view units(text.utf16());
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    ranges.reserve(std::min(left, 2 * marks.size()));  // mostly one or two forms a mark at most
    for (std::size_t at : marks) {
        if (left == 0) break;
        // Every form found here, not only one: "@bob" and "@bob:" may both start at one place.
        table.forEachAt(units, at, [&](std::size_t formIndex, std::size_t length) {
            if (coloured[formIndex]) return;
            coloured[formIndex] = true;
            --left;
            ranges.emplace_back(at, length);
        });
    }
    for (auto [at, length] : ranges) text.setColor(Color::red(), at, length);
}

std::vector<std::size_t> markupMentionMarks(std::u16string_view text) {
    std::vector<std::size_t> marks;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'#' || text[i] == u'@') marks.push_back(i);
    }
    return marks;
}

}  // namespace

namespace {

// What the one pass over a markup text finds: the text with its emoticons replaced (UTF-8) and, in order, the
// byte offsets of each replacement and, when asked for, of every "#" and "@" that reaches the text, each with
// the token replaced or kMark.
struct MarkupScan {
    static constexpr std::size_t kMark = static_cast<std::size_t>(-1);
    std::string text;
    std::vector<std::size_t> positions;
    std::vector<std::size_t> tokens;
};

// One pass: at each position the earliest-listed key found there is replaced by one space, up to
// kMaxReplacements of them; after the last one the text is kept as it stands. The "#" and "@" that reach the
// result are noted on the way for the colouring when `noteMarks`.
MarkupScan scanMarkup(std::string_view markup, const std::vector<Parse>& parse_expres, bool noteMarks) {
    MarkupScan scan;
    const EmoticonKeys& keys = emoticonKeys(parse_expres);
    if (keys.readsReplacement && !isValidUtf8(markup)) {
        scan.text = fromUtf16(toUtf16(markup));
    } else {
        scan.text.assign(markup);
    }
    // The result is written over the text as the text is read: a key (one byte at least) becomes one space, so
    // what is written never passes what is still to be read.
    char* const units = scan.text.data();
    const std::string_view text(scan.text);

    const MarkupKeyTable<char>& emoticons = *keys.table;
    // Copies on the stack: the scan below reads them at every byte, and through the references the compiler
    // would load them again after every write to the result.
    std::array<unsigned char, 256> kinds = keys.kinds;
    if (!noteMarks) {
        kinds[static_cast<unsigned char>('#')] &= 1;
        kinds[static_cast<unsigned char>('@')] &= 1;
    }
    // Without marks to note and with one byte starting every key, the bytes between are skipped by a search.
    const int onlyStart = noteMarks ? -1 : keys.onlyStart;

    std::size_t written = 0;  // the result's length so far
    std::size_t copied = 0;   // text before this is in the result
    const auto keep = [&](std::size_t end) {
        if (written != copied) std::char_traits<char>::move(units + written, units + copied, end - copied);
        written += end - copied;
    };
    int replacements = 0;
    const std::size_t size = text.size();
    const auto kindOf = [&](char c) -> unsigned { return kinds[static_cast<unsigned char>(c)]; };
    std::size_t i = 0;
    while (true) {
        // Most bytes start nothing: they are stepped over here.
        if (onlyStart >= 0) {
            const void* found = i < size ? std::memchr(units + i, onlyStart, size - i) : nullptr;
            i = found ? static_cast<std::size_t>(static_cast<const char*>(found) - units) : size;
        } else {
            while (i < size && kindOf(text[i]) == 0) ++i;
        }
        if (i == size) break;
        const unsigned kind = kindOf(text[i]);
        if ((kind & 1) != 0 && replacements < MarkupParser::kMaxReplacements) {
            std::size_t token = std::string_view::npos, length = 0;
            emoticons.forEachAt(text, i, [&](std::size_t index, std::size_t keyLength) {
                if (index < token) {
                    token = index;
                    length = keyLength;
                }
            });
            if (token != std::string_view::npos) {
                if (scan.positions.empty()) {
                    // No more can follow than the shortest key fits in the rest of the text.
                    const std::size_t most =
                        std::min<std::size_t>(MarkupParser::kMaxReplacements, (text.size() - i) / emoticons.shortest());
                    scan.positions.reserve(most);
                    scan.tokens.reserve(most);
                }
                keep(i);
                units[written++] = ' ';
                scan.positions.push_back(written - 1);
                scan.tokens.push_back(token);
                ++replacements;
                copied = i + length;
                i = copied;
                continue;
            }
        }
        if ((kind & 2) != 0) {
            scan.positions.push_back(written + (i - copied));
            scan.tokens.push_back(MarkupScan::kMark);
        }
        ++i;
    }
    keep(size);
    scan.text.resize(written);
    return scan;
}

}  // namespace

StyledText MarkupParser::attrStringFromMarkup(std::string_view markup, const std::vector<Parse>& parse_expres,
                                              const std::vector<Parse>& parse_events,
                                              const std::vector<Parse>& parse_user) {
    MarkupScan scan = scanMarkup(markup, parse_expres, true);
    // Every position noted is an ASCII byte, where a character starts: its UTF-16 position is found in the
    // conversion.
    StyledText result(toUtf16(scan.text, scan.positions));
    std::vector<std::size_t> marks;
    std::size_t pictures = 0;
    for (std::size_t token : scan.tokens) pictures += token != MarkupScan::kMark ? 1 : 0;
    marks.reserve(scan.tokens.size() - pictures);
    // The pictures are made in a list of the right size.
    images_.reserve(images_.size() + pictures);
    for (std::size_t k = 0; k < scan.positions.size(); ++k) {
        if (scan.tokens[k] == MarkupScan::kMark) {
            marks.push_back(scan.positions[k]);
            continue;
        }
        const Parse& found = parse_expres[scan.tokens[k]];
        MarkupImage& image = images_.emplace_back();
        image.width = found.width();
        image.height = found.height();
        image.imageURL = found.value();
        image.location = scan.positions[k];
    }
    colourFirstMentions(result, marks, parse_events, parse_user);
    applyPlaceholders(result);
    return result;
}

void MarkupParser::attrStringParse(StyledText& text, const std::vector<Parse>& /*parse_expres*/,
                                   const std::vector<Parse>& parse_events, const std::vector<Parse>& parse_user) {
    styleTokens(text, parse_events, parse_user);
    applyPlaceholders(text);
}

void MarkupParser::styleTokens(StyledText& text, const std::vector<Parse>& parse_events,
                               const std::vector<Parse>& parse_user) const {
    colourFirstMentions(text, markupMentionMarks(text.utf16()), parse_events, parse_user);
}

void MarkupParser::applyPlaceholders(StyledText& text) const {
    std::vector<std::size_t> locations;
    locations.reserve(images_.size());
    for (auto& image : images_) locations.push_back(image.location);
    text.setPlaceholder(box(), locations);
}

MarkupParser::Boxes MarkupParser::boxesFromMarkup(std::string_view markup, const std::vector<Parse>& parse_expres) {
    MarkupScan scan = scanMarkup(markup, parse_expres, false);
    return Boxes{std::move(scan.text), std::move(scan.positions)};
}

}  // namespace norvi
