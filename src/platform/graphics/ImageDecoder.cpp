/*
 * Sends picture bytes or picture files to the PNG, JPEG or GIF decoder, chosen by their leading
 * bytes. For bytes in memory, sniff picks the decoder behind probe and decodeAtLeast. For files,
 * the first eight bytes are sniffed and the file rewound. A JPEG then reads from the open file as
 * it decodes, while any other format is read whole and takes the in-memory road. A failed call
 * leaves out empty, and only the JPEG decoder is given minWidth and minHeight.
 */
#include "platform/graphics/ImageDecoder.h"

#include <cstdio>
#include <cstring>

#include "platform/graphics/GifDecoder.h"
#include "platform/graphics/JpegDecoder.h"
#include "platform/graphics/PngDecoder.h"

namespace norvi {

namespace {

// Closes the file on every return path; copying is deleted so the file is closed exactly once.
struct OpenFile {
    std::FILE* file;
    explicit OpenFile(const std::string& path) : file(std::fopen(path.c_str(), "rb")) {}
    ~OpenFile() {
        if (file) std::fclose(file);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
};

// The format the file's leading bytes announce; the file is back at its start after.
ImageDecoder::Format sniffFile(std::FILE* file) {
    // Eight bytes cover the longest signature (PNG); a shorter file gives a smaller got, which
    // sniff checks each signature against.
    std::uint8_t lead[8];
    const std::size_t got = std::fread(lead, 1, sizeof lead, file);
    // The decoders read the header themselves, so they must start from the first byte.
    std::rewind(file);
    return ImageDecoder::sniff(lead, got);
}

bool readWhole(std::FILE* file, std::vector<std::uint8_t>& bytes) {
    std::uint8_t chunk[64 * 1024];
    // Reads 64 KB at a time until fread returns 0.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // ferror tells a read error from end of file: a failed read gives false, while an empty file
    // gives true with no bytes.
    return !std::ferror(file);
}

}  // namespace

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
    // Throws away rows a decoder may have filled before failing.
    if (!ok) out = DecodedPicture{};
    // A decoder that leaves fullWidth at 0, as the PNG decoder does, decoded at full size; for
    // example, a 640 x 480 PNG reports a full size of 640 x 480.
    if (ok && out.fullWidth == 0) {
        out.fullWidth = out.width;
        out.fullHeight = out.height;
    }
    return ok;
}

bool ImageDecoder::probeFile(const std::string& path, int& width, int& height) {
    OpenFile open(path);
    if (!open.file) return false;
    // For a JPEG, only the bytes up to the end of its header are read.
    if (sniffFile(open.file) == Format::Jpeg) return JpegDecoder::probeFile(open.file, width, height);
    std::vector<std::uint8_t> bytes;
    return readWhole(open.file, bytes) && probe(bytes.data(), bytes.size(), width, height);
}

bool ImageDecoder::decodeFileAtLeast(const std::string& path, long long maxPixels, int minWidth, int minHeight,
                                     DecodedPicture& out) {
    OpenFile open(path);
    bool ok = false;
    if (open.file && sniffFile(open.file) == Format::Jpeg) {
        ok = JpegDecoder::decodeFile(open.file, maxPixels, out, minWidth, minHeight);
    } else if (open.file) {
        std::vector<std::uint8_t> bytes;
        ok = readWhole(open.file, bytes) &&
             decodeAtLeast(bytes.data(), bytes.size(), maxPixels, minWidth, minHeight, out);
    }
    // Also clears out when the file does not open.
    if (!ok) out = DecodedPicture{};
    return ok;
}

}  // namespace norvi
