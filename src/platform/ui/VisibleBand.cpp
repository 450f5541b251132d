/*
 * Finds the index paths a band shows by walking every section and every item in order and asking
 * the caller for each frame. The result keeps section order, then item order.
 */
#include "platform/ui/VisibleBand.h"

namespace norvi {

std::vector<IndexPath> VisibleBand::indexPaths(const Rect& band, int sections, const std::function<int(int)>& countIn,
                                               const std::function<Rect(const IndexPath&)>& frameOf,
                                               bool flatItemsShow) {
    std::vector<IndexPath> out;
    for (int s = 0; s < sections; ++s) {
        // Asked once a section: a count can be a call into the data source.
        const int count = countIn(s);
        for (int i = 0; i < count; ++i) {
            const Rect item = frameOf(IndexPath(s, i));
            // The test is half-open: a flat item at y == minY counts, but one at y == maxY does
            // not. An empty band admits no flat item at all.
            const bool flat = flatItemsShow && item.height() == 0 && item.y() >= band.minY() &&
                              item.y() < band.maxY() && !band.isEmpty();
            if (flat || item.intersects(band)) out.emplace_back(s, i);
        }
    }
    return out;
}

}  // namespace norvi
