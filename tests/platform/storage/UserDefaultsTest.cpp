// The user defaults: values by kind, kept across runs in the home's file, a home of their own per home, and a
// broken file read as empty without losing it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/storage/UserDefaults.h"

namespace norvi {
namespace {

namespace fs = std::filesystem;

// Reads the file as raw bytes; a missing file reads as an empty string.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UserDefaultsTest : public ::testing::Test {
protected:
    // Each test starts in home "a" under a new temporary root, and the reset drops any cached
    // defaults so they load from that home.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "norvi-defaults-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        Paths::setHome(root_ + "/a");
        UserDefaults::resetForTesting();
        setLogSinkForTesting([this](std::string_view line) { logged_.emplace_back(line); });
    }
    void TearDown() override {
        setLogSinkForTesting(nullptr);
        UserDefaults::resetForTesting();
        Paths::resetForTesting();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // As a new run of the app would find them.
    static UserDefaults& afterRestart() {
        UserDefaults::resetForTesting();
        return UserDefaults::standard();
    }

    std::string root_;
    std::vector<std::string> logged_;
};

TEST_F(UserDefaultsTest, ValuesAreReadByKindAndOutliveARun) {
    auto& defaults = UserDefaults::standard();
    EXPECT_FALSE(defaults.hasKey("isrecemessage"));
    // A missing key reads as false.
    EXPECT_FALSE(defaults.boolForKey("isrecemessage"));
    defaults.setBool("isrecemessage", true);
    defaults.setBool("off", false);
    defaults.setString("name", "阿明");

    auto& again = afterRestart();
    struct Case {
        const char* key;
        bool has;
        bool flag;
        std::optional<std::string> text;
    } cases[] = {
        {"isrecemessage", true, true, std::nullopt},
        {"off", true, false, std::nullopt},
        {"name", true, false, std::string("阿明")},  // a text is no flag
        {"missing", false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // "name" holds text, so its flag reads false, while the two flags read no text at all.
        EXPECT_EQ(again.hasKey(c.key), c.has);
        EXPECT_EQ(again.boolForKey(c.key), c.flag);
        EXPECT_EQ(again.stringForKey(c.key), c.text);
    }
    again.removeObjectForKey("isrecemessage");
    // The removal is saved: a reload no longer finds the key, while "off" is kept.
    EXPECT_FALSE(afterRestart().hasKey("isrecemessage"));
    EXPECT_TRUE(UserDefaults::standard().hasKey("off"));
    // Saving leaves no ".tmp" file next to the defaults file.
    EXPECT_FALSE(fs::exists(UserDefaults::filePath() + ".tmp"));
}

TEST_F(UserDefaultsTest, EachHomeReadsItsOwnFile) {
    UserDefaults::standard().setBool("isrecemessage", true);
    // Switching home switches files without a reset: "b" starts empty, and its false does not
    // overwrite the true saved in "a".
    Paths::setHome(root_ + "/b");
    EXPECT_FALSE(UserDefaults::standard().hasKey("isrecemessage"));
    UserDefaults::standard().setBool("isrecemessage", false);
    Paths::setHome(root_ + "/a");
    EXPECT_TRUE(UserDefaults::standard().boolForKey("isrecemessage"));
    // The defaults live at Library/Preferences/defaults.json under the current home.
    EXPECT_EQ(UserDefaults::filePath(), root_ + "/a/Library/Preferences/defaults.json");
}

TEST_F(UserDefaultsTest, ABrokenFileReadsAsEmptyAndIsKeptAsideOnTheFirstChange) {
    // Three broken files: JSON cut off mid-value, a top-level array instead of an object, and an
    // empty file.
    for (const char* broken : {"{\"isrecemessage\": tr", "[true]", ""}) {
        SCOPED_TRACE(broken);
        fs::create_directories(fs::path(UserDefaults::filePath()).parent_path());
        // An old ".broken" copy from the previous pass is removed so this pass checks its own.
        fs::remove(UserDefaults::filePath() + ".broken");
        std::ofstream(UserDefaults::filePath(), std::ios::binary | std::ios::trunc) << broken;
        logged_.clear();
        auto& defaults = afterRestart();
        EXPECT_FALSE(defaults.hasKey("isrecemessage"));
        // Exactly one log line is written for the unreadable file.
        EXPECT_EQ(logged_, std::vector<std::string>{"user defaults unreadable, starting empty"});
        EXPECT_EQ(readWhole(UserDefaults::filePath()), broken) << "reading alone changes nothing";

        defaults.setBool("isrecemessage", true);
        // The first change copies the broken content to ".broken" before the new values are saved,
        // so nothing from the old file is lost.
        EXPECT_EQ(readWhole(UserDefaults::filePath() + ".broken"), broken);
        // After a reload the new value reads back from the rewritten file.
        EXPECT_TRUE(afterRestart().boolForKey("isrecemessage"));
    }
}

}  // namespace
}  // namespace norvi
