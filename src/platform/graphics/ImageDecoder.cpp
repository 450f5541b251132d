#include "platform/graphics/ImageDecoder.h"

#include <cstring>

#include "platform/graphics/GifDecoder.h"
#include "platform/graphics/JpegDecoder.h"
#include "platform/graphics/PngDecoder.h"

namespace norvi {

ImageDecoder::Format ImageDecoder::sniff(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return Format::Png;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
    if (size >= 6 && std::memcmp(data, "GIF8", 4) == 0 && (data[4] == '7' || data[4] == '9') && data[5] == 'a')
        return Format::Gif;
    return Format::Unknown;
}

bool ImageDecoder::probe(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    switch (sniff(data, size)) {
        case Format::Png:
            return PngDecoder::probe(data, size, width, height);
        case Format::Jpeg:
            return JpegDecoder::probe(data, size, width, height);
        case Format::Gif:
            return GifDecoder::probe(data, size, width, height);
        case Format::Unknown:
            break;
    }
    return false;
}

bool ImageDecoder::decode(const std::uint8_t* data, std::size_t size, long long maxPixels, DecodedPicture& out) {
    return decodeAtLeast(data, size, maxPixels, 0, 0, out);
}

bool ImageDecoder::decodeAtLeast(const std::uint8_t* data, std::size_t size, long long maxPixels, int minWidth,
                                 int minHeight, DecodedPicture& out) {
    bool ok = false;
    switch (sniff(data, size)) {
        case Format::Png:
            ok = PngDecoder::decode(data, size, maxPixels, out);
            break;
        case Format::Jpeg:
            ok = JpegDecoder::decode(data, size, maxPixels, out, minWidth, minHeight);
            break;
        case Format::Gif:
            ok = GifDecoder::decode(data, size, maxPixels, out);
            break;
        case Format::Unknown:
            break;
    }
    if (!ok) out = DecodedPicture{};
    return ok;
}

}  // namespace norvi
