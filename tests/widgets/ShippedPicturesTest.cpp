// Every picture the client names in its code ships in resources/ (scripts/make-images draws them): a name
// without its file would show nothing where the screen expects a picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace norvi {
namespace {

namespace fs = std::filesystem;

TEST(ShippedPicturesTest, EveryPictureNamedInTheCodeShips) {
    const fs::path resources = NORVI_SOURCE_RESOURCES;
    const fs::path sources = resources.parent_path() / "src";
    // A name in quotes, without a folder (pictures inside bundles are the services' own).
    const std::regex named("\"([A-Za-z0-9_@-]+\\.png)\"");
    std::set<std::string> names, missing;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const auto code = line.find_first_not_of(" \t");
            if (code == std::string::npos || line.compare(code, 2, "//") == 0) continue;
            for (std::sregex_iterator m(line.begin(), line.end(), named), end; m != end; ++m) {
                names.insert((*m)[1]);
                if (!fs::exists(resources / (*m)[1].str())) missing.insert((*m)[1]);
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
