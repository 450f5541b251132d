/*
 * Holds the process-wide region source in a function-local static slot. shared() makes a
 * StoredRegions on first use or after setShared(nullptr), so it never answers null.
 */
#include "orders/RegionSource.h"

#include "orders/StoredRegions.h"

namespace norvi {

namespace {

std::shared_ptr<RegionSource>& sharedSlot() {
    static std::shared_ptr<RegionSource> source;
    return source;
}

}  // namespace

std::shared_ptr<RegionSource> RegionSource::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_shared<StoredRegions>();
    return slot;
}

void RegionSource::setShared(std::shared_ptr<RegionSource> source) { sharedSlot() = std::move(source); }

}  // namespace norvi
