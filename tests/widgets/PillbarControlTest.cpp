/*
 * Tests PillbarControl, a segmented control made of one button per segment with left, middle and
 * right background images, and its twin PillbarControl2. The tests check layout arithmetic,
 * selection looks and value-changed events, momentary mode and segment editing. The fixture writes
 * the resource images, each 12x30, into a temporary environment. It also puts the main loop on a
 * manual clock so the momentary reset can be stepped by time. make builds a control whose
 * ValueChanged target counts events in the fixture.
 */
#include <gtest/gtest.h>

#include "WidgetTestImages.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "support/TempEnvironment.h"
#include "widgets/PillbarControl.h"
#include "widgets/PillbarControl2.h"

namespace norvi {
namespace {

// PillbarControl gives a selected title this colour, and PillbarControl2 gives it to the
// unselected title.
const Color kOrange(0.988, 0.435, 0.0275);

class PillbarControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().useManualClock();
        writeResourceImages(
            {"normal_left.png", "normal_middle.png", "normal_right.png", "selected_left.png", "selected_middle.png",
             "selected_right.png", "ico_btn.png", "ico_btn_selected.png", "normal_left2.png", "selected_left2.png",
             "normal_middle2.png", "normal_right2.png", "selected_middle2.png", "selected_right2.png"},
            12, 30);
    }
    // Segments are titled S0, S1 and so on. The target is added before setFrame lays the buttons
    // out.
    std::shared_ptr<PillbarControl> make(int count, Rect frame = Rect(10, 10, 250, 40)) {
        std::vector<PillbarControl::Segment> items;
        for (int i = 0; i < count; ++i) items.emplace_back("S" + std::to_string(i));
        auto c = std::make_shared<PillbarControl>(items);
        c->addTarget([this](Control&) { ++events; }, ControlEvent::ValueChanged);
        c->setFrame(frame);
        return c;
    }
    // Name of the normal-state background image, or an empty string when there is none.
    static std::string background(const PillbarControl& c, int k) {
        auto img = c.buttonForSegment(k)->backgroundImageForState(ControlState::Normal);
        return img ? img->name() : "";
    }
    static Color titleColor(const PillbarControl& c, int k) {
        return c.buttonForSegment(k)->titleColorForState(ControlState::Normal).value_or(Color::clear());
    }
    // Frames are returned in subview order, which selection changes by bringing the selected
    // button to the front.
    std::vector<Rect> frames(const PillbarControl& c) {
        std::vector<Rect> out;
        for (auto& v : c.subviews()) out.push_back(v->frame());
        return out;
    }
    TempEnvironment env;
    int events = 0;
};

TEST_F(PillbarControlTest, ButtonFramesOverlapByOnePoint) {
    struct Case {
        const char* name;
        std::int64_t interval;
        std::int64_t btnHeight;
        std::vector<Rect> frames;
    } cases[] = {
        {"joined", 0, 30, {Rect(0, 0, 64, 30), Rect(63, 0, 63, 30), Rect(125, 0, 64, 30), Rect(188, 0, 62, 30)}},
        {"spaced", 4, 30, {Rect(4, 0, 60, 30), Rect(67, 0, 59, 30), Rect(129, 0, 60, 30), Rect(192, 0, 58, 30)}},
        {"shorter buttons",
         0,
         26,
         {Rect(0, 2, 64, 26), Rect(63, 2, 63, 26), Rect(125, 2, 64, 26), Rect(188, 2, 62, 26)}},
        {"zero height falls back",
         0,
         0,
         {Rect(0, 0, 64, 30), Rect(63, 0, 63, 30), Rect(125, 0, 64, 30), Rect(188, 0, 62, 30)}},
    };
    for (auto& c : cases) {
        auto control = make(4);
        control->setIntervalBtn(c.interval);
        control->setBtnHeight(c.btnHeight);
        control->setFrame(Rect(10, 10, 250, 40));
        // The control's height becomes 30 whatever the frame asks for.
        EXPECT_EQ(control->frame(), Rect(10, 10, 250, 30)) << c.name;
        // Joined, the four buttons start at 0, 63, 125 and 188, each one point inside the previous
        // one, and the last ends at 250. An interval of 4 starts at 4 with the same overlaps. A
        // 26-point height is centred at y 2, and a height of 0 falls back to 30.
        EXPECT_EQ(frames(*control), c.frames) << c.name;
        EXPECT_EQ(control->numberOfSegments(), 4u);
        EXPECT_EQ(control->buttonForSegment(2)->titleForState(ControlState::Normal), "S2");
    }
    // With one or zero segments no buttons are built, and one segment reports zero segments.
    EXPECT_TRUE(make(1)->subviews().empty());
    EXPECT_TRUE(make(0)->subviews().empty());
    EXPECT_EQ(make(1)->numberOfSegments(), 0u);
}

