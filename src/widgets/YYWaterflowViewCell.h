#pragma once

#include <string>

#include "platform/ui/View.h"

namespace norvi {

// The base of the cells of a waterfall grid: a plain view with the identifier its pool is keyed by.
class YYWaterflowViewCell : public View {
public:
    YYWaterflowViewCell();
    explicit YYWaterflowViewCell(const Rect& frame);
    std::string className() const override { return "YYWaterflowViewCell"; }

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(const std::string& identifier) { identifier_ = identifier; }

private:
    std::string identifier_;
};

}  // namespace norvi
