/*
 * Tests four section widgets of a list screen: the section header, the section footer, the comment
 * row and the load-more row. Each test builds one widget, checks the frames and colours it lays
 * out on its own, then taps its button. A shared Host records every delegate call as one string,
 * so the log's contents and order show which callbacks fired and with which section or tag.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/CommBottomCell.h"
#include "widgets/MySectionFootView.h"
#include "widgets/MySectionHeadView.h"
#include "widgets/SectionBottomTitleCell.h"

namespace norvi {
namespace {

// Components are on the 0 to 1 scale; the footer button's normal title colour must equal this
// exactly.
const Color kSectionOrange(0.988, 0.435, 0.0275);

// Host implements all four delegate interfaces, so one object can be handed to every widget, and
// each call appends a line such as "head 3" to the log.
class Host : public MySectionHeadViewDelegate,
             public MySectionFootViewDelegate,
             public CommBottomCellDelegate,
             public SectionBottomTitleCellDelegate {
public:
    std::vector<std::string> log;
    bool selectSectionHeadMore(std::int64_t s) override {
        log.push_back("head " + std::to_string(s));
        return true;
    }
    bool selectSectionFootView(std::int64_t s) override {
        log.push_back("foot " + std::to_string(s));
        return true;
    }
    void goCommentListAction() override { log.push_back("comments"); }
    void loadMoreData(std::int64_t tag) override { log.push_back("more " + std::to_string(tag)); }
};

// Silent overrides nothing, so it stands for a delegate that gives no answer; a tap with it set
// must record nothing and must not fail.
class Silent : public MySectionHeadViewDelegate {};

TEST(SectionViewsTest, HeaderLayoutAndMoreButton) {
    auto host = std::make_shared<Host>();
    // Worked numbers for a 320 by 40 header: the name label starts at x 31, which is 10 + 16 + 5
    // past the icon. The more button ends at 310, and its height of 39.5 stops at the 0.5-high
    // bottom line at y 39.5.
    auto head = std::make_shared<MySectionHeadView>(Rect(0, 0, 320, 40), 16, 16);
    EXPECT_EQ(head->imgView()->frame(), Rect(10, 11, 16, 16));
    EXPECT_EQ(head->nameLabel()->frame(), Rect(31, 9, 160, 21));
    EXPECT_EQ(head->moreBtn()->frame(), Rect(250, 0, 60, 39.5));
    // The more button starts hidden, so it is shown before the taps.
    EXPECT_TRUE(head->moreBtn()->isHidden());
    EXPECT_EQ(head->bottomLineView()->frame(), Rect(0, 39.5, 320, 0.5));
    EXPECT_EQ(head->topLineView()->backgroundColor(), Color(0.24, 0.24, 0.24, 0.2));
    head->setSection(3);
    head->moreBtn()->setHidden(false);
    // Three taps in turn: no delegate, a silent delegate, then Host; only the last logs, with the
    // section set above.
    head->moreBtn()->tap();  // no delegate: nothing
    auto silent = std::make_shared<Silent>();
    head->setDelegate(silent);
    head->moreBtn()->tap();  // a delegate that does not answer ignores it
    head->setDelegate(host);
    head->moreBtn()->tap();
    EXPECT_EQ(host->log, (std::vector<std::string>{"head 3"}));
}

TEST(SectionViewsTest, FooterReportsItsSection) {
    auto host = std::make_shared<Host>();
    auto foot = std::make_shared<MySectionFootView>(Rect(0, 0, 320, 50));
    // The button fills only the top 40 of the 50-high footer.
    EXPECT_EQ(foot->moreBtn()->frame(), Rect(0, 0, 320, 40));
    EXPECT_EQ(foot->moreBtn()->titleColorForState(ControlState::Normal), kSectionOrange);
    // Changing the title does not change what a tap reports: the delegate still gets section 2.
    foot->moreBtn()->setTitle(std::string("查看全部评论"), ControlState::Normal);
    foot->setSection(2);
    foot->setDelegate(host);
    foot->moreBtn()->tap();
    EXPECT_EQ(host->log, (std::vector<std::string>{"foot 2"}));
}

TEST(SectionViewsTest, CommentRowByCount) {
    // Resets the shared screen so state left by another test cannot change the 320-wide frames
    // checked below.
    Screen::main().resetForTesting();
    auto host = std::make_shared<Host>();
    struct Case {
        std::int64_t count;
        std::string title;
        bool arrow;
        double y;
    } cases[] = {{0, "我要点评", true, 10}, {3, "查看评论", false, 0}};
    for (auto& c : cases) {
        auto cell = std::make_shared<CommBottomCell>(TableViewCell::Style::Default, "MerchantDetailCell11");
        cell->setDelegate(host);
        cell->setContentCell(c.count);
        EXPECT_EQ(cell->checkCommentBtn()->titleForState(ControlState::Normal), c.title);
        EXPECT_EQ(cell->imgMore()->isHidden(), !c.arrow);
        EXPECT_EQ(cell->checkCommentBtn()->frame(), Rect(0, c.y, 320, 40));
        // The arrow keeps the same frame in both cases; only whether it is hidden changes.
        EXPECT_EQ(cell->imgMore()->frame(), Rect(300, 23, 7, 13));
        cell->checkCommentBtn()->tap();
    }
    EXPECT_EQ(host->log, (std::vector<std::string>{"comments", "comments"}));
}

// Without a delegate a tap neither selects the button nor changes its title; with one, each tap
// toggles the title and calls loadMoreData with tag 4.
TEST(SectionViewsTest, LoadMoreFlipsOnlyWithADelegate) {
    auto host = std::make_shared<Host>();
    auto cell = std::make_shared<SectionBottomTitleCell>(TableViewCell::Style::Default, "more");
    cell->setSectionTag(4);
    cell->morButton()->tap();
    EXPECT_FALSE(cell->morButton()->isSelected());
    EXPECT_EQ(cell->morButton()->currentTitle(), "加载更多");
    cell->setDelegate(host);
    cell->morButton()->tap();
    EXPECT_EQ(cell->morButton()->currentTitle(), "点击收起");
    cell->morButton()->tap();
    EXPECT_EQ(cell->morButton()->currentTitle(), "加载更多");
    EXPECT_EQ(host->log, (std::vector<std::string>{"more 4", "more 4"}));
}

}  // namespace
}  // namespace norvi
