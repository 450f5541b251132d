/*
 * Decodes the first image of a GIF held in memory, through giflib, into a screen-sized RGBA
 * buffer. probe() reads the size from the header. decode() rejects streams above maxPixels before
 * allocating, then opens giflib with a reader over the caller's bytes and lets gifDrawFirstImage
 * walk the records up to the first image. GifSession closes the giflib handle on every return
 * path.
 */
#include "platform/graphics/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace norvi {
namespace {

// Read position over the caller's bytes; those bytes must stay alive while the giflib handle reads
// them.
struct GifSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

int gifReadFromSource(GifFileType* gif, GifByteType* out, int length) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    if (length <= 0) return 0;
    // Copies at most what is left, so a truncated stream gives short reads instead of reads past
    // size.
    const std::size_t n = std::min(static_cast<std::size_t>(length), src->size - src->pos);
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
    return static_cast<int>(n);
}

struct GifSession {
    GifFileType* gif = nullptr;
    GifSource source{};
    ~GifSession() {
        int error = 0;
        if (gif) DGifCloseFile(gif, &error);
    }
};

// Draws the first image of the stream onto out (screen-sized, cleared). Pixels of the transparent index
// stay clear; an index past the colour table draws nothing.
bool gifDrawFirstImage(GifFileType* gif, DecodedPicture& out) {
    // The transparent index comes from a graphics control extension seen before the image; -1
    // means there is none.
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) != GIF_OK) return false;
        // A stream that ends before any image decodes to nothing.
        if (type == TERMINATE_RECORD_TYPE) return false;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
            // In the graphics control block, byte 0 is the length, bit 0 of byte 1 is the
            // transparency flag and byte 4 is the transparent index. They are read only when the
            // block holds at least 4 bytes.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
                transparent = (block[1] & 0x01) ? block[4] : -1;
            // Skips the remaining sub-blocks; giflib sets block to null after the last one.
            while (block) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) return false;
        if (DGifGetImageDesc(gif) != GIF_OK) return false;
        const GifImageDesc& desc = gif->Image;
        // The image must lie wholly inside the logical screen; otherwise decoding fails instead of
        // writing outside out.
        if (desc.Left < 0 || desc.Top < 0 || desc.Width <= 0 || desc.Height <= 0 ||
            desc.Left + desc.Width > out.width || desc.Top + desc.Height > out.height)
            return false;
        const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        const int colours = map ? map->ColorCount : 0;

        std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
        auto drawRow = [&](int y) {
            std::uint8_t* row = &out.rgba[(static_cast<std::size_t>(desc.Top + y) * out.width + desc.Left) * 4];
            for (int x = 0; x < desc.Width; ++x) {
                const int index = line[static_cast<std::size_t>(x)];
                // With no colour table, colours is 0, so every pixel is skipped and map is never
                // read.
                if (index == transparent || index >= colours) continue;
                const GifColorType& c = map->Colors[index];
                std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
                p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue, p[3] = 255;
            }
        };
        if (desc.Interlace) {
            // These are the four GIF interlace passes: rows 0, 8, 16 and so on, then 4, 12, then
            // 2, 6, 10, then the odd rows. Lines arrive in that order, so for a height of 10 they
            // go to rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
            static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = kStart[pass]; y < desc.Height; y += kStep[pass]) {
                    if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK) return false;
                    drawRow(y);
                }
        } else {
            for (int y = 0; y < desc.Height; ++y) {
                if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK) return false;
                drawRow(y);
            }
        }
        // Outside the image, a background colour other than the first entry shows (as it always has).
        const int bg = gif->SBackGroundColor;
        const ColorMapObject* global = gif->SColorMap;
        if (bg > 0 && global && bg < global->ColorCount) {
            const GifColorType& c = global->Colors[bg];
            for (int y = 0; y < out.height; ++y)
                for (int x = 0; x < out.width; ++x) {
                    if (x >= desc.Left && x < desc.Left + desc.Width && y >= desc.Top && y < desc.Top + desc.Height)
                        continue;
                    std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4];
                    p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue, p[3] = 255;
                }
        }
        return true;
    }
}

}  // namespace

bool GifDecoder::probe(const std::uint8_t* data, std::size_t size, int& width, int& height) {
    if (size < 13) return false;
    // Logical screen width and height, little-endian at bytes 6 to 9 after the six-byte signature;
    // 13 bytes covers the signature plus the screen descriptor.
    const int w = data[6] | (data[7] << 8), h = data[8] | (data[9] << 8);
    if (w == 0 || h == 0) return false;
    width = w;
    height = h;
    return true;
}

bool GifDecoder::decode(const std::uint8_t* data, std::size_t size, long long maxPixels, DecodedPicture& out) {
    int w = 0, h = 0;
    // Multiplied as long long, since a 65535 by 65535 screen overflows int.
    if (!probe(data, size, w, h) || static_cast<long long>(w) * h > maxPixels) return false;
    GifSession s;
    s.source = GifSource{data, size, 0};
    int error = 0;
    s.gif = DGifOpen(&s.source, gifReadFromSource, &error);
    if (!s.gif || s.gif->SWidth != w || s.gif->SHeight != h) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return gifDrawFirstImage(s.gif, out);
}

}  // namespace norvi
