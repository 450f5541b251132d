#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The detail screen of a deal, goods or points goods. The fields are what openers set before showing it.
class GoodsDetailController : public ViewController {
public:
    std::string className() const override { return "GoodsDetailController"; }

    const std::optional<std::string>& goodId() const { return goodId_; }
    void setGoodId(std::optional<std::string> v) { goodId_ = std::move(v); }
    std::int32_t type() const { return type_; }
    void setType(std::int32_t v) { type_ = v; }

private:
    std::optional<std::string> goodId_;
    std::int32_t type_ = 0;
};

}  // namespace norvi
