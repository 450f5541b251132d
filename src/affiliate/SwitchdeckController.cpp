/*
 * Runs the affiliate centre's tab container: setViewControllers makes every entry a child and
 * gives the bar one titled item per entry, and setSelectedIndex swaps the chosen entry's view into
 * the content view, sending appearance calls only while the centre is visible. Taps come back
 * through the bar's delegate calls, which ask the outer delegate before any switch. Layout starts
 * from the root DeckView's layoutSubviews and from setTabBarHidden, and both end in layoutBar.
 * layoutBar records the size and the visible height so layoutForSize can skip a repeat. A
 * "back_center" notification pops the outer navigation stack to the screen below the centre.
 */
#include "affiliate/SwitchdeckController.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

namespace norvi {

namespace {

// Notification name observed by observeBackCenter; posting it runs back().
constexpr const char* kBackCenter = "back_center";

// A stack reports its root's title, so the items read 我的, 市场, 提现, 推荐.
std::string entryTitle(const ViewController& entry) {
    // An entry's own title wins; only an untitled stack falls back to its root's title, and
    // anything else gets an empty title.
    if (entry.title()) return *entry.title();
    if (auto* nav = dynamic_cast<const NavigationController*>(&entry); nav && !nav->viewControllers().empty())
        return nav->viewControllers().front()->title().value_or("");
    return "";
}

// The centre's own view: whenever its size changes (the stack that holds it grows while a pushed screen
// hides the shell's dock) the bar and the content are laid out again, as they are on each appearance.
class DeckView : public View {
public:
    DeckView(const Rect& frame, std::weak_ptr<SwitchdeckController> owner) : View(frame), owner_(std::move(owner)) {}
    void layoutSubviews() override {
        // The owner is held weakly, so the root view does not keep its controller alive, and once
        // the controller is gone a layout pass does nothing.
        if (auto deck = owner_.lock()) deck->layoutForSize();
    }

private:
    std::weak_ptr<SwitchdeckController> owner_;
};

}  // namespace

// Registering in the constructor lets back() work before the view loads; viewDidLoad registers
// again, and the removal in observeBackCenter keeps that to a single observer.
SwitchdeckController::SwitchdeckController() { observeBackCenter(); }

void SwitchdeckController::observeBackCenter() {
    // Once only: an earlier registration of the centre goes first.
    auto& center = NotificationCenter::defaultCenter();
    if (backToken_) center.removeObserver(backToken_);
    // The block captures a raw this; the removal in the destructor is what stops it from being
    // called on a destroyed centre.
    backToken_ = center.addObserver(this, kBackCenter, [this](const Notification&) { back(); });
}

SwitchdeckController::~SwitchdeckController() {
    if (backToken_) NotificationCenter::defaultCenter().removeObserver(backToken_);
}

const std::shared_ptr<SwitchdeckTabBar>& SwitchdeckController::tabBar() {
    if (!tabBar_) {
        // Built lazily one point under kDefaultBarHeight (49 high); layoutBar keeps that height
        // because it is not zero, and replaces the 320 width.
        tabBar_ = std::make_shared<SwitchdeckTabBar>(Rect(0, 0, 320, kDefaultBarHeight - 1));
        tabBar_->setAutoresizingMask(View::Autoresizing::FlexibleWidth);
        // The container is the bar's delegate, so taps come back to tabBarShouldSelectItemAtIndex
        // and tabBarDidSelectItemAtIndex.
        tabBar_->setDelegate(weakSelf<SwitchdeckTabBarDelegate>());
    }
    return tabBar_;
}

const std::shared_ptr<View>& SwitchdeckController::contentView() {
    if (!contentView_) {
        // The frame is a placeholder; viewDidLoad and layoutBar size the content view to the root
        // view.
        contentView_ = std::make_shared<View>(Rect(0, 0, 320, 480));
        contentView_->setBackgroundColor(Color::white());
        contentView_->setAutoresizingMask(View::Autoresizing::FlexibleWidth | View::Autoresizing::FlexibleHeight);
    }
    return contentView_;
}

void SwitchdeckController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& screens) {
    // Old entries are unlinked first, so no earlier screen stays a child or leaves its view in the
    // content view.
    clearViewControllers();
    screens_ = screens;
    std::vector<std::shared_ptr<SwitchdeckItem>> items;
    for (const auto& screen : screens_) {
        // Every entry becomes a child at once, shown or not, so screens in hidden tabs still find
        // the container as an ancestor.
        addChildViewController(screen);
        auto item = std::make_shared<SwitchdeckItem>();
        item->title = entryTitle(*screen);
        items.push_back(std::move(item));
    }
    // selected_ is not reset; after a shorter list it may name no entry, and
    // visibleChildViewController then returns null until a valid index is set.
    tabBar()->setItems(std::move(items));
}

