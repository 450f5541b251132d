#include "core/PhotoFile.h"

#include <cstdio>
#include <fstream>

#include "platform/foundation/Paths.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

namespace norvi {

std::vector<std::uint8_t> PhotoFile::lowestQualityJpeg(const Image& photo) {
    const Size size = photo.size();
    if (size.width <= 0 || size.height <= 0) return {};
    // An opaque photo at scale 1 draws onto the canvas as itself, pixel for pixel: its own pixels are encoded,
    // without the draw (a photo the library fitted to the screen comes so).
    if (photo.scale() == 1.0 && photo.pixelWidth() == size.width && photo.pixelHeight() == size.height &&
        photo.isOpaque())
        return photo.jpegData(kLowestJpegQuality);
    GraphicsContext context(size, 1.0);
    context.drawImage(photo, Rect(0, 0, size.width, size.height));
    auto drawn = context.snapshot();
    return drawn ? drawn->jpegData(kLowestJpegQuality) : std::vector<std::uint8_t>{};
}

bool PhotoFile::write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = Paths::document(name);
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            out.close();
            std::remove(part.c_str());
            return false;
        }
    }
    if (std::rename(part.c_str(), path.c_str()) == 0) return true;
    std::remove(part.c_str());
    return false;
}

}  // namespace norvi
