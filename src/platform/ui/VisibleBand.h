#pragma once

#include <functional>
#include <vector>

#include "platform/graphics/Rect.h"
#include "platform/ui/IndexPath.h"

namespace norvi {

// Which index paths of a list the shown band (its bounds) shows, from each item's frame.
class VisibleBand {
public:
    // Flat items (height 0, as rows that size themselves once filled start) count when `flatItemsShow`
    // and they lie inside the band; the others count when they meet the band.
    static std::vector<IndexPath> indexPaths(const Rect& band, int sections, const std::function<int(int)>& countIn,
                                             const std::function<Rect(const IndexPath&)>& frameOf, bool flatItemsShow);
};

}  // namespace norvi