void SwitchdeckController::clearViewControllers() {
    for (const auto& old : screens_) {
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        old->removeFromParentViewController();
    }
    screens_.clear();
}

void SwitchdeckController::setSelectedIndex(int index) {
    // An index outside the list is ignored and the selection stays; with an empty list every index
    // is ignored.
    if (index < 0 || index >= static_cast<int>(screens_.size())) return;
    // Reselecting the shown index gives no leaving entry, so its view is only installed again.
    // Example: selected_ 1 and index 1 give null; index 2 gives entry 1 as the one leaving.
    auto leaving = selected_ != index ? visibleChildViewController() : nullptr;
    const bool shown = isVisible();
    if (leaving) {
        if (shown) leaving->beginAppearanceTransition(false, false);
        if (leaving->isViewLoaded()) leaving->view()->removeFromSuperview();
        if (shown) leaving->endAppearanceTransition();
    }
    selected_ = index;
    tabBar()->setSelectedItem(index);
    auto entry = screens_[static_cast<std::size_t>(index)];
    // The new entry gets appearance calls only when it replaces another on a visible centre; an
    // install with no leaving entry sends none.
    if (leaving && shown) entry->beginAppearanceTransition(true, false);
    auto content = contentView();
    // The entry's view is sized to the content view's current bounds before it is added; layoutBar
    // resizes it again later.
    entry->view()->setFrame(content->bounds());
    content->addSubview(entry->view());
    if (leaving && shown) entry->endAppearanceTransition();
}

std::shared_ptr<ViewController> SwitchdeckController::selectedViewController() const {
    return visibleChildViewController();
}

std::shared_ptr<ViewController> SwitchdeckController::visibleChildViewController() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(screens_.size())) return nullptr;
    return screens_[static_cast<std::size_t>(selected_)];
}

int SwitchdeckController::indexForViewController(const ViewController& screen) const {
    const ViewController* wanted = &screen;
    // The list holds the stacks, so a screen inside a stack is matched through its stack.
    if (auto nav = screen.navigationController()) wanted = nav.get();
    for (std::size_t i = 0; i < screens_.size(); ++i)
        if (screens_[i].get() == wanted) return static_cast<int>(i);
    return kNotFound;
}

void SwitchdeckController::setTabBarHidden(bool hidden, bool animated) {
    tabBarHidden_ = hidden;
    tabBarChangeAnimated_ = animated;
    // The state is stored before the view exists, so viewWillAppear can apply it later without
    // animation.
    if (!isViewLoaded()) return;
    // The bar goes out of sight after its move; the headless toolkit applies both at once, so the animation
    // needs no completion that could outlive the centre.
    auto step = [this, hidden] {
        layoutBar(hidden);
        // Only hiding sets the hidden flag here; when the bar is shown, layoutBar unhides it
        // before moving it.
        if (hidden) tabBar()->setHidden(true);
    };
    // kBarAnimation is a very short duration, and the move starts with no delay.
    if (animated)
        ViewAnimation::animate(kBarAnimation, 0, step);
    else
        step();
}

double SwitchdeckController::shownHeight() {
    auto root = view();
    const double H = root->bounds().height();
    // The stack that holds the centre may reach below the screen's bottom edge; the bar stands above that
    // edge, not the view's.
    double screenBottom = Screen::main().bounds().height();
    if (Window* window = root->window())
        screenBottom = root->convertPointFromView(Point(0, window->bounds().maxY()), window).y;
    // Example: a 600-high view whose window bottom converts to y 568 gives 568; a 500-high view
    // gives 500; a negative bottom gives 0.
    return std::max(0.0, std::min(H, screenBottom));
}

void SwitchdeckController::layoutForSize() {
    const Size size = view()->bounds().size;
    // Lays out again only when the bounds size or the visible height differs from the last
    // layoutBar; laidOutHeight_ starts at -1, so the first call always lays out.
    if (size == laidOutSize_ && shownHeight() == laidOutHeight_) return;
    layoutBar(tabBarHidden_);
}

void SwitchdeckController::loadView() {
    // A DeckView root sends every layout pass of the root view to layoutForSize.
    auto root = std::make_shared<DeckView>(Screen::main().bounds(), weakSelf<SwitchdeckController>());
    root->setBackgroundColor(Color::white());
    setView(root);
}

