/*
 * The view tree: geometry, subview management, layout, rendering, coordinate conversion, touch
 * delivery and keyboard focus. Geometry setters log each change to ViewAnimation while it records,
 * and a size change autoresizes the subviews and marks the view for layout. Adding and removing
 * views run the will and did hooks around the list change. Every walk over subviews goes through
 * forEachSubview, which registers a SubviewWalk so that changes to the list during a hook or a
 * layoutSubviews make the walk fall back to a copy. A single process-wide weak slot holds the
 * first responder, and taking or dropping it shows or hides the keyboard.
 */
#include "platform/ui/View.h"

#include <algorithm>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace norvi {

// One walk over a view's subviews, on the stack of the function walking. It goes over the view's own list
// until that list is about to change, and then over a copy of the list as it was, which also keeps the
// views it still has to visit alive.
struct View::SubviewWalk {
    // Pushes this walk onto the owner's stack of active walks and the destructor pops it, so
    // walks_ always lists live walks, innermost first.
    explicit SubviewWalk(View& owner) : view(owner), list(&owner.subviews_), outer(owner.walks_) {
        owner.walks_ = this;
    }
    ~SubviewWalk() { view.walks_ = outer; }
    SubviewWalk(const SubviewWalk&) = delete;
    SubviewWalk& operator=(const SubviewWalk&) = delete;

    View& view;
    // Starts at the owner's live list; subviewsWillChange moves it to saved.
    const std::vector<std::shared_ptr<View>>* list;
    // The copy holds shared_ptrs, so a subview removed during the walk stays alive until the walk
    // has visited it.
    std::vector<std::shared_ptr<View>> saved;
    SubviewWalk* outer;
};

template <typename Visit>
void View::forEachSubview(Visit&& visit) {
    if (subviews_.empty()) return;
    // For example, a walk over [a, b, c] in which visiting a removes c: subviewsWillChange copies
    // [a, b, c] into saved before the erase, so b and c are still visited at indices 1 and 2.
    SubviewWalk walk(*this);
    // The list is read again at each step: it may have become the saved copy.
    for (std::size_t i = 0; i < walk.list->size(); ++i) visit(*(*walk.list)[i]);
}

void View::subviewsWillChange() {
    // Only walks still on the live list are copied; a walk already on its saved copy keeps it,
    // since that copy is the list as it was when that walk began.
    for (SubviewWalk* walk = walks_; walk; walk = walk->outer) {
        if (walk->list != &subviews_) continue;
        walk->saved = subviews_;
        walk->list = &walk->saved;
    }
}

View::View(const Rect& frame) : frame_(frame) {}

// Subviews held elsewhere outlive this view, so their back pointers are cleared; no hooks run.
View::~View() {
    for (auto& s : subviews_) s->superview_ = nullptr;
}

void View::setFrame(const Rect& frame) {
    // Recorded before the assignment so the log has both the old and the new frame.
    if (ViewAnimation::isRecording()) ViewAnimation::recordChange(*this, "frame", frame_, frame);
    const Size old = frame_.size;
    // Only a change of size autoresizes and marks layout; moving the origin does neither.
    bool resized = frame.size != old;
    frame_ = frame;
    if (resized) {
        resizeSubviews(old);
        setNeedsLayout();
    }
}

namespace {
// One axis of a subview's frame (leading margin, length, trailing margin) after its superview's length
// changed by delta: the flexible parts share the change in proportion to their lengths, or equally when
// those are all 0. A length never goes below 0.
void resizeAxis(double& margin, double& length, double trailing, double delta, bool flexMargin, bool flexLength,
                bool flexTrailing) {
    // For example, margin 10, length 100, trailing 10, delta +60, with a flexible margin and
    // length: total is 110, so the margin gains 60·10/110 ≈ 5.45 and the length 60·100/110 ≈
    // 54.55. If both were 0, each would gain 30.
    const int count = int(flexMargin) + int(flexLength) + int(flexTrailing);
    // With no flexible part, or no change in size, the frame stays as it is.
    if (count == 0 || delta == 0) return;
    const double total = (flexMargin ? std::max(margin, 0.0) : 0) + (flexLength ? std::max(length, 0.0) : 0) +
                         (flexTrailing ? std::max(trailing, 0.0) : 0);
    const auto share = [&](bool flexible, double part) {
        if (!flexible) return 0.0;
        return total > 0 ? delta * std::max(part, 0.0) / total : delta / count;
    };
    // The trailing share is never added: it is whatever room is left between the new length and
    // the superview's far edge.
    const double marginShare = share(flexMargin, margin);
    const double lengthShare = share(flexLength, length);
    margin += marginShare;
    // Only the length is clamped; the margin may go negative.
    length = std::max(0.0, length + lengthShare);
}
}  // namespace

