#include "platform/graphics/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <vector>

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

// Feeds the decoder from an open file, a large buffer at a time: the Huffman decoder takes its fast road only
// while a few kilobytes stand ready, and libjpeg's own file reader holds just 4 KB.
struct JpegFileSource {
    jpeg_source_mgr base{};
    std::FILE* file = nullptr;
    std::vector<JOCTET> buffer;
};

boolean jpegFileFill(j_decompress_ptr cinfo) {
    auto* source = reinterpret_cast<JpegFileSource*>(cinfo->src);
    std::size_t got = std::fread(source->buffer.data(), 1, source->buffer.size(), source->file);
    if (got == 0) {
        // A file that ends early ends as libjpeg's own readers end it: an end marker, the rest left grey.
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->base.next_input_byte = source->buffer.data();
    source->base.bytes_in_buffer = got;
    return TRUE;
}

void jpegFileSkip(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr& base = *cinfo->src;
    if (count <= 0) return;
    while (static_cast<std::size_t>(count) > base.bytes_in_buffer) {
        count -= static_cast<long>(base.bytes_in_buffer);
        jpegFileFill(cinfo);
    }
    base.next_input_byte += count;
    base.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void jpegFileNothing(j_decompress_ptr) {}

// Owns the decompressor for one decode.
struct JpegSession {
    jpeg_decompress_struct cinfo{};
    JpegErrorTrap trap{};
    jpeg_progress_mgr progress{};
    JpegFileSource fileSource;
    bool created = false;
    explicit JpegSession(std::FILE* file = nullptr) {
        if (!file) return;
        fileSource.file = file;
        fileSource.buffer.resize(64 * 1024);
        fileSource.base.init_source = jpegFileNothing;
        fileSource.base.fill_input_buffer = jpegFileFill;
        fileSource.base.skip_input_data = jpegFileSkip;
        fileSource.base.resync_to_restart = jpeg_resync_to_restart;
        fileSource.base.term_source = jpegFileNothing;
    }
    ~JpegSession() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

// All libjpeg calls that can fail run inside these setjmp frames, which hold no object with a destructor. The
// bytes come from the session's file when it has one (read as the decoder goes), else from memory.
bool jpegReadHeader(JpegSession& s, const std::uint8_t* data, std::size_t size) {
    s.cinfo.err = jpeg_std_error(&s.trap.base);
    s.trap.base.error_exit = jpegFail;
    s.trap.base.emit_message = jpegQuietMessage;
    if (setjmp(s.trap.jump)) return false;
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    s.progress.progress_monitor = jpegLimitScans;
    s.cinfo.progress = &s.progress;
    if (s.fileSource.file)
        s.cinfo.src = &s.fileSource.base;
    else
        jpeg_mem_src(&s.cinfo, data, static_cast<unsigned long>(size));
    return jpeg_read_header(&s.cinfo, TRUE) == JPEG_HEADER_OK;
}

// The output size for a scale of eighths/8, computed as libjpeg does.
std::size_t jpegScaledSide(JDIMENSION side, unsigned eighths) {
    return (static_cast<std::size_t>(side) * eighths + 7) / 8;
}

// The smallest of libjpeg's reductions while decoding (1/8, 2/8, ... 7/8) that keeps the output at least
// minWidth x minHeight; 8 (no reduction) when none does. Each step down skips inverse-DCT work and memory.
unsigned jpegScaleEighths(JDIMENSION width, JDIMENSION height, int minWidth, int minHeight) {
    if (minWidth <= 0 || minHeight <= 0) return 8;
    for (unsigned eighths = 1; eighths < 8; ++eighths) {
        if (jpegScaledSide(width, eighths) >= static_cast<std::size_t>(minWidth) &&
            jpegScaledSide(height, eighths) >= static_cast<std::size_t>(minHeight))
            return eighths;
    }
    return 8;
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

bool jpegProbe(JpegSession& s, int& width, int& height) {
    if (s.cinfo.image_width == 0 || s.cinfo.image_height == 0) return false;
    width = static_cast<int>(s.cinfo.image_width);
    height = static_cast<int>(s.cinfo.image_height);
    return true;
}

bool jpegDecode(JpegSession& s, long long maxPixels, DecodedPicture& out, int minWidth, int minHeight) {
    const long long fullW = s.cinfo.image_width, fullH = s.cinfo.image_height;
    if (fullW == 0 || fullH == 0 || fullW * fullH > maxPixels) return false;
    // Scaling inside the inverse DCT skips most of the decoder's work, not only the memory.
    const unsigned eighths = jpegScaleEighths(s.cinfo.image_width, s.cinfo.image_height, minWidth, minHeight);
    s.cinfo.scale_num = eighths;
    s.cinfo.scale_denom = 8;
    const std::size_t w = jpegScaledSide(s.cinfo.image_width, eighths);
    const std::size_t h = jpegScaledSide(s.cinfo.image_height, eighths);
    const std::size_t stride = w * 4;
    out.rgba.assign(stride * h, 0);
    if (!jpegReadRows(s, out.rgba.data(), stride, h)) return false;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.fullWidth = static_cast<int>(fullW);
    out.fullHeight = static_cast<int>(fullH);
    return true;
}

}  // namespace

bool JpegDecoder::probe(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    JpegSession s;
    return jpegReadHeader(s, data, size) && jpegProbe(s, width, height);
}

bool JpegDecoder::probeFile(std::FILE* file, int& width, int& height) {
    JpegSession s(file);
    return jpegReadHeader(s, nullptr, 0) && jpegProbe(s, width, height);
}

bool JpegDecoder::decode(const std::uint8_t* data, std::size_t size, long long maxPixels, DecodedPicture& out,
                         int minWidth, int minHeight) {
    JpegSession s;
    return jpegReadHeader(s, data, size) && jpegDecode(s, maxPixels, out, minWidth, minHeight);
}

bool JpegDecoder::decodeFile(std::FILE* file, long long maxPixels, DecodedPicture& out, int minWidth, int minHeight) {
    JpegSession s(file);
    return jpegReadHeader(s, nullptr, 0) && jpegDecode(s, maxPixels, out, minWidth, minHeight);
}

}  // namespace norvi
