#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "orders/RegionSource.h"

namespace norvi {

// A region tree held in memory for the editor's tests: parent id -> children in order. prepare() answers
// at once; `refreshOnPrepare` makes it report a tree fetched anew.
class RegionTree : public RegionSource {
public:
    explicit RegionTree(std::map<std::int32_t, std::vector<Entry>> children) : children_(std::move(children)) {}

    std::vector<Entry> children(std::int32_t parentId) override {
        ++lookups;
        const auto it = children_.find(parentId);
        return it == children_.end() ? std::vector<Entry>{} : it->second;
    }
    void prepare(const std::shared_ptr<View>&, const std::function<void(bool)>& ready) override {
        ready(refreshOnPrepare);
    }

    void replace(std::map<std::int32_t, std::vector<Entry>> children) { children_ = std::move(children); }

    bool refreshOnPrepare = false;
    int lookups = 0;

private:
    std::map<std::int32_t, std::vector<Entry>> children_;
};

}  // namespace norvi
