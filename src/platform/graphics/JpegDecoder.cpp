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

bool jpegReadRows(JpegSession& s, std::uint8_t* out, std::size_t stride) {
    if (setjmp(s.trap.jump)) return false;
    s.cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&s.cinfo);
    if (s.cinfo.output_components != 4 || s.cinfo.output_width * 4 != stride ||
        s.cinfo.output_height != s.cinfo.image_height)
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

bool JpegDecoder::decode(const std::uint8_t* data, std::size_t size, long long maxPixels, DecodedPicture& out) {
    JpegSession s;
    if (!jpegReadHeader(s, data, size)) return false;
    const long long w = s.cinfo.image_width, h = s.cinfo.image_height;
    if (w == 0 || h == 0 || w * h > maxPixels) return false;
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    out.rgba.assign(stride * static_cast<std::size_t>(h), 0);
    if (!jpegReadRows(s, out.rgba.data(), stride)) return false;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return true;
}

}  // namespace norvi