void View::resizeSubviews(Size oldSize) {
    if (!autoresizesSubviews_) return;
    forEachSubview([&](View& s) {
        // Subviews with no mask are skipped; each resized subview's setFrame resizes its own
        // subviews in turn when its size changes.
        if (s.autoresizingMask_ != Autoresizing::None) s.resizeWithOldSuperviewSize(oldSize, frame_.size);
    });
}

void View::resizeWithOldSuperviewSize(Size oldSize, Size newSize) {
    const std::uint32_t m = autoresizingMask_;
    double x = frame_.x(), w = frame_.width(), y = frame_.y(), h = frame_.height();
    // The trailing margin is measured against the old superview width; for example, old width 320
    // and maxX 300 give 20.
    resizeAxis(x, w, oldSize.width - frame_.maxX(), newSize.width - oldSize.width, m & Autoresizing::FlexibleLeftMargin,
               m & Autoresizing::FlexibleWidth, m & Autoresizing::FlexibleRightMargin);
    resizeAxis(y, h, oldSize.height - frame_.maxY(), newSize.height - oldSize.height,
               m & Autoresizing::FlexibleTopMargin, m & Autoresizing::FlexibleHeight,
               m & Autoresizing::FlexibleBottomMargin);
    // Goes through setFrame so the change is logged to a recording animation and passed on down
    // the tree.
    setFrame(Rect(x, y, w, h));
}

void View::setNeedsLayout() {
    needsLayout_ = true;
    // A view outside a window is only marked and waits for a layoutIfNeeded.
    if (Window* w = window()) w->scheduleLayoutPass();
}

void View::setBounds(const Rect& bounds) {
    if (ViewAnimation::isRecording()) ViewAnimation::recordChange(*this, "bounds", this->bounds(), bounds);
    // The centre stays where it is when the size changes.
    Point c = center();
    const Size old = frame_.size;
    bool resized = bounds.size != old;
    // For example, centre (50, 50) and new bounds 40×20 give the frame (30, 40, 40, 20).
    frame_ = Rect(c.x - bounds.width() / 2, c.y - bounds.height() / 2, bounds.width(), bounds.height());
    // The bounds origin is the scroll offset; it never moves the frame.
    boundsOrigin_ = bounds.origin;
    if (resized) {
        resizeSubviews(old);
        setNeedsLayout();
    }
}

void View::setCenter(Point c) {
    if (ViewAnimation::isRecording()) ViewAnimation::recordChange(*this, "center", center(), c);
    // Keeps the size, so there is no autoresizing or layout mark.
    frame_.origin = Point(c.x - frame_.width() / 2, c.y - frame_.height() / 2);
}

void View::setAlpha(double alpha) {
    if (ViewAnimation::isRecording()) ViewAnimation::recordChange(*this, "alpha", alpha_, alpha);
    alpha_ = alpha;
}

void View::setHidden(bool hidden) {
    if (ViewAnimation::isRecording()) ViewAnimation::recordChange(*this, "hidden", hidden_, hidden);
    hidden_ = hidden;
}

void View::setBackgroundColor(const Color& color) {
    if (ViewAnimation::isRecording()) ViewAnimation::recordChange(*this, "backgroundColor", backgroundColor_, color);
    backgroundColor_ = color;
}

Window* View::window() const {
    const View* v = this;
    while (v) {
        // The window is the nearest view, counting this one, that reports isWindow.
        if (v->isWindow()) return static_cast<Window*>(const_cast<View*>(v));
        v = v->superview_;
    }
    return nullptr;
}

