// Every picture the client names in its code ships in resources/ (scripts/make-images draws them): a name
// without its file would show nothing where the screen expects a picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace norvi {
namespace {

namespace fs = std::filesystem;

// The names in quotes on one line, without a folder: "name.png", the name of letters, digits and "_@-".
// (Scanned by hand: GCC 12 under the sanitizers stops on false warnings inside std::regex.)
std::vector<std::string> quotedPictureNames(const std::string& line) {
    auto named = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '@' ||
               c == '-';
    };
    std::vector<std::string> found;
    for (std::size_t open = line.find('"'); open != std::string::npos; open = line.find('"', open + 1)) {
        std::size_t end = open + 1;
        while (end < line.size() && named(line[end])) ++end;
        if (end > open + 1 && line.compare(end, 5, ".png\"") == 0) {
            found.push_back(line.substr(open + 1, end + 4 - open - 1));
            open = end + 4;  // the closing quote belongs to this name
        }
    }
    return found;
}

TEST(ShippedPicturesTest, EveryPictureNamedInTheCodeShips) {
    const fs::path resources = NORVI_SOURCE_RESOURCES;
    const fs::path sources = resources.parent_path() / "src";
    std::set<std::string> names, missing;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const auto code = line.find_first_not_of(" \t");
            if (code == std::string::npos || line.compare(code, 2, "//") == 0) continue;
            // Pictures inside bundles (named with their folder) are the services' own.
            for (const std::string& name : quotedPictureNames(line)) {
                names.insert(name);
                if (!fs::exists(resources / name)) missing.insert(name);
            }
        }
    }
    EXPECT_GT(names.size(), 50u) << "the code's pictures were not found under " << sources;
    EXPECT_TRUE(missing.empty()) << "missing from resources/: " << [&] {
        std::string list;
        for (const auto& name : missing) list += name + " ";
        return list;
    }();
}

}  // namespace
}  // namespace norvi
