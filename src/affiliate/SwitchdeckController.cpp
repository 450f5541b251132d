#include "affiliate/SwitchdeckController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

namespace norvi {

SwitchdeckController::SwitchdeckController() {
    // The centre's tab roots post "back_center" from their back buttons.
    backToken_ = NotificationCenter::defaultCenter().addObserver(this, "back_center", [this](const Notification&) {
        auto nav = navigationController();
        if (!nav) return;
        auto self = shared_from_this();
        const auto& stack = nav->viewControllers();
        for (std::size_t i = 1; i < stack.size(); ++i) {
            if (stack[i] == self) {
                nav->popToViewController(stack[i - 1], true);
                return;
            }
        }
    });
}

SwitchdeckController::~SwitchdeckController() { NotificationCenter::defaultCenter().removeObserver(backToken_); }

void SwitchdeckController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& screens) {
    for (const auto& old : screens_) old->removeFromParentViewController();
    screens_ = screens;
    bar_.items.clear();
    for (const auto& screen : screens_) {
        addChildViewController(screen);
        bar_.items.push_back(std::make_shared<SwitchdeckItem>());
    }
    selected_ = 0;
    if (isViewLoaded()) viewDidLoad();
}

void SwitchdeckController::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(screens_.size()) || index == selected_) return;
    auto leaving = visibleChildViewController();
    if (leaving && isVisible()) {
        leaving->beginAppearanceTransition(false, false);
        leaving->endAppearanceTransition();
    }
    selected_ = index;
    viewDidLoad();
    auto showing = visibleChildViewController();
    if (showing && isVisible()) {
        showing->beginAppearanceTransition(true, false);
        showing->endAppearanceTransition();
    }
}

std::shared_ptr<ViewController> SwitchdeckController::visibleChildViewController() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(screens_.size())) return nullptr;
    return screens_[selected_];
}

void SwitchdeckController::setTabBarHidden(bool hidden, bool animated) {
    tabBarHidden_ = hidden;
    tabBarChangeAnimated_ = animated;
}

void SwitchdeckController::viewDidLoad() {
    auto root = view();
    for (const auto& sub : std::vector<std::shared_ptr<View>>(root->subviews())) sub->removeFromSuperview();
    if (auto shown = visibleChildViewController()) {
        auto v = shown->view();
        v->setFrame(Rect(0, 0, root->frame().width(), root->frame().height() - 49));
        root->addSubview(v);
    }
}

}  // namespace norvi