void View::notifyWindowChange(Window* oldWindow, Window* newWindow, bool before) {
    // Staying in the same window sends no hooks and does not descend into the subtree.
    if (oldWindow == newWindow) return;
    if (before)
        willMoveToWindow(newWindow);
    else
        didMoveToWindow();
    // The view gets its hook before its subviews, in both the will and the did pass.
    forEachSubview([&](View& s) { s.notifyWindowChange(oldWindow, newWindow, before); });
}

// Erasing may drop the parent's last reference to this view; each caller holds its own shared_ptr
// (keep) until after this returns.
void View::detachFromParent(View* newParent) {
    View* parent = superview_;
    if (!parent) return;
    (void)newParent;
    // The old parent hears of the removal first, then active walks copy the list, then the view is
    // erased.
    parent->willRemoveSubview(this);
    parent->subviewsWillChange();
    auto& subs = parent->subviews_;
    subs.erase(
        std::remove_if(subs.begin(), subs.end(), [this](const std::shared_ptr<View>& v) { return v.get() == this; }),
        subs.end());
    superview_ = nullptr;
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    // Refuses null, the view itself and any of its ancestors, since isDescendantOf counts the view
    // itself and an ancestor would form a cycle.
    if (!view || view.get() == this || isDescendantOf(*view)) return;
    auto keep = view;
    Window* oldWindow = view->window();
    Window* newWindow = window();
    View* oldParent = view->superview_;
    // A move within the same parent skips the superview hooks; the window hooks are skipped too,
    // because the window is the same.
    if (oldParent != this) view->willMoveToSuperview(this);
    view->notifyWindowChange(oldWindow, newWindow, true);
    view->detachFromParent(this);
    // The index counts the list after the view left it and is clamped to the end.
    index = std::min(index, subviews_.size());
    subviewsWillChange();
    // Most views that have subviews have a few (a button two, a row's content several): room for four
    // at the first spares the vector its first reallocations.
    if (subviews_.capacity() == 0) subviews_.reserve(4);
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = this;
    // The new child and this view are both marked for layout.
    view->needsLayout_ = true;
    setNeedsLayout();
    view->notifyWindowChange(oldWindow, newWindow, false);
    if (oldParent != this) view->didMoveToSuperview();
    // The full order is willMoveToSuperview, willMoveToWindow, the old parent's willRemoveSubview,
    // the insert, didMoveToWindow, didMoveToSuperview, then this view's didAddSubview.
    didAddSubview(view.get());
}

