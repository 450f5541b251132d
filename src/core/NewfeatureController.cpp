/*
 * Runs the start pages shown before the main application: a full-screen background holding a paged
 * scroll view with one button per cached start picture, a page control and a one-second repeating
 * timer. viewDidLoad reads the shared application state, then builds the scroll view, the picture
 * buttons and the page dots in that order, then starts the countdown. Any scroll stops the timer
 * and moves the page dot. A picture tap, the start button or the end of the countdown each call
 * handOver_.begin. Leaving the screen stops the timer.
 */
#include "core/NewfeatureController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/ImageQuelm.h"
#include "core/Theme.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace norvi {

namespace {
// The accent colour shared by the start button's border and title and by the current page dot.
const Color kStartAccent = Theme::accent();

// The cached picture's file name in the documents folder for page i; for example, 3 gives
// "start_page_3.jpg".
std::string pictureName(std::int32_t i) {
    char name[48];
    std::snprintf(name, sizeof name, "start_page_%d.jpg", static_cast<int>(i));
    return name;
}
}  // namespace

std::int32_t NewfeatureController::pageCount() const {
    // This is 0 until viewDidLoad sets norviApp_, so the count is read from the shared
    // configuration only after that.
    return norviApp_ ? textIntValue(norviApp_->pageCount().value_or("")) : 0;
}

void NewfeatureController::loadView() {
    auto background = std::make_shared<ImageView>(Screen::main().bounds());
    background->setImage(ImageQuelm::fullscrennImage("new_feature_background.png"));
    background->setUserInteractionEnabled(true);
    setView(background);
}

void NewfeatureController::viewDidLoad() {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true);
    // This must be set before addScrollView and the calls after it, because pageCount reads it.
    norviApp_ = &GlobalVariables::sharedInstance();
    advsList_ = norviApp_->sysCfg().start_page().value_or(std::vector<Advs>{});
    addScrollView();
    addScrollImages();
    addPageControl();
    timeSum_ = 5;
    // The timer holds only a weak reference, so it never keeps the controller alive, and a tick
    // after the controller is gone does nothing.
    std::weak_ptr<ViewController> weak = weak_from_this();
    time_ = Timer::scheduled(1.0, true, [weak](Timer&) {
        if (auto self = std::static_pointer_cast<NewfeatureController>(weak.lock())) self->timMethod();
    });
    // This runs the first tick at once, so 5 becomes 4 and the hand-over comes about four seconds
    // later.
    time_->fire();
}

void NewfeatureController::addScrollView() {
    scroll_ = std::make_shared<ScrollView>(view()->bounds());
    scroll_->setShowsHorizontalScrollIndicator(false);
    // The content is one frame width per page and zero high, so the view only scrolls sideways.
    scroll_->setContentSize(Size(scroll_->frame().width() * std::max(pageCount(), 0), 0));
    scroll_->setPagingEnabled(true);
    scroll_->setDelegate(std::weak_ptr<ScrollViewDelegate>(self<NewfeatureController>()));
    view()->addSubview(scroll_);
}

void NewfeatureController::addScrollImages() {
    const double width = scroll_->frame().width();
    const double height = scroll_->frame().height();
    const Rect screen = Screen::main().bounds();
    std::weak_ptr<ViewController> weak = weak_from_this();
    const std::int32_t count = pageCount();
    for (std::int32_t i = 0; i < count; ++i) {
        // Pages end at the first picture that is missing.
        auto picture = Image::fromFile(Paths::document(pictureName(i)));
        if (!picture) break;
        // Page i sits at x = width × i; for example, the third page of a 320-wide scroll starts at
        // 640. Its tag i is later the index into advsList_.
        auto button = std::make_shared<Button>(Rect(width * i, 0, screen.width(), screen.height()));
        button->setTag(i);
        button->setBackgroundImage(picture, ControlState::Normal);
        button->setBackgroundImage(picture, ControlState::Highlighted);
        button->addTarget(
            [weak](Control& sender) {
                if (auto self = std::static_pointer_cast<NewfeatureController>(weak.lock()))
                    self->myDidSelectAdvAtIndex(sender);
            },
            ControlEvent::TouchUpInside);
        // Only the last page gets the start button, centred at half the width and 80% of the
        // height.
        if (i == count - 1) {
            auto start = std::make_shared<Button>();
            start->setBounds(Rect(0, 0, 100, 35));
            start->setCenter(Point(width * 0.5, height * 0.8));
            start->setBackgroundColor(Color::clear());
            start->setBorderWidth(1);
            start->setBorderColor(kStartAccent);
            start->setCornerRadius(4);
            start->setTitle(std::string("立即体验"), ControlState::Normal);
            start->setTitleColor(kStartAccent, ControlState::Normal);
            start->titleLabel()->setFont(Font::systemFont(15));
            start->addTarget(
                [weak](Control&) {
                    if (auto self = std::static_pointer_cast<NewfeatureController>(weak.lock())) self->startMyApp();
                },
                ControlEvent::TouchUpInside);
            button->addSubview(start);
        }
        scroll_->addSubview(button);
    }
}

void NewfeatureController::addPageControl() {
    page_ = std::make_shared<PageControl>();
    page_->setBounds(Rect(0, 0, 150, 0));
    Rect b = view()->frame();
    page_->setCenter(Point(b.width() * 0.5, b.height() * 0.95));
    page_->setNumberOfPages(pageCount());
    page_->setCurrentPageIndicatorTintColor(kStartAccent);
    page_->setPageIndicatorTintColor(Color::white());
    page_->setBorderWidth(0.6);
    page_->setBorderColor(Color(0.5, 0.5, 0.5, 0.4));
    view()->addSubview(page_);
}

void NewfeatureController::timMethod() {
    // Starting from 5, the ticks give 4, 3, 2 and 1. The tick that finds 1 resets the count to 5,
    // stops the timer and hands over. A value of 0 or less does nothing.
    if (timeSum_ > 1) {
        --timeSum_;
    } else if (timeSum_ == 1) {
        timeSum_ = 5;
        stopTimer();
        startMyApp();
    }
}

void NewfeatureController::scrollViewDidScroll(ScrollView& scrollView) {
    // Any scroll, however small, ends the countdown for good.
    stopTimer();
    double width = scrollView.frame().width();
    // The page is the whole number of widths scrolled; for example, offset 480 with width 320
    // gives floor(1.5) = 1. A zero width leaves the dot as it is.
    if (page_ && width > 0) page_->setCurrentPage(static_cast<int>(std::floor(scrollView.contentOffset().x / width)));
}

void NewfeatureController::myDidSelectAdvAtIndex(Control& sender) {
    auto index = sender.tag();
    if (!advsList_.empty()) {
        // A tag outside the list is ignored, while an empty list still hands over, just without a
        // record.
        if (index < 0 || index >= static_cast<std::int64_t>(advsList_.size())) return;
        handOver_.begin(*this, scroll_, &advsList_[static_cast<std::size_t>(index)]);
    } else {
        handOver_.begin(*this, scroll_, nullptr);
    }
}

void NewfeatureController::startMyApp() { handOver_.begin(*this, scroll_, nullptr); }

void NewfeatureController::share(Control& sender) { sender.setSelected(!sender.isSelected()); }

void NewfeatureController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    // The timer is stopped here so the countdown cannot hand over after the screen has gone.
    stopTimer();
}

void NewfeatureController::stopTimer() {
    // The timer is invalidated and then released, so a later call finds no timer and does nothing.
    if (time_) time_->invalidate();
    time_.reset();
}

}  // namespace norvi
