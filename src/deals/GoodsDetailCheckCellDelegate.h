#pragma once

namespace norvi {

// Told when the goods detail's "查看图文详情" row is tapped: the owner opens the goods' full description.
class GoodsDetailCheckCellDelegate {
public:
    virtual ~GoodsDetailCheckCellDelegate() = default;
    virtual void goMoreMessageAction() = 0;
};

}  // namespace norvi
