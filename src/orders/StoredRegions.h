#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "orders/RegionSource.h"

namespace norvi {

class RegionStore;

// The region tree as the address editor reads it in the app: the copy stored in norvi.db, downloaded and
// imported again (RegionStore) when it is missing or older than the server's.
class StoredRegions final : public RegionSource {
public:
    std::vector<Entry> children(std::int32_t parentId) override;
    void prepare(const std::shared_ptr<View>& cover, const std::function<void(bool refreshed)>& ready) override;

private:
    std::shared_ptr<RegionStore> store_;
};

}  // namespace norvi
