#pragma once

#include "social/MemberThumbsScreen.h"

namespace norvi {

// The shares a member liked, as a waterfall (act "favlist"): "我的喜欢" for the signed-in member's own, else
// "喜欢". A reply without a list says "服务器访问失败"; no reply says nothing.
class MyLoveController : public MemberThumbsScreen {
public:
    MyLoveController();
    std::string className() const override { return "MyLoveController"; }
};

}  // namespace norvi
