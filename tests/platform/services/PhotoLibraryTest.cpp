#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/Screen.h"
#include "support/TempFolder.h"

namespace norvi {
namespace {

class PhotoLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTesting();
        RunLoop::main().useManualClock();
        PhotoLibrary::shared().resetForTesting();
        Screen::main().resetForTesting();
    }
    void TearDown() override {
        PhotoLibrary::shared().resetForTesting();
        Screen::main().resetForTesting();
        RunLoop::main().resetForTesting();
    }
};

// The left half red, the right half blue.
std::shared_ptr<Image> halves(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = x < width / 2 ? 255 : 0;
            p[1] = 0;
            p[2] = x < width / 2 ? 0 : 255;
        }
    }
    return Image::withPixels(width, height, std::move(rgba));
}

// A photo larger than the screen's pixels (320 x 568 points at scale 2: 640 x 1136) comes fitted inside them, its
// aspect kept, at scale 1; one that fits comes as it is. A JPEG is fitted from a reduced decode.
TEST_F(PhotoLibraryTest, TheFullScreenImageIsThePhotoFittedToTheScreensPixels) {
    const struct {
        const char* what;
        Size screen;
        double scale;
        int width, height;
        bool jpeg;
        int fittedWidth, fittedHeight;  // the photo itself when it fits already
    } cases[] = {
        {"landscape, width-bound", Size(320, 568), 2, 2000, 1500, false, 640, 480},
        {"portrait", Size(320, 568), 2, 1500, 2000, false, 640, 853},
        {"tall, height-bound", Size(320, 568), 2, 500, 1500, false, 379, 1136},
        {"exactly the screen", Size(320, 568), 2, 640, 1136, false, 640, 1136},
        {"small", Size(320, 568), 2, 100, 80, false, 100, 80},
        {"one side over", Size(320, 568), 2, 700, 100, false, 640, 91},
        {"another screen", Size(375, 667), 3, 2250, 1000, false, 1125, 500},
        {"a JPEG", Size(100, 100), 1, 800, 600, true, 100, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::main().setForTesting(c.screen, 20, c.scale);
        auto photo = halves(c.width, c.height);
        if (c.jpeg) photo = Image::fromData(photo->jpegData(95));
        ASSERT_TRUE(photo);
        const auto fitted = PhotoLibrary::fullScreenImage(photo);
        ASSERT_TRUE(fitted);
        EXPECT_EQ(fitted->pixelWidth(), c.fittedWidth);
        EXPECT_EQ(fitted->pixelHeight(), c.fittedHeight);
        if (c.width == c.fittedWidth && c.height == c.fittedHeight) {
            EXPECT_EQ(fitted, photo);
            continue;
        }
        EXPECT_EQ(fitted->scale(), 1.0);
        // The picture is the photo's, scaled: red on the left, blue on the right.
        const Color left = fitted->pixelAt(2, c.fittedHeight / 2), right = fitted->pixelAt(c.fittedWidth - 3, 2);
        EXPECT_GT(left.r, 0.9);
        EXPECT_LT(left.b, 0.1);
        EXPECT_GT(right.b, 0.9);
        EXPECT_LT(right.r, 0.1);
    }
}

// The library hands the fitted image on the main loop, fitted away from it; an answer still being prepared when
// the library is reset is not delivered.
TEST_F(PhotoLibraryTest, AnAskedPhotoArrivesFittedOnTheMainLoop) {
    auto& library = PhotoLibrary::shared();
    const std::string large = library.addPhoto(halves(1280, 960));
    const std::string small = library.addPhoto(halves(64, 48));
    std::vector<std::shared_ptr<Image>> got;
    auto keep = [&](const std::shared_ptr<Image>& image) { got.push_back(image); };
    library.assetForURL(large, keep, [] { FAIL() << "the large photo failed"; });
    library.assetForURL(small, keep, [] { FAIL() << "the small photo failed"; });
    EXPECT_TRUE(got.empty());  // never inside assetForURL
    library.waitUntilFittedForTesting();
    EXPECT_EQ(library.photosBeingFitted(), 0u);
    RunLoop::main().drainPosted();
    ASSERT_EQ(got.size(), 2u);
    const bool smallFirst = got[0]->pixelWidth() == 64;
    EXPECT_EQ(got[smallFirst ? 1 : 0]->pixelWidth(), 640);
    EXPECT_EQ(got[smallFirst ? 1 : 0]->pixelHeight(), 480);
    EXPECT_EQ(got[smallFirst ? 0 : 1]->pixelWidth(), 64);

    got.clear();
    library.assetForURL(large, keep, [] {});
    library.resetForTesting();
    RunLoop::main().drainPosted();
    EXPECT_TRUE(got.empty());
}

// A photo left on disk, as a picked file is, is read by the worker that fits it; one whose file is gone by then
// fails, as a photo the library cannot deliver.
TEST_F(PhotoLibraryTest, APhotoLeftOnDiskIsFittedFromItsFile) {
    TempFolder folder;
    auto& library = PhotoLibrary::shared();
    std::vector<std::string> addresses;
    for (const char* name : {"kept.jpg", "removed.jpg"}) {
        const auto bytes = halves(1280, 960)->jpegData(90);
        std::ofstream(folder.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        auto photo = Image::fromFileOnDisk(folder.file(name));
        ASSERT_TRUE(photo);
        addresses.push_back(library.addPhoto(photo));
    }
    std::remove(folder.file("removed.jpg").c_str());
    std::shared_ptr<Image> kept;
    int failed = 0;
    library.assetForURL(
        addresses[0], [&](const std::shared_ptr<Image>& image) { kept = image; }, [&] { ++failed; });
    library.assetForURL(
        addresses[1], [](const std::shared_ptr<Image>&) { FAIL() << "a removed file arrived"; }, [&] { ++failed; });
    library.waitUntilFittedForTesting();
    RunLoop::main().drainPosted();
    ASSERT_TRUE(kept);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(kept->pixelWidth(), 640);
    EXPECT_EQ(kept->pixelHeight(), 480);
    EXPECT_GT(kept->pixelAt(2, 240).r, 0.9);
    EXPECT_GT(kept->pixelAt(637, 240).b, 0.9);
}

}  // namespace
}  // namespace norvi
