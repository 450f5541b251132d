#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace norvi {

class Image;

// The picture files that uploads send from the documents folder ("image_head.jpg", "image_%d.jpg", ...).
// Each holds exactly the bytes that go out as image/jpeg, so a part's name, its declared type and its content
// speak of the same data.
class PhotoFile {
public:
    // The encoder's lowest quality: the smallest file the photo's size allows.
    static constexpr int kLowestJpegQuality = 1;

    // The photo drawn at its own size at scale 1 and encoded as a JPEG at the lowest quality; empty when the
    // photo has no pixels.
    static std::vector<std::uint8_t> lowestQualityJpeg(const Image& photo);
    // Writes the bytes to the named file of the documents folder: whole, then moved into place, so a reader
    // never finds half a file and a failed write leaves the previous file as it was. False when it failed.
    static bool write(const std::string& name, const std::vector<std::uint8_t>& bytes);
};

}  // namespace norvi