TEST_F(PillbarControlTest, SelectionLookAndEvents) {
    auto c = make(4);
    EXPECT_EQ(background(*c, 0), "normal_left.png");
    EXPECT_EQ(background(*c, 3), "normal_right.png");
    c->setSelectedSegmentIndex(0);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(background(*c, 0), "selected_left.png");
    EXPECT_EQ(titleColor(*c, 0), kOrange);
    // The 12-point-wide selected image is stretched with a 6-point left cap.
    EXPECT_EQ(c->buttonForSegment(0)->backgroundImageForState(0)->leftCapWidth(), 6);
    // Choosing the current index again, or tapping the selected button, sends no event.
    c->setSelectedSegmentIndex(0);
    EXPECT_EQ(events, 1);
    c->buttonForSegment(0)->tap();  // the selected one: no event
    EXPECT_EQ(events, 1);
    c->buttonForSegment(2)->tap();
    EXPECT_EQ(events, 2);
    EXPECT_EQ(c->selectedSegmentIndex(), 2);
    EXPECT_EQ(background(*c, 2), "selected_middle.png");
    EXPECT_EQ(background(*c, 0), "normal_left.png");
    EXPECT_EQ(titleColor(*c, 0), Color::white());
    EXPECT_EQ(c->subviews().back(), c->buttonForSegment(2));
    // Back to none: no event, the look stays until the next rebuild.
    c->setSelectedSegmentIndex(-1);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(background(*c, 2), "selected_middle.png");
    // Setting the frame rebuilds the buttons, which is when a cleared selection loses its look.
    c->setFrame(c->frame());
    EXPECT_EQ(background(*c, 2), "normal_middle.png");
    // Out of range: stored, nothing fires.
    c->setSelectedSegmentIndex(9);
    EXPECT_EQ(c->selectedSegmentIndex(), 9);
    EXPECT_EQ(events, 2);
}

TEST_F(PillbarControlTest, MomentaryClearsTheLookButKeepsTheIndex) {
    auto c = make(3);
    c->setMomentary(true);
    c->buttonForSegment(1)->tap();
    EXPECT_EQ(background(*c, 1), "selected_middle.png");
    // In momentary mode the selected look lasts until the clock moves 0.2 s on. The index and the
    // single event remain.
    RunLoop::main().advanceBy(0.2);
    EXPECT_EQ(background(*c, 1), "normal_middle.png");
    EXPECT_EQ(c->selectedSegmentIndex(), 1);
    EXPECT_EQ(events, 1);
}

TEST_F(PillbarControlTest, SegmentChangesResetAndStayInBounds) {
    auto c = make(4);
    c->setSelectedSegmentIndex(1);
    events = 0;
    // Removing the selected segment resets the index to -1 and fires one event.
    c->removeSegmentAtIndex(1);
    EXPECT_EQ(c->selectedSegmentIndex(), -1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(c->subviews().size(), 3u);
    c->insertSegmentWithTitle("new", 3);
    EXPECT_EQ(c->titleForSegmentAtIndex(3), "new");
    // Inserting or retitling past the end changes nothing.
    c->insertSegmentWithTitle("late", 9);  // ignored
    c->setTitle("x", 4);                   // ignored
    EXPECT_EQ(c->segments().size(), 4u);
    EXPECT_EQ(events, 2);
    // Remove down to one segment: numberOfSegments keeps its last drawn value, yet nothing reaches past
    // the end of the segments.
    c->removeSegmentAtIndex(0);
    c->removeSegmentAtIndex(0);
    c->removeSegmentAtIndex(0);
    EXPECT_EQ(c->segments().size(), 1u);
    // The count is still the last laid-out value of 2, yet index 1 has no button, so later calls
    // at 1 do nothing.
    EXPECT_EQ(c->numberOfSegments(), 2u);
    events = 0;
    c->removeSegmentAtIndex(1);
    c->setTitle("y", 1);
    EXPECT_EQ(events, 0);
    c->setSelectedSegmentIndex(1);  // within the old count but no button: nothing happens
    EXPECT_EQ(events, 0);
    EXPECT_EQ(c->titleForSegmentAtIndex(0), "new");
    EXPECT_EQ(c->imageForSegmentAtIndex(0), nullptr);
    EXPECT_EQ(c->titleForSegmentAtIndex(5), std::nullopt);
    c->removeAllSegments();
    EXPECT_TRUE(c->segments().empty());
    EXPECT_EQ(events, 0);
}

TEST_F(PillbarControlTest, TwinUsesItsOwnHeightImagesAndColours) {
    auto c = std::make_shared<PillbarControl2>(std::vector<PillbarControl::Segment>{"a", "b"});
    c->setFrame(Rect(0, 0, 200, 50));
    // The twin is 33 high, and each of its two buttons is 101 wide so they overlap by a point.
    EXPECT_EQ(c->frame().height(), 33);
    EXPECT_EQ(c->buttonForSegment(0)->frame(), Rect(0, 0, 101, 33));
    c->setSelectedSegmentIndex(1);
    EXPECT_EQ(background(*c, 1), "selected_right2.png");
    EXPECT_EQ(titleColor(*c, 1), Color::white());
    EXPECT_EQ(titleColor(*c, 0), kOrange);
}

}  // namespace
}  // namespace norvi
