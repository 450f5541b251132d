#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Advs.h"
#include "core/StartHandOver.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class GlobalVariables;

// The single start page: the one cached start picture on a full-screen button. After it has appeared it
// waits 4 s, then hands over to the tab shell; a tap hands over at once with the first link record's
// target.
class AdController : public ViewController {
public:
    AdController();
    std::string className() const override { return "AdController"; }

    // The interface file's view: one full-screen button.
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // The picture's tap.
    void startMyApp();

    std::shared_ptr<Button> imaBtn() const { return imaBtn_.lock(); }
    void setImaBtn(const std::shared_ptr<Button>& b) { imaBtn_ = b; }
    GlobalVariables* norviApp() const { return norviApp_; }
    const std::vector<Advs>& advsList() const { return advsList_; }
    const StartHandOver& handOver() const { return handOver_; }

    static constexpr double kWait = 4.0;

private:
    GlobalVariables* norviApp_ = nullptr;
    std::vector<Advs> advsList_;
    std::weak_ptr<Button> imaBtn_;
    StartHandOver handOver_;
};

}  // namespace norvi
