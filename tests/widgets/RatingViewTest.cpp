/*
 * Tests RatingView, a row of five star image views that each show an empty, half or full picture.
 * The tests check sizing from the largest image, half-step display, delegate reports tagged with
 * the view's tag, touch rating and reconfiguration. The fixture writes three star images of
 * different sizes. make configures a view with tag 7 and the shared recorder, with or without
 * touch.
 */
#include <gtest/gtest.h>

#include "WidgetTestImages.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "support/TempEnvironment.h"
#include "widgets/RatingView.h"

namespace norvi {
namespace {

class RatingRecorder : public RatingViewDelegate {
public:
    // Pairs of tag and rating from ratingChanged2; the other callback is ignored.
    std::vector<std::pair<std::int64_t, float>> reports;
    void ratingChanged2(std::int64_t tag, float r) override { reports.emplace_back(tag, r); }
    void ratingChanged(float) override {}
};

class RatingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeResourceImage("0.png", 20, 18);
        writeResourceImage("1.png", 20, 18);
        writeResourceImage("2.png", 22, 20);
    }
    // "E", "H" or "F" per star.
    static std::string looks(const RatingView& v) {
        std::string s;
        for (int k = 1; k <= 5; ++k) {
            auto img = v.star(k)->image();
            // Any image other than the full or the empty picture reads as H.
            s += img == v.fullySelectedImage() ? 'F' : img == v.unselectedImage() ? 'E' : 'H';
        }
        return s;
    }
    std::shared_ptr<RatingView> make(bool touch) {
        auto v = std::make_shared<RatingView>(Rect(10, 20, 1, 1));
        v->setTag(7);
        v->setImagesDeselected("0.png", std::string("1.png"), "2.png", touch, recorder);
        return v;
    }
    TempEnvironment env;
    std::shared_ptr<RatingRecorder> recorder = std::make_shared<RatingRecorder>();
};

TEST_F(RatingViewTest, ConfigurationSizesStarsFromTheLargestImage) {
    auto v = make(false);
    // Stars take the largest image, 22x20, so five make 110 points; star 3 starts at 2 x 22 = 44.
    // The origin is kept.
    EXPECT_EQ(v->frame(), Rect(10, 20, 110, 20));
    EXPECT_EQ(v->s3()->frame(), Rect(44, 0, 22, 20));
    EXPECT_EQ(looks(*v), "EEEEE");
    EXPECT_EQ(v->rating(), 0);
    EXPECT_TRUE(recorder->reports.empty());
}

TEST_F(RatingViewTest, DisplayShowsHalfStepsAndReports) {
    struct Case {
        float in;
        bool touch;
        std::string looks;
        float stored;
    } cases[] = {
        {3.7f, false, "FFFHE", 3.5f}, {0.3f, true, "FEEEE", 0.0f},  {0.3f, false, "EEEEE", 0.0f},
        {0.5f, false, "HEEEE", 0.5f}, {7.0f, false, "FFFFF", 5.0f}, {-1.0f, true, "EEEEE", -1.0f},
        {5.0f, false, "FFFFF", 5.0f},
    };
    for (auto& c : cases) {
        recorder->reports.clear();
        auto v = make(c.touch);
        v->displayRating(c.in);
        EXPECT_EQ(looks(*v), c.looks) << c.in;
        EXPECT_FLOAT_EQ(v->rating(), c.stored) << c.in;
        ASSERT_EQ(recorder->reports.size(), 1u);
        EXPECT_EQ(recorder->reports[0].first, 7);
        EXPECT_FLOAT_EQ(recorder->reports[0].second, c.stored);
    }
}

TEST_F(RatingViewTest, TouchSetsRatingByPosition) {
    auto v = make(true);
    struct Case {
        double starWidths;
        float stored;
        std::string looks;
    } cases[] = {{4.6, 5.0f, "FFFFF"}, {2.2, 2.0f, "FFEEE"}, {0.7, 0.5f, "HEEEE"}};
    for (auto& c : cases) {
        // The x position is given in star widths of 22 points: 4.6 stars gives 5, 2.2 gives 2 and
        // 0.7 gives half a star.
        v->touchesBegan(Point(c.starWidths * 22, 5));
        EXPECT_FLOAT_EQ(v->rating(), c.stored) << c.starWidths;
        EXPECT_EQ(looks(*v), c.looks) << c.starWidths;
    }
    // Left of the stars changes nothing; a drag to the same value reports nothing more.
    auto before = recorder->reports.size();
    v->touchesMoved(Point(-5, 5));
    v->touchesMoved(Point(4.6 * 22, 5));
    v->touchesEnded(Point(4.7 * 22, 5));
    // One more report: the drag to 4.6 changes 0.5 to 5, and ending at 4.7 keeps 5.
    EXPECT_EQ(recorder->reports.size(), before + 1);
    // A display-only view ignores touches.
    auto still = make(false);
    // A view configured without touch refuses the touch and keeps its rating.
    EXPECT_FALSE(still->touchesBegan(Point(50, 5)));
    EXPECT_EQ(still->rating(), 0);
}

TEST_F(RatingViewTest, ReconfiguringReplacesTheStars) {
    auto v = make(false);
    v->displayRating(4);
    // Reconfiguring keeps five stars, resets the rating to 0 and uses the empty star as the half
    // star when no half image is given.
    v->setImagesDeselected("0.png", std::nullopt, "2.png", false, {});
    EXPECT_EQ(v->subviews().size(), 5u);
    EXPECT_EQ(v->rating(), 0);
    EXPECT_EQ(v->partlySelectedImage(), v->unselectedImage());
    v->displayRating(2.5f);         // no delegate: nothing reported, nothing fails
    EXPECT_EQ(looks(*v), "FFEEE");  // the half star is the empty star here
}

TEST_F(RatingViewTest, MissingImagesGiveZeroSizeAndTouchesDoNothing) {
    auto v = std::make_shared<RatingView>(Rect(0, 0, 50, 50));
    v->setImagesDeselected("nope", std::nullopt, "nope2", true, recorder);
    // Images that cannot be loaded size the view to zero, and touches then report nothing.
    EXPECT_EQ(v->frame(), Rect(0, 0, 0, 0));
    v->touchesBegan(Point(3, 0));
    EXPECT_TRUE(recorder->reports.empty());
}

}  // namespace
}  // namespace norvi
