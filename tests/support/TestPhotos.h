#pragma once

#include <memory>

namespace norvi {

class Image;

// Photos for the tests of the pictures the client shrinks before an upload.
namespace testphotos {

// A photo of one colour: tiny as a JPEG at any size.
std::shared_ptr<Image> plainPhoto(int w = 640, int h = 480);
// A photo of noise in square blocks of `grain` pixels, each channel drawn on its own (the same noise for the
// same arguments). At the encoder's lowest quality a 400-point square of grain 2 comes out just above 8000
// bytes, of grain 1 just below.
std::shared_ptr<Image> noisyPhoto(int grain, int w = 600, int h = 800);

}  // namespace testphotos

}  // namespace norvi