void View::addSubview(const std::shared_ptr<View>& view) {
    if (!view) return;
    bool mine = view->superview_ == this;
    // Re-adding a subview of this view moves it to the top: with [a, b, c], addSubview(a) inserts
    // at 2 after a is taken out, giving [b, c, a].
    insertSubview(view, subviews_.size() - (mine ? 1 : 0));
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    if (!view) return;
    // A reorder within this view: only willRemoveSubview runs (from detachFromParent), and nothing
    // is marked for layout.
    if (view->superview_ == this) {
        auto keep = view;
        view->detachFromParent(this);
        view->superview_ = this;
        subviewsWillChange();
        // A sibling that is not found gives end(), so the view goes on top.
        auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
        subviews_.insert(it, view);
        return;
    }
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    insertSubview(view, static_cast<std::size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    if (!view) return;
    if (view->superview_ == this) {
        auto keep = view;
        view->detachFromParent(this);
        view->superview_ = this;
        subviewsWillChange();
        auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
        // Placed just after the sibling, or on top when the sibling is not found.
        subviews_.insert(it == subviews_.end() ? it : it + 1, view);
        return;
    }
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // The same rule for a view coming from elsewhere.
    insertSubview(view,
                  it == subviews_.end() ? subviews_.size() : static_cast<std::size_t>(it - subviews_.begin()) + 1);
}

void View::removeFromSuperview() {
    if (!superview_) return;
    // Keeps this view alive once the parent's list lets it go; the result is empty for a view not
    // owned by a shared_ptr.
    auto keep = weak_from_this().lock();
    // An input that leaves the screen stops being edited (and the keyboard goes down).
    if (auto focus = currentFirstResponder(); focus && focus->isDescendantOf(*this)) {
        // forceResign_ marks the resign as forced; if the responder still refuses, the slot is
        // cleared directly, so focus never stays inside a detached tree.
        focus->forceResign_ = true;
        if (!focus->resignFirstResponder()) focus->dropFirstResponder();
        focus->forceResign_ = false;
    }
    Window* oldWindow = window();
    willMoveToSuperview(nullptr);
    notifyWindowChange(oldWindow, nullptr, true);
    detachFromParent(nullptr);
    notifyWindowChange(oldWindow, nullptr, false);
    didMoveToSuperview();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    // The shared_ptr is copied before the erase, which would otherwise drop the list's reference.
    auto keep = *it;
    subviewsWillChange();
    subviews_.erase(it);
    subviews_.push_back(keep);
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviewsWillChange();
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
}

void View::reorderSubviews(const std::vector<std::shared_ptr<View>>& order) {
    // Accepted only when the sizes match and every entry is already a subview of this view.
    if (order.size() != subviews_.size()) return;
    for (auto& v : order)
        if (!v || v->superview_ != this) return;
    subviewsWillChange();
    subviews_ = order;
}

bool View::isDescendantOf(const View& view) const {
    // The walk starts at this view, so a view counts as its own descendant.
    for (const View* v = this; v; v = v->superview_)
        if (v == &view) return true;
    return false;
}

std::shared_ptr<View> View::viewWithTag(std::int64_t tag) {
    // Depth first in pre-order, checking this view before its subviews.
    if (tag_ == tag) return shared_from_this();
    for (auto& s : subviews_)
        if (auto found = s->viewWithTag(tag)) return found;
    return nullptr;
}

void View::layoutIfNeeded() {
    // Below this view every view is held by its superview's walk for as long as it lays out.
    auto keep = weak_from_this().lock();
    layoutSubtree();
}

void View::layoutSubtree() {
    if (needsLayout_) {
        // Cleared before layoutSubviews, so a layoutSubviews that marks its own view again gets
        // another pass instead of losing the mark.
        needsLayout_ = false;
        // A screen's main view that lays out may show its content in another scroll view now.
        if (auto vc = controller_.lock()) vc->adjustScrollViewInsets();
        layoutSubviews();
    }
    // Every descendant is visited, even under a view that was not marked.
    forEachSubview([](View& s) { s.layoutSubtree(); });
}

void View::sizeToFit() {
    // The default sizeThatFits returns the current size, which makes this a no-op; the origin is
    // always kept.
    Size s = sizeThatFits(frame_.size);
    setFrame(Rect(frame_.origin, s));
}

void View::draw(GraphicsContext& /*context*/, const Rect& /*rect*/) {}

void View::render(GraphicsContext& ctx) {
    // A hidden or fully transparent view skips its whole subtree.
    if (hidden_ || alpha_ <= 0) return;
    ctx.saveGState();
    // Everything below draws in the view's own frame coordinates, starting at (0, 0).
    ctx.translate(frame_.x(), frame_.y());
    ctx.setAlpha(alpha_);  // alpha of nested views multiplies below
    Rect local(0, 0, frame_.width(), frame_.height());
    if (clipsToBounds_) ctx.clipToRect(local);
    if (!backgroundColor_.isClear()) {
        ctx.setFillColor(backgroundColor_);
        if (cornerRadius_ > 0) {
            ctx.beginPath();
            ctx.addRoundedRect(local, cornerRadius_);
            ctx.fillPath();
        } else {
            ctx.fillRect(local);
        }
    }
    // Tiles from the top-left corner; the last tile in a row is cut by the clip. For example,
    // width 100 with tiles 30 wide draws at x = 0, 30, 60 and 90, and the last tile shows 10.
    if (backgroundPattern_ && backgroundPattern_->size().width > 0 && backgroundPattern_->size().height > 0) {
        Size tile = backgroundPattern_->size();
        ctx.saveGState();
        ctx.clipToRect(local);
        for (double y = 0; y < local.height(); y += tile.height)
            for (double x = 0; x < local.width(); x += tile.width)
                ctx.drawImage(*backgroundPattern_, Rect(x, y, tile.width, tile.height));
        ctx.restoreGState();
    }
    // Shifts by the scroll offset so the content and the subviews draw in bounds coordinates.
    ctx.translate(-boundsOrigin_.x, -boundsOrigin_.y);
    ctx.saveGState();
    ctx.clipToRect(bounds());  // a view's own drawing never leaves its bounds
    draw(ctx, bounds());
    ctx.restoreGState();
    forEachSubview([&](View& s) { s.render(ctx); });
    // Undoes the scroll shift so the border stays on the frame edges and is drawn over the
    // subviews.
    ctx.translate(boundsOrigin_.x, boundsOrigin_.y);
    if (borderWidth_ > 0 && !borderColor_.isClear()) {
        ctx.setStrokeColor(borderColor_);
        ctx.setLineWidth(borderWidth_);
        // Insetting by half the width keeps the stroke inside the frame: a width of 2 strokes from
        // 0 to 2.
        ctx.strokeRect(local.insetBy(borderWidth_ / 2, borderWidth_ / 2));
    }
    ctx.restoreGState();
}

namespace {
// Offset of a view's coordinate space in its root's space, and that root.
Point offsetInRoot(const View* v, const View** root) {
    // A point in a view's coordinates (its bounds) goes to its parent's by taking off the view's bounds
    // origin (what it has scrolled to) and adding its frame origin; the root's coordinates are its bounds.
    Point p;
    const View* cur = v;
    // For example, B at frame x 20 inside A, where A is at frame x 10 with bounds x 5 under the
    // root: the offset is (20 − 0) + (10 − 5) = 25.
    while (cur->superviewPointer()) {
        p.x += cur->frame().x() - cur->bounds().x();
        p.y += cur->frame().y() - cur->bounds().y();
        cur = cur->superviewPointer();
    }
    *root = cur;
    return p;
}
}  // namespace

Point View::convertPointToView(Point p, const View* view) const {
    const View* rootA = nullptr;
    Point a = offsetInRoot(this, &rootA);
    Point inRoot(p.x + a.x, p.y + a.y);
    // A null view means the root's coordinates.
    if (!view) return inRoot;
    const View* rootB = nullptr;
    Point b = offsetInRoot(view, &rootB);
    return {inRoot.x - b.x, inRoot.y - b.y};
}

Point View::convertPointFromView(Point p, const View* view) const {
    if (!view) {
        const View* root = nullptr;
        Point a = offsetInRoot(this, &root);
        return {p.x - a.x, p.y - a.y};
    }
    // Converting from a view is that view converting to this one.
    return view->convertPointToView(p, this);
}

Rect View::convertRectToView(const Rect& r, const View* view) const {
    // Only the origin is converted; the size stays the same.
    return Rect(convertPointToView(r.origin, view), r.size);
}

std::shared_ptr<View> View::hitTest(Point p) {
    // A view with alpha below 0.01 takes no hits, while render still draws anything above 0.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01) return nullptr;
    if (!pointInside(p)) return nullptr;
    // Front-most subviews (the last in the list) are tried first.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto& s = *it;
        // Into the subview's bounds coordinates: take off its frame origin and add its scroll
        // offset.
        Point q(p.x - s->frame().x() + s->bounds().x(), p.y - s->frame().y() + s->bounds().y());
        if (auto hit = s->hitTest(q)) return hit;
    }
    return shared_from_this();
}

