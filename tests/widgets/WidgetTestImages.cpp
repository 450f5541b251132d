/*
 * Writes solid-colour PNGs into the resources folder for widget tests. Each write also deletes a
 * double-size file of the same base name, so the new single-size picture is the one found.
 */
#include "WidgetTestImages.h"

#include <cstdio>
#include <vector>

#include "platform/foundation/Paths.h"
#include "platform/graphics/Image.h"

namespace norvi {

void writeResourceImage(const std::string& name, int w, int h, const Color& color) {
    // Four RGBA bytes per pixel; w is widened before the multiply so the size is computed in
    // size_t.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = color.red8();
        px[i + 1] = color.green8();
        px[i + 2] = color.blue8();
        px[i + 3] = color.alpha8();
    }
    std::string file = name.find('.') == std::string::npos ? name + ".png" : name;
    Image::withPixels(w, h, std::move(px))->writePng(Paths::resource(file));
    // The shipped double-size picture of the same name would be found first.
    std::string base = file.substr(0, file.rfind('.'));
    std::remove(Paths::resource(base + "@2x" + file.substr(file.rfind('.'))).c_str());
}

void writeResourceImages(std::initializer_list<const char*> names, int w, int h) {
    // Every picture takes the default black.
    for (auto* n : names) writeResourceImage(n, w, h);
}

}  // namespace norvi
