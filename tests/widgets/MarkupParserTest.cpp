#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/Utf16.h"
#include "widgets/MarkupParser.h"

namespace norvi {
namespace {

std::vector<Parse> emoticons(std::initializer_list<const char*> keys) {
    std::vector<Parse> out;
    for (auto* k : keys) out.emplace_back(k, std::string("http://img/") + k, 22, 22);
    return out;
}

// Parses the text and checks the result text, the pictures' addresses and the positions coloured red.
void expectParsed(const char* name, const std::string& text, const std::vector<Parse>& expres,
                  const std::vector<Parse>& topics, const std::vector<Parse>& members, const std::string& out,
                  const std::vector<std::string>& urls, const std::vector<std::size_t>& red) {
    MarkupParser parser;
    StyledText result = parser.attrStringFromMarkup(text, expres, topics, members);
    EXPECT_EQ(result.string(), out) << name;
    std::vector<std::string> gotUrls;
    for (auto& image : parser.images()) gotUrls.push_back(image.imageURL);
    EXPECT_EQ(gotUrls, urls) << name;
    std::vector<std::size_t> gotRed;
    for (std::size_t i = 0; i < result.length(); ++i) {
        if (result.attributesAt(i).color == Color::red()) gotRed.push_back(i);
    }
    EXPECT_EQ(gotRed, red) << name;
}

// A text parsed under an emoticon table: the text it comes to, the pictures' addresses and the positions
// coloured red.
struct TextCase {
    const char* name;
    std::string text;
    std::vector<Parse> expres;
    std::string out;
    std::vector<std::string> urls;
    std::vector<std::size_t> red;
};

TEST(MarkupParserTest, ReplacesEmoticons) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Parse> expres;
        std::string out;
        std::vector<std::size_t> locations;
        std::vector<std::string> urls;
    } cases[] = {
        {"two keys", "a[x]b[y]c", emoticons({"[x]", "[y]"}), "a b c", {1, 3}, {"http://img/[x]", "http://img/[y]"}},
        {"longer key first wins a tie", "[ab]", emoticons({"[ab]", "[a"}), " ", {0}, {"http://img/[ab]"}},
        {"shorter key first wins a tie", "[ab]", emoticons({"[a", "[ab]"}), " b]", {0}, {"http://img/[a"}},
        {"text ending in an emoticon", "hi[x]", emoticons({"[x]"}), "hi ", {2}, {"http://img/[x]"}},
        {"no emoticon list", "plain [x] text", {}, "plain [x] text", {}, {}},
        {"empty key never found", "a[x]", {Parse("", "u"), Parse("[x]", "v")}, "a ", {1}, {"v"}},
        {"empty text", "", emoticons({"[x]"}), "", {}, {}},
        // Positions count UTF-16 units: the emoji before the key takes two.
        {"utf16 positions",
         "\xF0\x9F\x98\x80\xE5\xA5\xBD[x]",
         emoticons({"[x]"}),
         "\xF0\x9F\x98\x80\xE5\xA5\xBD ",
         {3},
         {"http://img/[x]"}},
    };
    for (auto& c : cases) {
        MarkupParser parser;
        StyledText text = parser.attrStringFromMarkup(c.text, c.expres, {}, {});
        EXPECT_EQ(text.string(), c.out) << c.name;
        ASSERT_EQ(parser.images().size(), c.locations.size()) << c.name;
        for (std::size_t i = 0; i < c.locations.size(); ++i) {
            auto& image = parser.images()[i];
            EXPECT_EQ(image.location, c.locations[i]) << c.name;
            EXPECT_EQ(image.imageURL, c.urls[i]) << c.name;
            EXPECT_EQ(image.fileName, "nopic.png");
            EXPECT_FALSE(image.imgBounds);
            auto attrs = text.attributesAt(image.location);
            ASSERT_TRUE(attrs.placeholder) << c.name;
            EXPECT_EQ(*attrs.placeholder, (RunPlaceholder{24, 0, 24})) << c.name;
        }
    }
}

TEST(MarkupParserTest, KeepsTheTextAfterTheHundredthEmoticon) {
    std::string text;
    for (int i = 0; i < 101; ++i) text += "[x]";
    text += " tail";
    MarkupParser parser;
    StyledText out = parser.attrStringFromMarkup(text, emoticons({"[x]"}), {}, {});
    EXPECT_EQ(parser.images().size(), 100u);
    EXPECT_EQ(parser.images().back().location, 99u);
    // The 101st emoticon stays as text, and so does everything after it.
    EXPECT_EQ(out.string(), std::string(100, ' ') + "[x] tail");
}