bool View::tapAt(Point p) {
    auto hit = hitTest(p);
    if (!hit) return false;
    Point q = hit->convertPointFromView(convertPointToView(p, nullptr), nullptr);
    std::shared_ptr<View> v = hit;
    while (v) {
        for (auto& g : v->gestures_) {
            // The first enabled tap recognizer on the nearest view ends the delivery; that view
            // then gets no touchesBegan or touchesEnded.
            if (g->kind() == GestureRecognizer::Kind::Tap && g->isEnabled()) {
                // Keeps the recognizer alive in case its action removes it from the view.
                auto keep = g;
                g->fire(v->convertPointFromView(convertPointToView(p, nullptr), nullptr));
                return true;
            }
        }
        Point local = v->convertPointFromView(convertPointToView(p, nullptr), nullptr);
        // Both calls always run; either one returning true ends the delivery.
        bool began = v->touchesBegan(local);
        bool ended = v->touchesEnded(local);
        if (began || ended) return true;
        // The next responder of a screen's main view is the screen.
        if (auto vc = v->viewController()) {
            bool vcBegan = vc->touchesBegan(local.x, local.y);
            bool vcEnded = vc->touchesEnded(local.x, local.y);
            if (vcBegan || vcEnded) return true;
        }
        // The chain never goes past the view tapAt was called on.
        if (v.get() == this) break;
        View* parent = v->superviewPointer();
        v = parent ? parent->weak_from_this().lock() : nullptr;
    }
    (void)q;
    return false;
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& g) {
    if (!g) return;
    // The recognizer keeps a weak reference back to its view.
    g->view_ = weak_from_this();
    gestures_.push_back(g);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& g) {
    gestures_.erase(std::remove(gestures_.begin(), gestures_.end(), g), gestures_.end());
}

