#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Advs.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class AdvViewDelegate;
class Button;
class Control;
class PageControl;
class ScrollView;
class Timer;

// The paging advert banner over the share feed: one page per advert (its picture filling the page), page dots
// and a close button. It turns to the next page every 5 seconds, from the last back to the first, and pauses
// while a finger drags it. Taps on a page and on the close button go to the delegate. Its timer ends with it.
class AdvController : public ViewController, public ScrollViewDelegate {
public:
    static constexpr double kInterval = 5.0;

    AdvController();
    ~AdvController() override;
    std::string className() const override { return "AdvController"; }

    const std::vector<Advs>& advsList() const { return advsList_; }
    void setAdvsList(std::vector<Advs> list) { advsList_ = std::move(list); }
    double pageControlY() const { return pageControlY_; }
    void setPageControlY(double y) { pageControlY_ = y; }
    std::shared_ptr<AdvViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AdvViewDelegate> d) { delegate_ = std::move(d); }

    const std::shared_ptr<PageControl>& pageControl() const { return pageControl_; }
    const std::shared_ptr<ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<Button>& close_btn() const { return close_btn_; }
    // The running advance timer, if any.
    const std::shared_ptr<Timer>& timer() const { return timer_; }

    void loadView() override;
    void viewDidLoad() override;

    // (Re)builds the pages from advsList.
    void showAdvs();
    void addNSTimer();
    void removeNSTimer();
    void nextPage();
    void scrollToIndex(int index);
    void changeValue(Control& pageControl);
    void myDidSelectAdvAtIndex(Control& page);
    void closeAdv(Control& button);
    void AllowsCloseAdvs(bool allows);
    bool shouldAutorotateToInterfaceOrientation(bool portrait) const { return portrait; }

    void scrollViewWillBeginDragging(ScrollView&) override;
    void scrollViewDidEndDragging(ScrollView&, bool willDecelerate) override;
    void scrollViewDidScroll(ScrollView&) override;

private:
    std::vector<Advs> advsList_;
    double pageControlY_ = 0;
    std::weak_ptr<AdvViewDelegate> delegate_;
    std::shared_ptr<PageControl> pageControl_;
    std::shared_ptr<ScrollView> scrollView_;
    std::shared_ptr<Button> close_btn_;
    std::shared_ptr<Timer> timer_;
};

}  // namespace norvi
