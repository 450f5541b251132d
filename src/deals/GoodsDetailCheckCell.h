#pragma once

#include <memory>
#include <string>

#include "deals/GoodsDetailLinkRow.h"

namespace norvi {

class GoodsDetailCheckCellDelegate;

// The goods detail's link to the full description: "查看图文详情" with the arrow; a tap tells the delegate.
class GoodsDetailCheckCell : public GoodsDetailLinkRow {
public:
    explicit GoodsDetailCheckCell(Style style = Style::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "GoodsDetailCheckCell"; }

    void goMoreMessage();

    std::shared_ptr<GoodsDetailCheckCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<GoodsDetailCheckCellDelegate> d) { delegate_ = std::move(d); }

private:
    std::weak_ptr<GoodsDetailCheckCellDelegate> delegate_;
};

}  // namespace norvi