void View::animate(double duration, const std::function<void()>& changes, std::function<void(bool)> completion) {
    ViewAnimation::animate(duration, 0, changes, std::move(completion));
}

void View::animate(double duration, double delay, const std::function<void()>& changes,
                   std::function<void(bool)> completion) {
    ViewAnimation::animate(duration, delay, changes, std::move(completion));
}

namespace {
std::weak_ptr<View>& firstResponderSlot() {
    // One slot for the whole process; it is weak, so a destroyed view stops being first responder
    // without being told.
    static std::weak_ptr<View> slot;
    return slot;
}
// While focus moves from one input to another the keyboard stays up.
bool& switchingFocus() {
    static bool switching = false;
    return switching;
}
}  // namespace

bool View::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    // Already focused: true, with no resign and no second Keyboard::show.
    if (isFirstResponder()) return true;
    if (auto current = currentFirstResponder()) {
        // The flag stops the old responder's dropFirstResponder from hiding the keyboard; it is
        // cleared before a refusal returns false.
        switchingFocus() = true;
        bool resigned = current->resignFirstResponder();
        switchingFocus() = false;
        // If the current responder refuses, focus stays where it was.
        if (!resigned) return false;
    }
    takeFirstResponder();
    return true;
}

bool View::resignFirstResponder() {
    // The base always agrees; subclasses may refuse.
    if (isFirstResponder()) dropFirstResponder();
    return true;
}

bool View::isFirstResponder() const { return firstResponderSlot().lock().get() == this; }

std::shared_ptr<View> View::currentFirstResponder() { return firstResponderSlot().lock(); }

void View::resetFirstResponderForTesting() { firstResponderSlot().reset(); }

void View::takeFirstResponder() {
    firstResponderSlot() = weak_from_this();
    // The slot is set before the keyboard is shown.
    Keyboard::show();
}

void View::dropFirstResponder() {
    if (!isFirstResponder()) return;
    firstResponderSlot().reset();
    // During a focus switch the keyboard stays up for the next input.
    if (!switchingFocus()) Keyboard::hide();
}

bool View::endEditing(bool force) {
    auto current = currentFirstResponder();
    // No first responder, or one outside this view, counts as resigned.
    if (!current || !current->isDescendantOf(*this)) return true;
    current->forceResign_ = force;
    bool resigned = current->resignFirstResponder();
    current->forceResign_ = false;
    // A forced end clears the slot even after a refusal and reports success.
    if (!resigned && force) {
        current->dropFirstResponder();
        resigned = true;
    }
    return resigned;
}

void View::describeState(std::vector<std::string>& parts) const {
    // Parts are added in a fixed order, and only the ones that differ from the defaults: screen,
    // hidden, alpha below 1, a non-zero tag, pattern.
    if (auto vc = controller_.lock()) parts.push_back("screen=" + vc->className());
    if (hidden_) parts.push_back("hidden");
    if (alpha_ < 1) parts.push_back("alpha=" + formatNumber(alpha_));
    if (tag_ != 0) parts.push_back("tag=" + std::to_string(tag_));
    if (backgroundPattern_) parts.push_back("pattern=" + describeImage(backgroundPattern_.get()));
}

}  // namespace norvi
