/*
 * Reads the region tree from RegionStore and refreshes the stored copy when it is not fresh.
 */
#include "orders/StoredRegions.h"

#include "orders/RegionStore.h"

namespace norvi {

std::vector<RegionSource::Entry> StoredRegions::children(std::int32_t parentId) {
    std::vector<Entry> entries;
    // Id and name pairs under one parent, in the store's order.
    for (const Region& r : RegionStore::getRegionList(parentId)) entries.push_back(Entry{r.region_id(), r.name()});
    return entries;
}

void StoredRegions::prepare(const std::shared_ptr<View>& cover, const std::function<void(bool refreshed)>& ready) {
    if (RegionStore::isFresh()) {
        if (ready) ready(false);
        return;
    }
    // Created once and kept, so a later prepare reuses the same store.
    if (!store_) store_ = RegionStore::create();
    // ready(true) comes after the download; the fresh path above gives ready(false) at once.
    store_->download(cover, [ready] {
        if (ready) ready(true);
    });
}

}  // namespace norvi
