#pragma once

#include <cstdint>

#include "platform/ui/MapView.h"

namespace norvi {

// A pin of the nearby map: a point with a title, and the position of its item in the map's item list.
class TuanPointAnnotation : public MapAnnotation {
public:
    TuanPointAnnotation(Coordinate c, std::string title, std::int32_t index)
        : MapAnnotation(c, std::move(title)), index_(index) {}
    std::int32_t index() const { return index_; }
    void setIndex(std::int32_t v) { index_ = v; }

private:
    std::int32_t index_ = 0;
};

}  // namespace norvi
