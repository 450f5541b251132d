#pragma once

#include "platform/ui/ViewController.h"

namespace norvi {

// The notice list.
class NewsListController : public ViewController {
public:
    std::string className() const override { return "NewsListController"; }
};

}  // namespace norvi