void SwitchdeckController::layoutBar(bool hidden) {
    auto root = view();
    auto bar = tabBar();
    const double W = root->bounds().width();
    const double H = shownHeight();
    laidOutSize_ = root->bounds().size;
    laidOutHeight_ = H;
    // The bar keeps its own height; only a bar of zero height takes kDefaultBarHeight.
    const double h = bar->frame().height() > 0 ? bar->frame().height() : kDefaultBarHeight;
    if (hidden) {
        // Hidden: the bar's top sits kBarLift above the visible bottom, so most of it lies below
        // that edge, and the content takes the full height. Example: H 568 and h 49 put the bar at
        // y 560 and make the content 568 high.
        bar->setFrame(Rect(0, H - kBarLift, W, h));
        contentView()->setFrame(Rect(0, 0, W, H));
    } else {
        bar->setHidden(false);
        // Shown: the bar's bottom sits kBarLift above the visible bottom. Example: H 568 and h 49
        // put the bar at y 511.
        bar->setFrame(Rect(0, H - h - kBarLift, W, h));
        const double m = bar->minimumContentHeight() > 0 ? bar->minimumContentHeight() : h;
        // A translucent bar lets the content run under it. Otherwise the content stops at H minus
        // minimumContentHeight, or minus the bar's height when that is 0. Example: H 568 and m 49
        // make the content 519 high.
        contentView()->setFrame(Rect(0, 0, W, bar->isTranslucent() ? H : H - m));
    }
    // Called directly so the buttons take the bar's new width at once.
    bar->layoutSubviews();
    // The shown entry follows the content view; an entry whose view is not loaded is left alone.
    if (auto entry = visibleChildViewController(); entry && entry->isViewLoaded())
        entry->view()->setFrame(contentView()->bounds());
}

void SwitchdeckController::back() {
    auto nav = navigationController();
    if (!nav) return;
    // shared_from_this needs the centre to be held by a shared_ptr.
    auto self = shared_from_this();
    const auto& stack = nav->viewControllers();
    // Starts at 1, so a centre at the root of its stack, or not in it, pops nothing. Example: the
    // stack [A, centre, B] pops to A.
    for (std::size_t i = 1; i < stack.size(); ++i) {
        if (stack[i] == self) {
            nav->popToViewController(stack[i - 1], true);
            return;
        }
    }
}

void SwitchdeckController::viewDidLoad() {
    // Registers again; observeBackCenter drops the earlier token, so one observer remains.
    observeBackCenter();
    auto root = view();
    contentView()->setFrame(root->bounds());
    // The content is added before the bar, so the bar lies above it.
    root->addSubview(contentView());
    root->addSubview(tabBar());
}

void SwitchdeckController::viewWillAppear(bool) {
    // Hides the outer stack's bar while the centre shows; viewWillDisappear brings it back.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(true, false);
    // Installs the selected entry's view again on each appearance.
    setSelectedIndex(selected_);
    // Applies the stored bar state without animation, which also lays out the bar and the content
    // for the current size.
    setTabBarHidden(tabBarHidden_, false);
}

void SwitchdeckController::viewWillDisappear(bool) {
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

bool SwitchdeckController::tabBarShouldSelectItemAtIndex(SwitchdeckTabBar&, int index) {
    if (index < 0 || index >= static_cast<int>(screens_.size())) return false;
    const auto& entry = screens_[static_cast<std::size_t>(index)];
    if (auto d = delegate_.lock()) {
        // Only an explicit false from the delegate vetoes; nullopt and true both let the tap go
        // on.
        if (d->tabBarControllerShouldSelectViewController(*this, *entry) == false) return false;
    }
    if (index == selected_) {
        // A tap on the shown tab brings its stack back to its root.
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(entry); nav && nav->viewControllers().size() > 1)
            nav->popToRootViewControllerAnimated(true);
        // A tap on the shown tab never selects it again, so tabBarDidSelectItemAtIndex is not
        // reached.
        return false;
    }
    return true;
}

void SwitchdeckController::tabBarDidSelectItemAtIndex(SwitchdeckTabBar&, int index) {
    if (index < 0 || index >= static_cast<int>(screens_.size())) return;
    // The outer delegate hears of the change only after the new entry is installed.
    setSelectedIndex(index);
    if (auto d = delegate_.lock())
        d->tabBarControllerDidSelectViewController(*this, *screens_[static_cast<std::size_t>(index)]);
}

}  // namespace norvi
