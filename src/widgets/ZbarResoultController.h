#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

class TextView;

// Shows a scanned code as plain text, titled "扫描结果".
class ZbarResoultController : public ViewController {
public:
    std::string className() const override { return "ZbarResoultController"; }

    const std::string& resoultStr() const { return resoultStr_; }
    void setResoultStr(const std::string& v) { resoultStr_ = v; }
    std::shared_ptr<TextView> resoultText() const { return resoultText_.lock(); }

    // The view of the interface file "ZbarResoultController": one multi-line text view.
    void loadView() override;
    void viewDidLoad() override;

private:
    std::string resoultStr_;
    std::weak_ptr<TextView> resoultText_;
};

}  // namespace norvi
