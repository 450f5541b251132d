#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvi {

class View;
class ScrollView;
class NavigationController;
class TabBarController;
class NavigationItem;
class TabBarItem;

// A screen: it owns its view (made on first use by loadView, then viewDidLoad), its navigation and tab bar
// items, and its children when it is a container. Containers and the window call the appear and disappear
// operations; a screen's parent and presenting screen are weak back references.
//
// Transitions are immediate: the appear/disappear calls, the navigation delegate calls and completions
// all run before push, pop, present or dismiss return.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    virtual std::string className() const { return "ViewController"; }
    // This screen as one of its own interfaces (its class, a delegate it implements); nothing when it is
    // not one. Screens hand these to views and request objects as their weak delegates.
    template <typename T>
    std::shared_ptr<T> self() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <typename T>
    std::weak_ptr<T> weakSelf() {
        return self<T>();
    }
    // The interface file the screen was created with; nothing for a screen created plainly.
    const std::optional<std::string>& nibName() const { return nibName_; }
    void setNibName(std::optional<std::string> name) { nibName_ = std::move(name); }

    // The view, loaded on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return static_cast<bool>(view_); }
    void setView(std::shared_ptr<View> view);
    // Makes the view (default: a white view the size of the screen). Overrides call setView.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void didReceiveMemoryWarning() {}
    // Touches that no view of the screen handled (point in the main view's coordinates); true = handled.
    virtual bool touchesBegan(double /*x*/, double /*y*/) { return false; }
    virtual bool touchesEnded(double /*x*/, double /*y*/) { return false; }

    // Setting the title also titles the navigation and tab bar items.
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(const std::optional<std::string>& title);
    NavigationItem& navigationItem();
    TabBarItem& tabBarItem();
    // Which edges the view extends under bars (RectEdge bits); with the top edge left out, a navigation
    // stack places the view below its bar, with the bottom edge left out above a shown tab bar.
    struct RectEdge {
        static constexpr unsigned None = 0, Top = 1, Left = 2, Bottom = 4, Right = 8, All = 15;
    };
    // A view extends under a bar only where the bar is translucent; an opaque bar lays it out beside the bar.
    unsigned edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(unsigned edges) { edgesForExtendedLayout_ = edges; }
    // While on (the default), the scroll view that shows the screen's content (the view itself when it is
    // one, else the view's first subview when that is one) is inset by the bars its view extends under, so
    // its first row starts below the top bar and its last row ends above the bottom bar. Its own insets are
    // kept: only the bars' share is added, and taken back when the view no longer lies under them.
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool v);
    // Containers: how far translucent bars cover the view's top and bottom (points, in the view's own
    // coordinates), each time they lay the view out.
    void setBarOverlap(double top, double bottom);
    // Brings the scroll view insets in line with the bars' cover; the view calls it when it lays out (its
    // subviews may have changed).
    void adjustScrollViewInsets();
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool v) { hidesBottomBarWhenPushed_ = v; }

    // Containment.
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
    virtual void didMoveToParentViewController(ViewController* /*parent*/) {}
    // The nearest screen above this one in its chain of parents that is a T, or nothing (presenting screens
    // are not parents). Lets a screen reach the container it is shown in without holding it.
    template <typename T>
    std::shared_ptr<T> nearestAncestor() const {
        for (auto p = parent_.lock(); p; p = p->parent_.lock())
            if (auto found = std::dynamic_pointer_cast<T>(p)) return found;
        return nullptr;
    }
    // The nearest navigation stack / tab bar controller above this screen.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    // The topmost screen above this one (no parent).
    std::shared_ptr<ViewController> rootAncestor();
    // Containers answer the child whose view is shown (navigation top, selected tab); others nothing.
    virtual std::shared_ptr<ViewController> visibleChildViewController() const { return nullptr; }

    // Modal presentation. The presentation belongs to this screen's topmost ancestor (the phone's
    // presentation context); presenting while that ancestor already presents something is refused.
    enum class ModalPresentationStyle {
        FullScreen,
        PageSheet,
        FormSheet,
        CurrentContext,
        OverFullScreen,
        OverCurrentContext
    };
    enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };
    bool presentViewController(const std::shared_ptr<ViewController>& vc, bool animated,
                               std::function<void()> completion = {});
    // Dismisses what this screen (or its ancestors) presents, or, when it is presented itself, itself.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle s) { presentationStyle_ = s; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle s) { transitionStyle_ = s; }

    // Between viewWillAppear / viewDidAppear and viewWillDisappear.
    bool isAppearing() const { return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared; }
    bool isVisible() const { return appearance_ == Appearance::Appeared; }
    // True inside the disappear calls of a screen that leaves its stack or is dismissed for good.
    bool isMovingFromParentViewController() const { return movingFromParent_; }
    bool isMovingToParentViewController() const { return movingToParent_; }
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }

    // Called by containers and the window: the appear and disappear operations of this screen and of its
    // shown child, each once per transition.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

protected:
    // Containers: run after this screen's own viewWillAppear / viewDidAppear.
    virtual void containerWillAppear(bool /*animated*/) {}
    virtual void containerDidAppear(bool /*animated*/) {}
    // The frame a child's view gets inside this container.
    void setMovingFlags(bool toParent, bool fromParent) {
        movingToParent_ = toParent;
        movingFromParent_ = fromParent;
    }

private:
    friend class NavigationController;
    friend class TabBarController;
    friend class Window;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    std::shared_ptr<View> view_;
    std::optional<std::string> nibName_;
    std::optional<std::string> title_;
    std::unique_ptr<NavigationItem> navigationItem_;
    std::unique_ptr<TabBarItem> tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    unsigned edgesForExtendedLayout_ = RectEdge::All;
    bool adjustsScrollInsets_ = true;
    // The bars' cover given by the container, and what of it was added to which scroll view's insets.
    double barOverlapTop_ = 0, barOverlapBottom_ = 0;
    std::weak_ptr<ScrollView> insetScrollView_;
    double insetTop_ = 0, insetBottom_ = 0;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    Appearance appearance_ = Appearance::Disappeared;
    bool lastAnimated_ = false;
    bool movingFromParent_ = false;
    bool movingToParent_ = false;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
};

}  // namespace norvi
