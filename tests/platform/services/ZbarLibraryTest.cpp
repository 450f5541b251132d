/*
 * Checks that the barcode decoder's shared library is opened at run time by the scanner's camera,
 * not linked into the program, by looking at the process's memory maps before and after start. It
 * also checks that a library name that cannot be found leaves decoding with no results and logs a
 * single line naming that library and a package. TearDown puts back the default library name, log
 * sink, shared camera and main run loop, so each test starts from the same shared state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/services/ScannerCamera.h"
#include "platform/services/ZbarLibrary.h"

namespace norvi {
namespace {

// Reads the process's map of loaded objects and searches it as plain text; a substring match, so a
// versioned file such as libzbar.so.0 also counts.
bool zbarMapped() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libzbar.so") != std::string::npos;
}

class ZbarLibraryTest : public ::testing::Test {
protected:
    void TearDown() override {
        setLogSinkForTesting(nullptr);
        ZbarLibrary::setLibraryNameForTesting("libzbar.so.0");
        ScannerCamera::shared().resetForTesting();
        RunLoop::main().resetForTesting();
    }
};

// The decoder's library (and the shared objects it brings) is not part of the program until the
// scanner's camera starts.
TEST_F(ZbarLibraryTest, OpensWhenTheScannerStarts) {
    // An earlier test in the same process may already have loaded the library. Only when it has
    // not can the maps show that it was not linked in.
    if (!ZbarLibrary::isLoaded()) {
        EXPECT_FALSE(zbarMapped()) << "linked into the program, not opened on use";
    }
    ScannerCamera::shared().start();
    EXPECT_TRUE(ZbarLibrary::isLoaded());
    EXPECT_TRUE(zbarMapped());
    // 8 x 8 pixels at 4 bytes each, all 255: a blank white frame that holds no code, so the decode
    // result must be empty.
    auto white = Image::withPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255));
    EXPECT_TRUE(ScannerCamera::shared().deliverFrame(white).empty());
}

TEST_F(ZbarLibraryTest, AMissingLibraryLeavesTheScannerWithoutSymbolsAndSaysSoOnce) {
    std::vector<std::string> lines;
    setLogSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });
    ZbarLibrary::setLibraryNameForTesting("libnorvi-absent-zbar.so.0");
    auto& camera = ScannerCamera::shared();
    camera.start();
    auto white = Image::withPixels(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255));
    EXPECT_TRUE(camera.deliverFrame(white).empty());
    EXPECT_TRUE(ScannerCamera::decode(*white).empty());
    // Two decode attempts ran without symbols, through the camera and through the static decode,
    // yet only one line may be logged.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("libnorvi-absent-zbar.so.0"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("libzbar0"), std::string::npos) << lines[0];
    EXPECT_FALSE(ZbarLibrary::isLoaded());
}

}  // namespace
}  // namespace norvi
