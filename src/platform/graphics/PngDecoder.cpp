#include "platform/graphics/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace norvi {
namespace {

// The bytes libpng reads from; a read past the end is an error (libpng then stops through longjmp).
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

void pngReadFromSource(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > src->size - src->pos) png_error(png, "truncated");
    std::memcpy(out, src->data + src->pos, length);
    src->pos += length;
}

// Warnings (an unknown chunk, a bad CRC in an ancillary chunk) are not worth a console line.
void pngIgnoreWarning(png_structp, png_const_charp) {}

// Owns libpng's two structures for one decode.
struct PngSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngSource source{};
    ~PngSession() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }

    bool open(const std::uint8_t* data, std::size_t size) {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, pngIgnoreWarning);
        if (!png) return false;
        info = png_create_info_struct(png);
        if (!info) return false;
        source = PngSource{data, size, 0};
        png_set_read_fn(png, &source, pngReadFromSource);
        return true;
    }
};

// Reads the header into the session; all libpng calls that can fail are inside this one setjmp frame,
// which holds no object with a destructor.
bool pngReadHeader(PngSession& s, png_uint_32& w, png_uint_32& h) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_read_info(s.png, s.info);
    w = png_get_image_width(s.png, s.info);
    h = png_get_image_height(s.png, s.info);
    return true;
}

// Sets up RGBA 8-bit output (the way the pictures were always read: no gamma correction, 16-bit samples
// cut to their high byte) and reads the rows into out, which the caller sized.
bool pngReadRows(PngSession& s, png_uint_32 h, std::uint8_t* out, std::size_t stride) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_expand(s.png);
    png_set_strip_16(s.png);
    png_set_gray_to_rgb(s.png);
    png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    if (png_get_rowbytes(s.png, s.info) != stride) return false;
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < h; ++y) png_read_row(s.png, out + y * stride, nullptr);
    return true;
}

}  // namespace

bool PngDecoder::probe(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    PngSession s;
    png_uint_32 w = 0, h = 0;
    if (!s.open(data, size) || !pngReadHeader(s, w, h)) return false;
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool PngDecoder::decode(const std::uint8_t* data, std::size_t size, long long maxPixels, DecodedPicture& out) {
    PngSession s;
    png_uint_32 w = 0, h = 0;
    if (!s.open(data, size) || !pngReadHeader(s, w, h)) return false;
    if (w == 0 || h == 0 || static_cast<long long>(w) * h > maxPixels) return false;
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    out.rgba.assign(stride * h, 0);
    if (!pngReadRows(s, h, out.rgba.data(), stride)) return false;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return true;
}

}  // namespace norvi
