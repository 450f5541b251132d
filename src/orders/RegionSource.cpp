#include "orders/RegionSource.h"

namespace norvi {

namespace {

class EmptyRegionTree final : public RegionSource {
public:
    std::vector<Entry> children(std::int32_t) override { return {}; }
};

std::shared_ptr<RegionSource>& sharedSlot() {
    static std::shared_ptr<RegionSource> source;
    return source;
}

}  // namespace

std::shared_ptr<RegionSource> RegionSource::shared() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_shared<EmptyRegionTree>();
    return slot;
}

void RegionSource::setShared(std::shared_ptr<RegionSource> source) { sharedSlot() = std::move(source); }

}  // namespace norvi
