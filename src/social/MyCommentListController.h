#pragma once

#include "platform/ui/ViewController.h"

namespace norvi {

// The signed-in user's comments; it loads itself.
class MyCommentListController : public ViewController {
public:
    std::string className() const override { return "MyCommentListController"; }
};

}  // namespace norvi
