/*
 * Tests the view tree and its hooks, layout passes, coordinate conversion and hit testing, and
 * taps through controls and gesture recognizers. It also covers buttons' per-state values and
 * lazily made title label, image view animation, text field typing through a delegate, rendering
 * with clipping, the window's batched layout, and keyboard notifications. Helper views log hook
 * calls or count layouts, so tests compare exact sequences. Tests that use timers or posted work
 * reset the main run loop to a manual clock and reset it again at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace norvi {
namespace {

class RecordingView : public View {
public:
    using View::View;
    // Every hook writes through this pointer, so it must point at a live vector before the view
    // joins a tree.
    std::vector<std::string>* log = nullptr;
    void willMoveToSuperview(View* s) override { log->push_back(s ? "willMove" : "willMove(null)"); }
    void didMoveToSuperview() override { log->push_back("didMove"); }
    void willMoveToWindow(Window* w) override { log->push_back(w ? "willWindow" : "willWindow(null)"); }
    void layoutSubviews() override { log->push_back("layout"); }
};

TEST(View, TreeKeepsOneParentAndOrder) {
    auto a = std::make_shared<View>(), b = std::make_shared<View>();
    auto c = std::make_shared<View>(Rect(1, 2, 3, 4));
    c->setTag(7);
    a->addSubview(c);
    // Adding to a new parent takes the view out of its old parent first.
    b->addSubview(c);  // moves
    EXPECT_TRUE(a->subviews().empty());
    EXPECT_EQ(c->superview(), b);
    auto d = std::make_shared<View>(), e = std::make_shared<View>();
    b->addSubview(d);
    // Index 0 puts e first in the list, which is the back of the drawing order.
    b->insertSubview(e, 0);
    EXPECT_EQ(b->subviews(), (std::vector<std::shared_ptr<View>>{e, c, d}));
    b->bringSubviewToFront(e);
    EXPECT_EQ(b->subviews().back(), e);
    // After the bring-to-front the order was c, d, e; placing e below c gives e, c, d again.
    b->insertSubviewBelow(e, c);
    EXPECT_EQ(b->subviews(), (std::vector<std::shared_ptr<View>>{e, c, d}));
    EXPECT_EQ(b->viewWithTag(7), c);
    EXPECT_EQ(b->viewWithTag(99), nullptr);
    c->removeFromSuperview();
    EXPECT_EQ(c->superview(), nullptr);
    EXPECT_EQ(b->subviews().size(), 2u);
    b->addSubview(b);  // a view cannot contain itself
    d->addSubview(b);  // nor an ancestor
    // Both refused additions leave the tree as it was.
    EXPECT_EQ(b->superview(), nullptr);
}

TEST(View, HooksFireInThePhonesOrder) {
    std::vector<std::string> log;
    auto window = std::make_shared<Window>();
    auto v = std::make_shared<RecordingView>(Rect(0, 0, 10, 10));
    v->log = &log;
    window->addSubview(v);
    window->layoutIfNeeded();
    window->layoutIfNeeded();  // nothing new to lay out
    v->removeFromSuperview();
    // Joining logs willMove, willWindow and didMove, then one layout from the first pass; removal
    // repeats the hooks with a null parent and window.
    EXPECT_EQ(log, (std::vector<std::string>{"willMove", "willWindow", "didMove", "layout", "willMove(null)",
                                             "willWindow(null)", "didMove"}));
}

// A view that logs its name when laid out, then runs what the test gives it.
class ScriptedLayoutView : public View {
public:
    // log_ is a reference, so the vector must outlive the view.
    ScriptedLayoutView(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    const std::string& name() const { return name_; }
    std::function<void()> onLayout;
    void layoutSubviews() override {
        log_.push_back(name_);
        if (onLayout) onLayout();
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// A layout pass goes over each view's subviews as they were when it reached the view, whatever a subview's
// layout adds, removes, moves or reorders on the way: nothing is skipped or laid out twice, a view added waits
// for the next pass, and a view taken away stays alive until the pass is done with it. Only the tree holds
// the views here, so a view the pass let go too early would be used after it was freed.
TEST(View, LayoutGoesOverTheSubviewsAsTheyWereWhenALayoutChangesThem) {
    using Lookup = std::function<std::shared_ptr<View>(const char*)>;
    // Each case runs on a fresh tree, so no change carries over into the next case.
    struct Case {
        const char* name;
        // What b's layout does; the tree is root > a, b > b1, c (and d outside it).
        std::function<void(View& root, const Lookup& view)> change;
        std::vector<std::string> left;      // root's subviews after the pass
        std::vector<std::string> nextPass;  // what a second pass lays out
    };
    const std::vector<Case> cases = {
        {"removes itself", [](View&, const Lookup& v) { v("b")->removeFromSuperview(); }, {"a", "c"}, {}},
        {"removes the one before", [](View&, const Lookup& v) { v("a")->removeFromSuperview(); }, {"b", "c"}, {}},
        {"removes the one after", [](View&, const Lookup& v) { v("c")->removeFromSuperview(); }, {"a", "b"}, {}},
        {"removes every one",
         [](View&, const Lookup& v) {
             // c and a go first, then b removes itself while its own layout is running.
             for (const char* n : {"c", "a", "b"}) v(n)->removeFromSuperview();
         },
         {},
         {}},
        {"adds one",
         [](View& root, const Lookup& v) { root.insertSubview(v("d"), 0); },
         {"d", "a", "b", "c"},
         {"root", "d"}},
        {"moves the one after into its own subview",
         [](View&, const Lookup& v) { v("b1")->addSubview(v("c")); },
         {"a", "b"},
         {}},
        {"reorders",
         [](View& root, const Lookup& v) {
             root.bringSubviewToFront(v("a"));
             root.sendSubviewToBack(v("c"));
             // bringSubviewToFront(a) gives b, c, a; sendSubviewToBack(c) gives c, b, a; moving b
             // above a gives c, a, b.
             root.insertSubviewAbove(v("b"), v("a"));
         },
         {"c", "a", "b"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        auto root = std::make_shared<ScriptedLayoutView>("root", log);
        auto d = std::make_shared<ScriptedLayoutView>("d", log);
        // The map holds weak pointers, so only the tree, plus the local d and root, keeps views
        // alive.
        std::map<std::string, std::weak_ptr<View>> named{{"root", root}, {"d", d}};
        for (const char* n : {"a", "b", "c"}) {
            auto v = std::make_shared<ScriptedLayoutView>(n, log);
            root->addSubview(v);
            named[n] = v;
        }
        auto b1 = std::make_shared<ScriptedLayoutView>("b1", log);
        named["b"].lock()->addSubview(b1);
        named["b1"] = b1;
        // Dropping the test's own pointer leaves b as b1's only owner.
        b1.reset();
        const Lookup lookup = [&](const char* n) { return named.at(n).lock(); };
        // The change runs from inside b's layout, while the pass is still walking root's subviews.
        std::static_pointer_cast<ScriptedLayoutView>(lookup("b"))->onLayout = [&] { c.change(*root, lookup); };

        root->layoutIfNeeded();
        // Every case logs the same order because the pass walks each view's subviews as they were
        // when it reached that view.
        EXPECT_EQ(log, (std::vector<std::string>{"root", "a", "b", "b1", "c"}));
        std::vector<std::string> left;
        for (const auto& s : root->subviews()) left.push_back(static_cast<ScriptedLayoutView&>(*s).name());
        EXPECT_EQ(left, c.left);
        for (const char* n : {"a", "b", "b1", "c"}) {
            auto v = lookup(n);
            // A view still alive must still be in the tree; a view taken out must already have
            // been freed, so an extra reference kept by the pass would fail here.
            EXPECT_EQ(v != nullptr, v && v->isDescendantOf(*root)) << n << ": a view out of the tree is let go";
        }
        log.clear();
        root->layoutIfNeeded();
        // Only the "adds one" case has work left: root lays out again for its new subview, and d
        // gets its first layout.
        EXPECT_EQ(log, c.nextPass);
    }
}

TEST(View, ParentDestroyedLeavesChildWithoutParent) {
    auto child = std::make_shared<View>();
    {
        auto parent = std::make_shared<View>();
        parent->addSubview(child);
    }
    EXPECT_EQ(child->superview(), nullptr);
    // Destroying the parent clears both forms of the child's parent link.
    EXPECT_EQ(child->superviewPointer(), nullptr);
}

TEST(View, CoordinatesAndHitTesting) {
    auto root = std::make_shared<View>(Rect(0, 0, 320, 568));
    auto box = std::make_shared<View>(Rect(10, 20, 100, 100));
    auto label = std::make_shared<Label>(Rect(0, 0, 50, 20));
    auto button = std::make_shared<Button>(Rect(50, 50, 40, 40));
    root->addSubview(box);
    box->addSubview(label);
    box->addSubview(button);
    // The point moves by the button's origin (50, 50) and then the box's (10, 20): (1 + 60, 1 +
    // 70).
    EXPECT_EQ(button->convertPointToView(Point(1, 1), root.get()), Point(61, 71));
    EXPECT_EQ(root->hitTest(Point(65, 75)), button);
    EXPECT_EQ(root->hitTest(Point(15, 25)), box);  // labels are not interactive
    button->setHidden(true);
    EXPECT_EQ(root->hitTest(Point(65, 75)), box);

    // A scrolled view (bounds origin moved) shows its content shifted: conversions follow what is in sight.
    button->setHidden(false);
    // Moving the bounds origin down by 40 shifts everything the box shows up by 40.
    box->setBounds(Rect(0, 40, 100, 100));
    // 71 - 40 = 31; x is unchanged.
    EXPECT_EQ(button->convertPointToView(Point(1, 1), root.get()), Point(61, 31));
    EXPECT_EQ(box->convertPointToView(Point(0, 40), root.get()), Point(10, 20));
    EXPECT_EQ(root->convertPointToView(Point(61, 31), button.get()), Point(1, 1));
    // Root point (65, 35) is (55, 15) in the box's frame, plus the bounds origin gives (55, 55),
    // inside the button's 50–90.
    EXPECT_EQ(root->hitTest(Point(65, 35)), button);
}

TEST(View, TapReachesControlsAndGestures) {
    auto root = std::make_shared<View>(Rect(0, 0, 320, 568));
    auto card = std::make_shared<View>(Rect(0, 0, 200, 200));
    auto button = std::make_shared<Button>(Rect(10, 10, 40, 40));
    root->addSubview(card);
    card->addSubview(button);
    int cardTaps = 0, buttonTaps = 0;
    card->addGestureRecognizer(
        std::make_shared<GestureRecognizer>(GestureRecognizer::Kind::Tap, [&](GestureRecognizer&) { ++cardTaps; }));
    button->addTarget([&](Control&) { ++buttonTaps; }, ControlEvent::TouchUpInside);
    // The button is hit first, so only its target fires; the tap at (100, 100) misses the button
    // and reaches the card's recognizer.
    EXPECT_TRUE(root->tapAt(Point(20, 20)));
    EXPECT_TRUE(root->tapAt(Point(100, 100)));
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(cardTaps, 1);
    // The point is inside root, but nothing there handles a tap, so tapAt reports false.
    EXPECT_FALSE(root->tapAt(Point(300, 300)));
}

TEST(Button, PerStateValuesFallBackToNormal) {
    auto b = std::make_shared<Button>(Rect(0, 0, 64, 49));
    auto icon = Image::withSize(Size(20, 20))->withName("tab_b_0.png");
    auto selectedIcon = Image::withSize(Size(20, 20))->withName("tab_r_0.png");
    b->setTitle("首页", ControlState::Normal);
    b->setTitleColor(Color::gray(0.4), ControlState::Normal);
    b->setTitleColor(Color::rgb(252, 111, 7), ControlState::Selected);
    b->setImage(icon, ControlState::Normal);
    b->setImage(selectedIcon, ControlState::Selected);
    // The button is in the normal state here, so it shows the normal values.
    EXPECT_EQ(b->currentTitleColor(), Color::gray(0.4));
    EXPECT_EQ(b->currentImage()->name(), "tab_b_0.png");
    b->setSelected(true);
    // No selected title was set, so the normal title is used.
    EXPECT_EQ(b->currentTitle(), "首页");
    EXPECT_EQ(b->currentTitleColor(), Color::rgb(252, 111, 7));
    EXPECT_EQ(b->titleLabel()->text(), "首页");
    EXPECT_EQ(b->currentImage()->name(), "tab_r_0.png");
    EXPECT_EQ(b->imageView()->image()->name(), "tab_r_0.png");
    auto plain = std::make_shared<Button>();
    plain->setTitle("x", ControlState::Normal);
    EXPECT_EQ(plain->currentTitleColor(), Color::white());  // custom buttons default to white titles
}

TEST(Button, TapSendsTouchDownThenUpInsideUnlessDisabled) {
    auto b = std::make_shared<Button>(Rect(0, 0, 50, 30));
    std::vector<std::string> events;
    b->addTarget([&](Control&) { events.push_back("down"); }, ControlEvent::TouchDown);
    auto id = b->addTarget([&](Control&) { events.push_back("up"); }, ControlEvent::TouchUpInside);
    // A tap sends TouchDown, then TouchUpInside, and leaves the button unhighlighted.
    b->tap();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(b->isHighlighted());
    b->setEnabled(false);
    b->tap();
    EXPECT_EQ(events.size(), 2u);
    b->setEnabled(true);
    // The id from addTarget removes only the up handler, so the next tap still sends "down".
    b->removeTarget(id);
    b->tap();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "down"}));
}

// The title label is made at the first title or the first ask, and goes where it always was, just above the
// image view, whatever the button got on top since; it then shows what was set before it existed.
TEST(Button, TitleLabelIsMadeWhenFirstNeededAboveTheImage) {
    struct Case {
        const char* name;
        std::function<void(Button&)> bringLabel;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a title", [](Button& b) { b.setTitle("团购", ControlState::Normal); }, "团购"},
        {"an empty title", [](Button& b) { b.setTitle("", ControlState::Normal); }, ""},
        {"the first ask", [](Button& b) { (void)b.titleLabel(); }, ""},
        {"a title for the state it is in",
         [](Button& b) {
             b.setTitle("选中", ControlState::Selected);
             b.setSelected(true);
         },
         "选中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto b = std::make_shared<Button>(Rect(0, 0, 80, 30));
        b->setTitleColor(Color::red(), ControlState::Normal);
        // The highlighted title must not show, because the button never enters that state.
        b->setTitle("选中", ControlState::Highlighted);
        auto badge = std::make_shared<View>();
        b->addSubview(badge);
        // Adding the badge before any title leaves no label in the list yet.
        EXPECT_EQ(b->subviews(), (std::vector<std::shared_ptr<View>>{b->imageView(), badge})) << "no label yet";
        c.bringLabel(*b);
        const auto label = b->titleLabel();
        EXPECT_EQ(b->subviews(), (std::vector<std::shared_ptr<View>>{b->imageView(), label, badge}));
        EXPECT_EQ(label->text(), c.text);
        // The label picks up the normal title color that was set before the label existed.
        EXPECT_EQ(label->textColor(), Color::red());
        EXPECT_EQ(label->font().size, 15);
    }
}

class TitleBelowImageButton : public Button {
public:
    using Button::Button;
    // The image takes the top 60% of the content rect.
    Rect imageRectForContentRect(const Rect& r) const override { return Rect(0, 0, r.width(), r.height() * 0.6); }
    Rect titleRectForContentRect(const Rect& r) const override {
        // The title is 40% high and ends 3 above the content's bottom.
        return Rect(0, r.height() - r.height() * 0.4 - 3, r.width(), r.height() * 0.4);
    }
};

TEST(Button, LayoutUsesTheContentRectOverrides) {
    auto b = std::make_shared<TitleBelowImageButton>(Rect(0, 3, 64, 50));
    b->setTitle("团购", ControlState::Normal);
    b->layoutIfNeeded();
    EXPECT_EQ(b->imageView()->frame(), Rect(0, 0, 64, 30));
    // The button's y of 3 plays no part, because the content rect is local: image height 50 × 0.6
    // = 30, and the title's y is 50 - 20 - 3 = 27.
    EXPECT_EQ(b->titleLabel()->frame(), Rect(0, 27, 64, 20));
}

TEST(ImageView, AnimationFramesFollowTheClock) {
    RunLoop::main().resetForTesting();
    RunLoop::main().useManualClock();
    auto a = Image::withSize(Size(1, 1))->withName("a"), b = Image::withSize(Size(1, 1))->withName("b");
    auto v = std::make_shared<ImageView>(Image::withSize(Size(30, 20)));
    // A view made from an image takes that image's size as its frame.
    EXPECT_EQ(v->frame(), Rect(0, 0, 30, 20));
    v->startAnimating();
    EXPECT_FALSE(v->isAnimating());  // no frames
    v->setAnimationImages({a, b});
    v->setAnimationDuration(1.0);
    v->setAnimationRepeatCount(1);
    v->startAnimating();
    EXPECT_EQ(v->displayedImage(), a);
    // Two frames over 1.0 s last 0.5 s each, so at 0.6 s the second frame shows.
    RunLoop::main().advanceBy(0.6);
    EXPECT_EQ(v->displayedImage(), b);
    RunLoop::main().advanceBy(0.6);
    // At 1.2 s the single run of 1.0 s is over, so the animation stops.
    EXPECT_FALSE(v->isAnimating());
    RunLoop::main().resetForTesting();
}

class LimitDelegate : public TextFieldDelegate {
public:
    std::vector<std::pair<std::size_t, std::string>> asked;
    bool shouldChangeCharactersInRange(TextField& f, TextRange r, const std::string& s) override {
        asked.emplace_back(r.location, s);
        // The limit counts std::string bytes: "ab" (2) plus "中" (3) is 5 and is refused, while
        // "ab" plus "d" is 3; empty replacements (deletions) always pass.
        return f.text().size() + s.size() <= 4 || s.empty();
    }
    bool returned = false;
    // The assignment records the call and also returns true.
    bool textFieldShouldReturn(TextField&) override { return returned = true; }
};

TEST(TextField, TypingAsksTheDelegatePerCharacter) {
    auto f = std::make_shared<TextField>(Rect(0, 0, 100, 30));
    auto d = std::make_shared<LimitDelegate>();
    f->setDelegate(d);
    int changes = 0, exits = 0;
    f->addTarget([&](Control&) { ++changes; }, ControlEvent::EditingChanged);
    f->addTarget([&](Control&) { ++exits; }, ControlEvent::EditingDidEndOnExit);
    f->type("ab中d");  // 中 is three bytes and goes past the limit of four; "d" still fits
    EXPECT_TRUE(f->isFirstResponder());
    EXPECT_EQ(f->text(), "abd");
    ASSERT_EQ(d->asked.size(), 4u);
    EXPECT_EQ(d->asked[2], (std::pair<std::size_t, std::string>{2, "中"}));
    // The refused "中" inserted nothing, so "d" is asked at the same location, 2.
    EXPECT_EQ(d->asked[3], (std::pair<std::size_t, std::string>{2, "d"}));
    f->deleteBackward();
    EXPECT_EQ(f->text(), "ab");
    EXPECT_EQ(d->asked.back(), (std::pair<std::size_t, std::string>{2, ""}));
    // Four accepted edits: "a", "b", "d" and the deletion.
    EXPECT_EQ(changes, 4);
    f->pressReturn();
    EXPECT_TRUE(d->returned);
    EXPECT_EQ(exits, 1);
    auto root = std::make_shared<View>();
    root->addSubview(f);
    // Ending editing on an ancestor with force resigns the focused field inside it.
    EXPECT_TRUE(root->endEditing(true));
    EXPECT_FALSE(f->isFirstResponder());
}

TEST(View, RenderPaintsBackgroundsAndImagesClipped) {
    auto root = std::make_shared<View>(Rect(0, 0, 20, 20));
    root->setBackgroundColor(Color::white());
    auto box = std::make_shared<View>(Rect(5, 5, 10, 10));
    box->setBackgroundColor(Color::red());
    box->setClipsToBounds(true);
    auto inner = std::make_shared<View>(Rect(5, 5, 20, 20));
    inner->setBackgroundColor(Color::blue());
    box->addSubview(inner);
    root->addSubview(box);
    GraphicsContext ctx(Size(20, 20));
    root->render(ctx);
    EXPECT_EQ(ctx.pixelAt(1, 1), Color::white());
    EXPECT_EQ(ctx.pixelAt(6, 6), Color::red());
    // The inner view starts at 5 + 5 = 10 on root and covers pixel 12.
    EXPECT_EQ(ctx.pixelAt(12, 12), Color::blue());
    // Unclipped, the inner view would reach 30, but the box's clip stops it at 15.
    EXPECT_EQ(ctx.pixelAt(17, 17), Color::white());  // clipped by box
}

}  // namespace
}  // namespace norvi

namespace norvi {
namespace {

class Counting : public View {
public:
    using View::View;
    int layouts = 0;
    // The counter shows how many layout passes reached this view.
    void layoutSubviews() override { ++layouts; }
};

TEST(Window, LayoutPassRunsOnTheLoopOncePerBatch) {
    RunLoop::main().resetForTesting();
    RunLoop::main().useManualClock();
    auto window = std::make_shared<Window>();
    auto v = std::make_shared<Counting>(Rect(0, 0, 10, 10));
    window->addSubview(v);
    // Adding to a window posts a layout pass that runs only when the loop drains.
    RunLoop::main().drainPosted();
    EXPECT_EQ(v->layouts, 1);
    v->setFrame(Rect(0, 0, 20, 20));
    v->setNeedsLayout();
    v->setFrame(Rect(5, 5, 20, 20));  // a move alone needs no layout
    // setNeedsLayout only marks the view; nothing runs until the loop drains.
    EXPECT_EQ(v->layouts, 1);
    RunLoop::main().drainPosted();
    // The resize and the explicit request share one posted pass.
    EXPECT_EQ(v->layouts, 2);
    RunLoop::main().resetForTesting();
}

TEST(Keyboard, ComesUpWithTheFirstInputAndGoesWithTheLast) {
    // Keyboard state is reset so a keyboard left up by an earlier test cannot change the
    // notifications.
    Keyboard::resetForTesting();
    std::vector<std::string> seen;
    auto& center = NotificationCenter::defaultCenter();
    // A null object observes every sender; the notification's object string is logged with each
    // show.
    auto t1 = center.addObserver(nullptr, Keyboard::WillShowNotification,
                                 [&](const Notification& n) { seen.push_back("show " + n.object.value_or("")); });
    auto t2 = center.addObserver(nullptr, Keyboard::DidHideNotification,
                                 [&](const Notification&) { seen.push_back("hidden"); });
    auto screen = std::make_shared<View>(Rect(0, 0, 320, 568));
    auto name = std::make_shared<TextField>(Rect(0, 0, 100, 30));
    auto phone = std::make_shared<TextField>(Rect(0, 40, 100, 30));
    screen->addSubview(name);
    screen->addSubview(phone);
    name->type("a");
    phone->type("1");  // focus moves: the keyboard stays up
    EXPECT_TRUE(Keyboard::isShown());
    phone->removeFromSuperview();  // the edited input leaves the screen
    EXPECT_FALSE(Keyboard::isShown());
    EXPECT_FALSE(phone->isFirstResponder());
    // Each new focus sends a show with the same frame, but the hide comes once, after the last
    // edited field leaves.
    EXPECT_EQ(seen, (std::vector<std::string>{"show (0, 352, 320, 216)", "show (0, 352, 320, 216)", "hidden"}));
    // Both observers capture the local vector by reference, so they must leave the shared default
    // center before the test returns.
    center.removeObserver(t1);
    center.removeObserver(t2);
}

}  // namespace
}  // namespace norvi