TEST(MarkupParserTest, ColoursFirstTopicAndMentionForms) {
    MarkupParser parser;
    std::vector<Parse> topics = {Parse("food", ""), Parse("none", ""), Parse("", "")};
    std::vector<Parse> members = {Parse("bob", "")};
    StyledText text = parser.attrStringFromMarkup("@bob: hi @bob #food# food", {}, topics, members);
    auto isRed = [&](std::size_t i) { return text.attributesAt(i).color == Color::red(); };
    // "@bob:" at 0 (both member forms hit position 0), the second @bob stays plain.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(isRed(i)) << i;
    EXPECT_FALSE(isRed(5));
    for (std::size_t i = 9; i < 13; ++i) EXPECT_FALSE(isRed(i)) << i;
    for (std::size_t i = 14; i < 20; ++i) EXPECT_TRUE(isRed(i)) << i;
    for (std::size_t i = 21; i < 25; ++i) EXPECT_FALSE(isRed(i)) << i;
}

// Keys are found in one pass and mentions are coloured in the result text, after the replacing.
TEST(MarkupParserTest, OnePassKeysAndMentions) {
    std::string hundredAndOne;
    for (int i = 0; i < 101; ++i) hundredAndOne += "[x]";
    const TextCase cases[] = {
        {"key starting past ASCII",
         "\xE5\xA5\xBD[x]\xE5\xA5\xBD",
         emoticons({"\xE5\xA5\xBD", "[x]"}),
         "   ",
         {"http://img/\xE5\xA5\xBD", "http://img/[x]", "http://img/\xE5\xA5\xBD"},
         {}},
        {"a key listed twice keeps its first picture",
         "[x]",
         {Parse("[x]", "first"), Parse("[x]", "second")},
         " ",
         {"first"},
         {}},
        {"mention after a replaced key", "[x]@bob", emoticons({"[x]"}), " @bob", {"http://img/[x]"}, {1, 2, 3, 4}},
        {"a mention inside a key is gone with it",
         "[@bob] @bob",
         emoticons({"[@bob]"}),
         "  @bob",
         {"http://img/[@bob]"},
         {2, 3, 4, 5}},
        // The placeholder at 2 keeps no colour.
        {"a topic made whole by a replacement",
         "#a[x]b#",
         emoticons({"[x]"}),
         "#a b#",
         {"http://img/[x]"},
         {0, 1, 3, 4}},
        {"mention after the hundredth key",
         hundredAndOne + "@bob",
         emoticons({"[x]"}),
         std::string(100, ' ') + "[x]@bob",
         std::vector<std::string>(100, "http://img/[x]"),
         {103, 104, 105, 106}},
    };
    const std::vector<Parse> members = {Parse("bob", "")};
    const std::vector<Parse> topics = {Parse("a b", "")};
    for (auto& c : cases) expectParsed(c.name, c.text, c.expres, topics, members, c.out, c.urls, c.red);
}

// An invalid byte is one U+FFFD in the result, as everywhere text is read: keys are found, and positions
// counted, as in the text turned into UTF-16, so a key with an invalid byte or a U+FFFD finds any invalid byte.
TEST(MarkupParserTest, InvalidBytesAreOneReplacementCharacterEach) {
    const std::string fffd = "\xEF\xBF\xBD";
    const TextCase cases[] = {
        {"an invalid byte before a key and a mention",
         "\xFF[x]@bob",
         emoticons({"[x]"}),
         fffd + " @bob",
         {"http://img/[x]"},
         {2, 3, 4, 5}},
        {"a character cut short before a key",
         "\xE5\xA5[x]",
         emoticons({"[x]"}),
         fffd + fffd + " ",
         {"http://img/[x]"},
         {}},
        {"a key broken by an invalid byte", "[x\xFF]", emoticons({"[x]"}), "[x" + fffd + "]", {}, {}},
        {"a key with an invalid byte finds another",
         "a[\xFE]b",
         emoticons({"[\xFE]"}),
         "a b",
         {"http://img/[\xFE]"},
         {}},
        {"a key with a replacement character finds an invalid byte",
         "[\xC0]",
         emoticons({"[\xEF\xBF\xBD]"}),
         " ",
         {"http://img/[\xEF\xBF\xBD]"},
         {}},
        {"a key of a lead byte finds it cut short", "\xE5[x]", emoticons({"\xE5"}), " [x]", {"http://img/\xE5"}, {}},
        {"a key starting past ASCII after an invalid byte",
         "\xA5\xE5\xA5\xBD",
         emoticons({"\xE5\xA5\xBD"}),
         fffd + " ",
         {"http://img/\xE5\xA5\xBD"},
         {}},
    };
    const std::vector<Parse> members = {Parse("bob", "")};
    for (auto& c : cases) expectParsed(c.name, c.text, c.expres, {}, members, c.out, c.urls, c.red);
}

