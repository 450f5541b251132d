#include "platform/graphics/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace norvi {
namespace {

// A progressive file can ask for thousands of scans over the same pixels; real pictures use about ten.
constexpr int kJpegMaxScans = 256;

struct JpegErrorTrap {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErrorTrap*>(cinfo->err)->jump, 1); }

// Corrupt-data warnings are tolerated (the decoder fills what is missing); they print nothing.
void jpegQuietMessage(j_common_ptr, int) {}

void jpegLimitScans(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->progressive_mode && d->input_scan_number > kJpegMaxScans) jpegFail(cinfo);
}

// Owns the decompressor for one decode.
struct JpegSession {
    jpeg_decompress_struct cinfo{};
    JpegErrorTrap trap{};
    jpeg_progress_mgr progress{};
    bool created = false;
    ~JpegSession() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

// All libjpeg calls that can fail run inside these setjmp frames, which hold no object with a destructor.
bool jpegReadHeader(JpegSession& s, const std::uint8_t* data, std::size_t size) {
    s.cinfo.err = jpeg_std_error(&s.trap.base);
    s.trap.base.error_exit = jpegFail;
    s.trap.base.emit_message = jpegQuietMessage;
    if (setjmp(s.trap.jump)) return false;
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    s.progress.progress_monitor = jpegLimitScans;
    s.cinfo.progress = &s.progress;
    jpeg_mem_src(&s.cinfo, data, static_cast<unsigned long>(size));
    return jpeg_read_header(&s.cinfo, TRUE) == JPEG_HEADER_OK;
}

// The output size for a scale of 1/denom, computed as libjpeg does.
std::size_t jpegScaledSide(JDIMENSION side, unsigned denom) { return (side + denom - 1) / denom; }

// The largest of libjpeg's fast reductions that keeps the output at least minWidth x minHeight.
unsigned jpegScaleDenom(JDIMENSION width, JDIMENSION height, int minWidth, int minHeight) {
    if (minWidth <= 0 || minHeight <= 0) return 1;
    for (unsigned denom : {8u, 4u, 2u}) {
        if (jpegScaledSide(width, denom) >= static_cast<std::size_t>(minWidth) &&
            jpegScaledSide(height, denom) >= static_cast<std::size_t>(minHeight))
            return denom;
    }
    return 1;
}

bool jpegReadRows(JpegSession& s, std::uint8_t* out, std::size_t stride, std::size_t rows) {
    if (setjmp(s.trap.jump)) return false;
    s.cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&s.cinfo);
    if (s.cinfo.output_components != 4 || s.cinfo.output_width * 4 != stride || s.cinfo.output_height != rows)
        return false;
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        JSAMPROW row = out + static_cast<std::size_t>(s.cinfo.output_scanline) * stride;
        if (jpeg_read_scanlines(&s.cinfo, &row, 1) != 1) return false;
    }
    jpeg_finish_decompress(&s.cinfo);
    return true;
}

}  // namespace

bool JpegDecoder::probe(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    JpegSession s;
    if (!jpegReadHeader(s, data, size)) return false;
    if (s.cinfo.image_width == 0 || s.cinfo.image_height == 0) return false;
    width = static_cast<int>(s.cinfo.image_width);
    height = static_cast<int>(s.cinfo.image_height);
    return true;
}

bool JpegDecoder::decode(const std::uint8_t* data, std::size_t size, long long maxPixels, DecodedPicture& out,
                         int minWidth, int minHeight) {
    JpegSession s;
    if (!jpegReadHeader(s, data, size)) return false;
    const long long fullW = s.cinfo.image_width, fullH = s.cinfo.image_height;
    if (fullW == 0 || fullH == 0 || fullW * fullH > maxPixels) return false;
    // Scaling inside the inverse DCT skips most of the decoder's work, not only the memory.
    const unsigned denom = jpegScaleDenom(s.cinfo.image_width, s.cinfo.image_height, minWidth, minHeight);
    s.cinfo.scale_num = 1;
    s.cinfo.scale_denom = denom;
    const std::size_t w = jpegScaledSide(s.cinfo.image_width, denom), h = jpegScaledSide(s.cinfo.image_height, denom);
    const std::size_t stride = w * 4;
    out.rgba.assign(stride * h, 0);
    if (!jpegReadRows(s, out.rgba.data(), stride, h)) return false;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return true;
}

}  // namespace norvi
