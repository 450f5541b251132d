#pragma once

namespace norvi {

// Told when the goods detail's rating row is tapped: the owner opens the goods' comments.
class GoodsDetailCell3Delegate {
public:
    virtual ~GoodsDetailCell3Delegate() = default;
    virtual void goCommentListAction() = 0;
};

}  // namespace norvi