// The key tables are kept from one parse to the next while the lists stay the same: a changed list (other keys,
// fewer keys, the same keys in another order, other topics or members) must be read afresh, and the pictures'
// addresses always come from the list given.
TEST(MarkupParserTest, TablesFollowChangedLists) {
    const std::string text = "[x][y] @ann @bob #t# #u#";
    struct Case {
        const char* name;
        std::vector<Parse> expres;
        std::vector<Parse> topics;
        std::vector<Parse> members;
        std::string out;
        std::vector<std::string> urls;
        std::vector<std::size_t> red;
    } cases[] = {
        {"both keys",
         emoticons({"[x]", "[y]"}),
         {Parse("t", "")},
         {Parse("ann", "")},
         "   @ann @bob #t# #u#",
         {"http://img/[x]", "http://img/[y]"},
         {3, 4, 5, 6, 13, 14, 15}},
        {"a key fewer",
         emoticons({"[x]"}),
         {Parse("u", "")},
         {Parse("bob", "")},
         " [y] @ann @bob #t# #u#",
         {"http://img/[x]"},
         {10, 11, 12, 13, 19, 20, 21}},
        {"same keys, other pictures",
         {Parse("[x]", "p"), Parse("[y]", "q")},
         {Parse("u", "")},
         {Parse("bob", "")},
         "   @ann @bob #t# #u#",
         {"p", "q"},
         {8, 9, 10, 11, 17, 18, 19}},
        {"no lists", {}, {}, {}, text, {}, {}},
    };
    for (auto& c : cases) expectParsed(c.name, text, c.expres, c.topics, c.members, c.out, c.urls, c.red);
    // Back to the first lists after all the others.
    auto& c = cases[0];
    expectParsed("first lists again", text, c.expres, c.topics, c.members, c.out, c.urls, c.red);
    // The same keys in another order: the earlier-listed one of two keys found at one place wins.
    MarkupParser first;
    first.attrStringFromMarkup("[ab]", emoticons({"[a", "[ab]"}), {}, {});
    MarkupParser second;
    EXPECT_EQ(second.attrStringFromMarkup("[ab]", emoticons({"[ab]", "[a"}), {}, {}).string(), " ");
    ASSERT_EQ(second.images().size(), 1u);
    EXPECT_EQ(second.images()[0].imageURL, "http://img/[ab]");
}

TEST(MarkupParserTest, RestylingPutsPlaceholdersBackOverWholeTextStyling) {
    MarkupParser parser;
    std::vector<Parse> members = {Parse("ann", "")};
    StyledText text = parser.attrStringFromMarkup("@ann [x]!", emoticons({"[x]"}), {}, members);
    // A cell sets its font and colour over everything, which hides the red and styles the placeholder...
    text.setFont(Font::systemFont(15), 0, text.length());
    text.setColor(Color::black(), 0, text.length());
    EXPECT_EQ(text.attributesAt(0).color, Color::black());
    EXPECT_TRUE(text.attributesAt(5).font);
    // ...and the second call puts them back.
    parser.attrStringParse(text, {}, {}, members);
    EXPECT_EQ(text.attributesAt(0).color, Color::red());
    EXPECT_TRUE(text.attributesAt(5).placeholder);
    EXPECT_FALSE(text.attributesAt(5).font);
    EXPECT_EQ(text.attributesAt(6).color, Color::black());
    auto runs = text.runs();
    std::string joined;
    for (auto& r : runs) joined += r.text;
    EXPECT_EQ(joined, "@ann  !");
}

TEST(MarkupParserTest, ParseReadsTokensTolerantly) {
    Parse p;
    p.setJson(nlohmann::json::parse(R"({"key":"[smile]","value":"http://x/1.gif","width":"24","height":20})"));
    EXPECT_EQ(p.key(), "[smile]");
    EXPECT_EQ(p.value(), "http://x/1.gif");
    EXPECT_EQ(p.width(), 24);
    EXPECT_EQ(p.height(), 20);
    p.setJson(nlohmann::json::array());
    EXPECT_EQ(p.key(), "");
    EXPECT_EQ(p.value(), "");
    EXPECT_EQ(p.width(), 0);
    EXPECT_EQ(p.height(), 0);
}

}  // namespace
}  // namespace norvi
