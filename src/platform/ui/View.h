#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

namespace norvi {

class GraphicsContext;
class Image;
class ViewController;
class Window;
class GestureRecognizer;

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

// A rectangle of the screen and the root of every visible element. Views are shared objects: make them
// with std::make_shared. A view owns its subviews; the superview is a weak back reference.
class View : public std::enable_shared_from_this<View> {
public:
    View() = default;
    explicit View(const Rect& frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The class name describe() writes.
    virtual std::string className() const { return "View"; }

    // Geometry. bounds().origin is the scroll offset of a scroll view, (0, 0) otherwise.
    Rect frame() const { return frame_; }
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return Rect(boundsOrigin_, frame_.size); }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return frame_.center(); }
    void setCenter(Point center);

    // Look.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    virtual void setHidden(bool hidden);
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color);
    // A background of the image repeated as a pattern (a colour made from a pattern image on the phone).
    const std::shared_ptr<Image>& backgroundPatternImage() const { return backgroundPattern_; }
    void setBackgroundPatternImage(std::shared_ptr<Image> image) { backgroundPattern_ = std::move(image); }
    std::int64_t tag() const { return tag_; }
    void setTag(std::int64_t tag) { tag_ = tag; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r) { cornerRadius_ = r; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double w) { borderWidth_ = w; }
    // The border colour; clear by default (nothing visible whatever the width).
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& c) { borderColor_ = c; }
    // The layer's shadow (drawn by the phone, only kept here).
    const Color& shadowColor() const { return shadowColor_; }
    void setShadowColor(const Color& c) { shadowColor_ = c; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size s) { shadowOffset_ = s; }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double o) { shadowOpacity_ = o; }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double r) { shadowRadius_ = r; }
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode) { contentMode_ = mode; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool v) { exclusiveTouch_ = v; }
    // How the view follows a change of its superview's size (Autoresizing bits, or-ed): a flexible part
    // takes a share of the change in proportion to its size (equal shares when all of them are 0); the
    // other parts keep theirs. None (0) keeps the frame as it is.
    struct Autoresizing {
        static constexpr std::uint32_t None = 0, FlexibleLeftMargin = 1, FlexibleWidth = 2, FlexibleRightMargin = 4,
                                       FlexibleTopMargin = 8, FlexibleHeight = 16, FlexibleBottomMargin = 32;
    };
    std::uint32_t autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(std::uint32_t mask) { autoresizingMask_ = mask; }
    // Whether a change of this view's size resizes its subviews by their masks (yes by default).
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool v) { autoresizesSubviews_ = v; }
    const Color& tintColor() const { return tintColor_; }
    void setTintColor(const Color& c) { tintColor_ = c; }

    // The tree.
    std::shared_ptr<View> superview() const { return superview_ ? superview_->weak_from_this().lock() : nullptr; }
    // The superview without taking ownership (also inside a constructor).
    View* superviewPointer() const { return superview_; }
    // The nearest view above this one that is a T, or nothing. Lets a control's action find the row or
    // screen view that holds it without holding it.
    template <typename T>
    T* nearestAncestor() const {
        for (View* v = superview_; v; v = v->superview_) {
            if (auto* found = dynamic_cast<T*>(v)) return found;
        }
        return nullptr;
    }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // Adding a view that has a superview moves it (a view has one parent); re-adding puts it on top.
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    bool isDescendantOf(const View& view) const;
    // This view or the first descendant (depth first, in subview order) with the tag.
    std::shared_ptr<View> viewWithTag(std::int64_t tag);
    // The window this view is in, if any.
    Window* window() const;
    virtual bool isWindow() const { return false; }

    // Hooks, as the phone calls them.
    virtual void willMoveToSuperview(View* /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* /*newWindow*/) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* /*subview*/) {}
    virtual void willRemoveSubview(View* /*subview*/) {}

    // Layout: setNeedsLayout marks the view; layoutIfNeeded runs layoutSubviews on marked views of the
    // subtree. A view in a window also gets a layout pass posted on the run loop, as the phone lays out
    // before each frame; transitions, scroll steps and table reloads lay out at once. A layoutSubviews may
    // add, remove or reorder views anywhere: the pass goes over each view's subviews as they were when it
    // reached that view (one taken away on the way is still laid out, one added waits for the next pass).
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    // The size the view would like within the given size (default: its current size).
    virtual Size sizeThatFits(Size /*size*/) const { return frame_.size; }
    void sizeToFit();

    // Drawing: draw() paints the view's own content (drawRect), cut off at the bounds; render() paints
    // the view and its visible subviews into a context, for snapshots.
    virtual void draw(GraphicsContext& context, const Rect& rect);
    void setNeedsDisplay() { ++displayRequests_; }
    int displayRequestCountForTesting() const { return displayRequests_; }
    void render(GraphicsContext& context);

    // Coordinates.
    Point convertPointToView(Point p, const View* view) const;
    Point convertPointFromView(Point p, const View* view) const;
    Rect convertRectToView(const Rect& r, const View* view) const;
    virtual bool pointInside(Point p) const { return bounds().contains(p); }
    // The deepest visible, interactive view under p (in this view's coordinates).
    virtual std::shared_ptr<View> hitTest(Point p);

    // Touches, in this view's coordinates. Return true when handled; false passes the touch to the superview.
    virtual bool touchesBegan(Point p) {
        (void)p;
        return false;
    }
    virtual bool touchesEnded(Point p) {
        (void)p;
        return false;
    }
    // A tap at p (this view's coordinates): hit-tests, then delivers begin and end to the hit view, its
    // gesture recognizers first, passing up the superview chain until a view handles it. Returns whether
    // a view handled it.
    bool tapAt(Point p);
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestures_; }

    // Keyboard focus: one view at a time is the first responder (a text field being edited).
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<View> currentFirstResponder();
    static void resetFirstResponderForTesting();
    // Makes the first responder inside this view resign (force: even when its delegate objects).
    bool endEditing(bool force);

    // Animations: the end state is applied at once and recorded; completion(finished) runs after the
    // duration on the run loop's clock while an animated view is alive. See ViewAnimation.
    static void animate(double duration, const std::function<void()>& changes,
                        std::function<void(bool)> completion = {});
    static void animate(double duration, double delay, const std::function<void()>& changes,
                        std::function<void(bool)> completion = {});

    // describe(): extra state after the frame ("text=..." and the like); subclasses add theirs.
    virtual void describeState(std::vector<std::string>& parts) const;
    // The screen whose main view this is, if any (set by ViewController::setView).
    std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }
    void setViewController(const std::weak_ptr<ViewController>& vc) { controller_ = vc; }

    // Views that are parts of their parent's description (a button's title label) are left out of it.
    bool isDescribedByParent() const { return describedByParent_; }
    void setDescribedByParent(bool v) { describedByParent_ = v; }

