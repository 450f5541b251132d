/*
 * Checks HeadView and the ZDProgressView bars it lays out. A prepared header carries five
 * placeholder bars and empty stars. setCountList then adds summary bars sized from the five
 * per-star counts, sets the score and total labels and fills the stars, replacing whatever an
 * earlier summary added. Before each test, the star and digit images are written as 14 by 14
 * resources.
 */
#include <gtest/gtest.h>

#include "WidgetTestImages.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "social/CommentList.h"
#include "social/HeadView.h"
#include "support/TempEnvironment.h"
#include "widgets/ZDProgressView.h"

namespace norvi {
namespace {

const Color kOrange = Color::rgb(255, 120, 0);

class HeadViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeResourceImages({"star", "star_half", "star_score", "0.png", "1.png", "2.png"}, 14, 14);
    }
    void TearDown() override { Screen::main().resetForTesting(); }
    // Builds a CommentList from the average, the total shown in the sum label, and counts ordered
    // from five stars down to one.
    static CommentList summary(float avg, std::int64_t count, std::array<std::int64_t, 5> fiveToOne) {
        CommentList l;
        l.setAvage(avg);
        l.setReadCount(count);
        l.setStart_5(fiveToOne[0]);
        l.setStart_4(fiveToOne[1]);
        l.setStart_3(fiveToOne[2]);
        l.setStart_2(fiveToOne[3]);
        l.setStart_1(fiveToOne[4]);
        return l;
    }
    // A bar's fill is the width of its oneView, in points.
    static double fill(const std::shared_ptr<ZDProgressView>& bar) { return bar->oneView()->frame().width(); }
    TempEnvironment env;
};

TEST_F(HeadViewTest, PreparedHeaderHasPlaceholderBarsAndEmptyStars) {
    // On a 375-point screen each placeholder sits at x 160, 20 points below the one before it, 155
    // wide and 15 high, with its index as tag and nothing filled.
    Screen::main().setForTesting(Size(375, 667));
    auto header = HeadView::loadView();
    for (int i = 0; i < 5; ++i) {
        auto bar = header->placeholderBar(i);
        EXPECT_EQ(bar->frame(), Rect(160, 15 + 20.0 * i, 155, 15));
        EXPECT_EQ(bar->tag(), i);
        EXPECT_EQ(fill(bar), 0);
        EXPECT_EQ(bar->twoView()->backgroundColor(), Color::gray(0.5));
        EXPECT_EQ(bar->oneView()->backgroundColor(), kOrange);
        EXPECT_EQ(header->summaryBar(i), nullptr);
    }
    EXPECT_EQ(header->startView()->rating(), 0);
    EXPECT_EQ(header->startView()->s1()->image()->name(), "star");
    EXPECT_EQ(header->scoreLabel()->textColor(), kOrange);
}

TEST_F(HeadViewTest, SummariesFillBarsAndReplaceEarlierOnes) {
    auto header = HeadView::loadView();
    struct Case {
        float avg;
        std::array<std::int64_t, 5> counts;
        std::string score;
        std::array<double, 5> fills;
        float stored;
    } cases[] = {
        {4.26f, {3, 1, 0, 0, 0}, "4.3", {75, 25, 0, 0, 0}, 4.0f},
        {0, {0, 0, 0, 0, 0}, "0", {0, 0, 0, 0, 0}, 0},
        {2.5f, {1, 1, 1, 1, 0}, "2.5", {25, 25, 25, 25, 0}, 2.5f},
    };
    // Fills are shares of the five counts, not of the total 9, spread over a 100-point bar: 3 of 4
    // gives 75 and 1 of 4 gives 25, and all-zero counts give zero fills. The score 4.26 shows as
    // 4.3 while the stars store 4.0, and 2.5 keeps its half.
    for (auto& c : cases) {
        header->setCountList(summary(c.avg, 9, c.counts));
        EXPECT_EQ(header->scoreLabel()->text(), c.score);
        EXPECT_EQ(header->sumLabel()->text(), "9");
        EXPECT_FLOAT_EQ(header->startView()->rating(), c.stored);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(header->summaryBar(k)->frame(), Rect(160, 15 + 20.0 * k, 100, 15));
            EXPECT_NEAR(fill(header->summaryBar(k)), c.fills[k], 1e-4) << c.score << " " << k;
            // Star label 5 shows the first count and label 1 the last.
            EXPECT_EQ(header->startLabel(5 - k)->text(), std::to_string(c.counts[k]));
        }
        // Five placeholders, five summary bars and five stars: nothing piles up across summaries.
        int bars = 0;
        for (auto& v : header->subviews()) bars += v->className() == "ZDProgressView";
        EXPECT_EQ(bars, 10);
        EXPECT_EQ(header->startView()->subviews().size(), 5u);
        // The first star switches to the other image once the stored rating reaches 1.
        EXPECT_EQ(header->startView()->s1()->image()->name(), c.stored >= 1 ? "2.png" : "0.png");
    }
}

TEST_F(HeadViewTest, ProgressIsInPointsAndFrameChangesFillTheBar) {
    ZDProgressView bar(Rect(0, 0, 150, 12));
    // The corner radius is a sixth of the height: 12 gives 2, and the later 18 gives 3.
    EXPECT_DOUBLE_EQ(bar.cornerRadius(), 2);
    // Progress is a width in points: 30 fills 30 of the 150.
    bar.setProgress(30);
    EXPECT_EQ(bar.oneView()->frame(), Rect(0, 0, 30, 12));
    // A new frame refills the bar across its whole new width, dropping the earlier 30.
    bar.setFrame(Rect(0, 0, 100, 18));
    EXPECT_EQ(bar.oneView()->frame(), Rect(0, 0, 100, 18));
    EXPECT_DOUBLE_EQ(bar.oneView()->cornerRadius(), 3);
    bar.setText("75%");
    // setNoColor colours oneLabel's text, setPrsColor colours twoLabel's text and the border, and
    // setText goes to twoLabel.
    bar.setNoColor(Color::white());
    bar.setPrsColor(Color::blue());
    EXPECT_EQ(bar.oneLabel()->textColor(), Color::white());
    EXPECT_EQ(bar.twoLabel()->textColor(), Color::blue());
    EXPECT_EQ(bar.borderColor(), Color::blue());
    EXPECT_EQ(bar.twoLabel()->text(), "75%");
}

}  // namespace
}  // namespace norvi
