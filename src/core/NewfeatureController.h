#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Advs.h"
#include "core/StartHandOver.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Control;
class GlobalVariables;
class PageControl;
class ScrollView;
class Timer;

// The paged start pages: one cached start picture per page, page dots and a "立即体验" button on the last
// page. A five-second countdown (its first tick at once, so 4 s) hands over to the tab shell unless the
// user scrolls; a tap on a picture hands over with that page's link record.
class NewfeatureController : public ViewController, public ScrollViewDelegate {
public:
    std::string className() const override { return "NewfeatureController"; }

    void loadView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void addScrollView();
    void addScrollImages();
    void addPageControl();
    // The countdown's tick.
    void timMethod();
    // A page's tap; the sender's tag is the page index.
    void myDidSelectAdvAtIndex(Control& sender);
    // The "立即体验" button and the end of the countdown.
    void startMyApp();
    // Flips the sender's selected state.
    void share(Control& sender);

    void scrollViewDidScroll(ScrollView& scrollView) override;

    const std::shared_ptr<PageControl>& page() const { return page_; }
    const std::shared_ptr<ScrollView>& scroll() const { return scroll_; }
    GlobalVariables* norviApp() const { return norviApp_; }
    std::int32_t timeSum() const { return timeSum_; }
    const std::shared_ptr<Timer>& time() const { return time_; }
    const std::vector<Advs>& advsList() const { return advsList_; }
    const StartHandOver& handOver() const { return handOver_; }

private:
    std::int32_t pageCount() const;
    void stopTimer();

    std::shared_ptr<PageControl> page_;
    std::shared_ptr<ScrollView> scroll_;
    GlobalVariables* norviApp_ = nullptr;
    std::int32_t timeSum_ = 5;
    std::shared_ptr<Timer> time_;
    std::vector<Advs> advsList_;
    StartHandOver handOver_;
};

}  // namespace norvi
