#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/storage/PropertyList.h"
#include "support/TempFolder.h"

namespace norvi {
namespace {

struct PropertyListLogCapture {
    std::vector<std::string> lines;
    PropertyListLogCapture() {
        setLogSinkForTesting([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~PropertyListLogCapture() { setLogSinkForTesting(nullptr); }
};

// A NUL inside a string (a UTF-16 string of a binary list, or a raw NUL byte in an XML one) used to abort
// the process inside libplist. Such texts read as the text before the NUL, keys too; the rest stays intact.
TEST(PropertyListTest, StringsHoldingNulReadUpToTheNul) {
    struct Case {
        const char* file;
        nlohmann::json expected;
        std::size_t lines;  // console lines: one per value cut
    } cases[] = {
        {"nul-in-strings.bplist",
         {{"host", "www"},
          {"domain", "shop.test\u00e9"},
          {"api", "mapi/index.php"},
          {"k\u00e9", "v"},
          {"list", {"a", "\u00e9", {{"in\u00e9", "c\u00e9"}}}},
          {"count", 3}},
         3},
        {"nul-in-strings.xml.plist", {{"domain", "shop.test"}, {"api", "mapi/index.php"}, {"k", "v"}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        PropertyListLogCapture log;
        const auto read = readPropertyListDictionary(std::string(NORVI_TEST_FIXTURES) + "/plist/" + c.file);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.expected);
        ASSERT_EQ(log.lines.size(), c.lines);
        EXPECT_NE(log.lines.front().find("\"domain\" holds a NUL character"), std::string::npos) << log.lines.front();
        // The value itself never reaches the console.
        for (const auto& line : log.lines) EXPECT_EQ(line.find("evil"), std::string::npos) << line;
    }
}

TEST(PropertyListTest, OverlongKeysAreSkipped) {
    TempFolder folder;
    const std::string longest(256, 'k'), tooLong(257, 'k');
    const std::string path = folder.file("long.plist");
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        << "<key>" << longest << "</key><string>kept</string>"
                        << "<key>" << tooLong << "</key><string>skipped</string>"
                        << "<key>\u00e9&amp;\u00ff</key><integer>1</integer>"
                        << "</dict></plist>";
    PropertyListLogCapture log;
    const auto read = readPropertyListDictionary(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, (nlohmann::json{{longest, "kept"}, {"\u00e9&\u00ff", 1}}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("key longer than 256 bytes"), std::string::npos);
}

}  // namespace
}  // namespace norvi