protected:
    // Puts the subviews in a new order (the same views; anything else is ignored). No hooks run.
    void reorderSubviews(const std::vector<std::shared_ptr<View>>& order);
    // Records the first responder without asking anyone (for subclasses that ask their delegates).
    void takeFirstResponder();
    void dropFirstResponder();
    bool forceResign_ = false;
    void setBoundsOriginSilently(Point origin) { boundsOrigin_ = origin; }

private:
    struct SubviewWalk;
    // Calls visit on each subview as the list was when the walk began, as a copy of the list would, but
    // copies the list only when it changes on the way (a subview's layout or hook adding or removing
    // views): the walks going over it then go on over a copy made just before the change.
    template <typename Visit>
    void forEachSubview(Visit&& visit);
    // Called before subviews_ changes, for the walks going over it.
    void subviewsWillChange();
    // layoutIfNeeded below the view that keeps the tree alive.
    void layoutSubtree();
    void detachFromParent(View* newParent);
    // After this view's size changed from oldSize: each subview follows its autoresizing mask.
    void resizeSubviews(Size oldSize);
    void resizeWithOldSuperviewSize(Size oldSize, Size newSize);
    void notifyWindowChange(Window* oldWindow, Window* newWindow, bool before);

    Rect frame_;
    Point boundsOrigin_;
    double alpha_ = 1.0;
    bool hidden_ = false;
    Color backgroundColor_ = Color::clear();
    std::shared_ptr<Image> backgroundPattern_;
    std::int64_t tag_ = 0;
    double cornerRadius_ = 0;
    double borderWidth_ = 0;
    Color borderColor_ = Color::clear();
    Color shadowColor_ = Color::black();
    Size shadowOffset_{0, -3};
    double shadowOpacity_ = 0;
    double shadowRadius_ = 3;
    bool clipsToBounds_ = false;
    bool userInteractionEnabled_ = true;
    bool exclusiveTouch_ = false;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    std::uint32_t autoresizingMask_ = 0;
    bool autoresizesSubviews_ = true;
    Color tintColor_ = Color(0, 0.478, 1.0);
    bool needsLayout_ = true;
    bool describedByParent_ = false;
    int displayRequests_ = 0;
    // The parent owns its subviews and clears this pointer when it lets one go or is destroyed, so a
    // view can build its subviews in its constructor.
    View* superview_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    // The innermost walk going over subviews_, if any (they nest on the stack).
    SubviewWalk* walks_ = nullptr;
    std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
    std::weak_ptr<ViewController> controller_;
};

}  // namespace norvi
