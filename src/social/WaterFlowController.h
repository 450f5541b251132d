#pragma once

#include "social/MemberThumbsScreen.h"

namespace norvi {

// A member's photo album as a waterfall of shares (act "photolist"): "我的相册" for the signed-in member's
// own, else "相册". No reply says "服务器访问失败"; a reply without a list says nothing.
class WaterFlowController : public MemberThumbsScreen {
public:
    WaterFlowController();
    std::string className() const override { return "WaterFlowController"; }
};

}  // namespace norvi
