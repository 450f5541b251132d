#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace norvi {

// Pixels decoded from a picture file: RGBA, 8 bits each, not premultiplied, rows top to bottom.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // The picture's own size, as its header gives it: larger than width x height when scaled while decoding.
    int fullWidth = 0;
    int fullHeight = 0;
};

// Reads PNG, JPEG and GIF files from untrusted sources (server pictures, the disk cache) with libraries
// that are hardened against hostile input: libpng, libjpeg-turbo and giflib. Every read is bounded by the
// buffer; a malformed file is refused, never read past.
class ImageDecoder {
public:
    enum class Format { Unknown, Png, Jpeg, Gif };

    // The format the leading bytes announce.
    static Format sniff(const std::uint8_t* data, std::size_t size);
    // Reads the header only: the pixel size. False when the bytes are no supported picture.
    static bool probe(const std::uint8_t* data, std::size_t size, int& width, int& height);
    // Decodes the picture (a GIF's first frame on its logical screen). Refused (false) when the header
    // claims more than maxPixels or the data is malformed.
    static bool decode(const std::uint8_t* data, std::size_t size, long long maxPixels, DecodedPicture& out);
    // The same, for a picture to be shown minWidth x minHeight pixels: where the format scales cheaply
    // while decoding (JPEG, by 1/8, 2/8, 3/8 ... 7/8), the result is the smallest such scale that is not
    // smaller than that in either direction; otherwise it is the full picture. maxPixels limits the full size.
    static bool decodeAtLeast(const std::uint8_t* data, std::size_t size, long long maxPixels, int minWidth,
                              int minHeight, DecodedPicture& out);
    // The same for a picture file. A JPEG is read only as far as the header (probeFile) or as the decode goes,
    // never held whole, so a camera photo of tens of megabytes costs no more memory than its pixels; other
    // formats are read whole first. A file that does not open or read: false.
    static bool probeFile(const std::string& path, int& width, int& height);
    static bool decodeFileAtLeast(const std::string& path, long long maxPixels, int minWidth, int minHeight,
                                  DecodedPicture& out);
};

}  // namespace norvi
