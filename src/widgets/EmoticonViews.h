#pragma once

#include <vector>

#include "widgets/MarkupParser.h"

namespace norvi {

class View;

// The emoticon pictures over a rich-text label's boxes: one animated-image view per image that has its box
// (imgBounds), loading the image's address, on the label at that rectangle. The views placed on the same label
// before go first, so a label drawn again, or a reused row, never shows an earlier text's pictures.
class EmoticonViews {
public:
    // Marks the views this helper adds.
    static constexpr int kTag = 0x454d4f;  // "EMO"

    static void place(View& label, const std::vector<MarkupImage>& images);
};

}  // namespace norvi
