// The share feed's advert banner on screens of different widths: built 320 points wide, its views follow the
// width the feed gives it, so its pages, its paging and its page dots stay in step.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "social/AdvController.h"
#include "social/ShareWaterfallController.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class AdvBannerWidthTest : public ScreenFixture {};

TEST_F(AdvBannerWidthTest, PagesPagingAndDotsFollowTheScreensWidth) {
    json advs = json::array();
    for (int i = 0; i < 3; ++i) advs.push_back({{"id", 40 + i}, {"type", 0}, {"img", ""}});
    const json page = {{"page", {{"page", 1}, {"page_total", 1}}},
                       {"item", json::array({{{"share_id", 1}, {"img", ""}, {"height", 200}}})},
                       {"advs", advs}};
    for (double W : {320.0, 375.0, 414.0}) {
        SCOPED_TRACE(W);
        Screen::main().setForTesting(Size(W, W * 16 / 9));
        server.reply("", "sharelist", page);
        server.clearRequests();
        auto feed = std::make_shared<ShareWaterfallController>();
        feed->setHasAdv(1);
        show(feed);
        answered(1);
        auto adv = feed->advController();
        ASSERT_TRUE(adv);
        const auto banner = adv->view();
        const auto scroll = adv->scrollView();
        EXPECT_EQ(banner->frame(), Rect(0, 0, W, 50));
        EXPECT_EQ(scroll->frame(), Rect(0, 0, W, 50));
        EXPECT_EQ(scroll->contentSize(), Size(3 * W, 50));
        ASSERT_EQ(scroll->subviews().size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(scroll->subviews()[k]->frame(), Rect(k * W, 0, W, 50));
        EXPECT_EQ(adv->close_btn()->frame(), Rect(W - 24 - 3, 3, 24, 24));
        EXPECT_EQ(adv->pageControl()->frame(), Rect(0, 22, W, 20));

        // Each page fills the banner when its dot is the current one: by the timer, by a drag, by the dots.
        const auto inStep = [&](int k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(adv->pageControl()->currentPage(), k);
            EXPECT_EQ(scroll->contentOffset(), Point(k * W, 0));
            const auto& shown = scroll->subviews()[static_cast<std::size_t>(k)];
            EXPECT_EQ(shown->convertRectToView(shown->bounds(), banner.get()), Rect(0, 0, W, 50));
        };
        inStep(0);
        advance(5);
        inStep(1);
        advance(5);
        inStep(2);
        scroll->dragBy(-0.6 * W, 0);
        inStep(1);
        scroll->dragBy(0.3 * W, 0);
        inStep(1);
        adv->pageControl()->setCurrentPage(0);
        adv->pageControl()->sendActions(ControlEvent::ValueChanged);
        inStep(0);
        advance(5);
        inStep(1);
    }
}

}  // namespace
}  // namespace norvi
