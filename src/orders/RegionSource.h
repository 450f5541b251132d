#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace norvi {

class View;

// What the address editor needs of the region tree: the children of a region, in the tree's order (the
// top level is the children of 0), and a way to make sure the tree is there before the picker opens.
class RegionSource {
public:
    struct Entry {
        std::int32_t id = 0;
        std::string name;
    };

    virtual ~RegionSource() = default;

    // The children of the region; none for an unknown id or a tree that is not there.
    virtual std::vector<Entry> children(std::int32_t parentId) = 0;
    // Runs `ready` when the tree can be read: at once when it is already fresh (refreshed false), or after
    // it was fetched again under an overlay over `cover` (refreshed true; the editor then reads its columns
    // anew). A source that cannot fetch the tree never runs it.
    virtual void prepare(const std::shared_ptr<View>& /*cover*/, const std::function<void(bool refreshed)>& ready) {
        ready(false);
    }

    // The source editors use when none is given to them: the tree stored in norvi.db, fetched from the
    // server when it is missing or older than the server's (StoredRegions), until another is set.
    static std::shared_ptr<RegionSource> shared();
    static void setShared(std::shared_ptr<RegionSource> source);
    static void resetSharedForTesting() { setShared(nullptr); }
};

}  // namespace norvi
