#include <gtest/gtest.h>

#include "core/PhotoFile.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "support/TestPhotos.h"

namespace norvi {
namespace {

// The upload file is the photo drawn at its own size at scale 1: an opaque photo at scale 1, as the photo library
// hands a fitted one, gives the same bytes as drawing it would; one at scale 2 is drawn at its point size.
TEST(PhotoFile, TheLowestQualityJpegIsThePhotoAsDrawnAtItsOwnSize) {
    const auto drawn = [](const Image& photo) {
        GraphicsContext context(photo.size(), 1.0);
        context.drawImage(photo, Rect(0, 0, photo.size().width, photo.size().height));
        return context.snapshot()->jpegData(PhotoFile::kLowestJpegQuality);
    };
    const auto noisy = testphotos::noisyPhoto(1, 64, 48);
    ASSERT_TRUE(noisy && noisy->isOpaque());
    EXPECT_EQ(PhotoFile::lowestQualityJpeg(*noisy), drawn(*noisy));
    const auto atTwo = Image::withPixels(64, 48, noisy->pixels(), 2.0);
    const auto fromTwo = Image::fromData(PhotoFile::lowestQualityJpeg(*atTwo));
    ASSERT_TRUE(fromTwo);
    EXPECT_EQ(fromTwo->pixelWidth(), 32);
    EXPECT_EQ(fromTwo->pixelHeight(), 24);
}

}  // namespace
}  // namespace norvi
