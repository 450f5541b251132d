// The purchase-notes row: collapsed without notes, the heading panel over the notes' page, the height it takes
// once the page has loaded and what it tells its owner.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "deals/GoodsDetailNoticeCell.h"
#include "deals/GoodsDetailNoticeCellDelegate.h"
#include "home/HomeZtCell.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "support/AppFixture.h"

namespace norvi {
namespace {

// HeightLog keeps every height string the row hands to its delegate, in the order they arrive, so
// a test can compare the whole sequence; an empty vector means the row never reported.
class HeightLog : public GoodsDetailNoticeCellDelegate {
public:
    void refreshTableView(const std::string& height) override { heights.push_back(height); }
    std::vector<std::string> heights;
};

class GoodsDetailNoticeCellTest : public AppFixture {
protected:
    void TearDown() override {
        // Restores the WebView test defaults before the fixture's own teardown, so settings made
        // in one test do not carry into the next.
        WebView::resetDefaultsForTesting();
        AppFixture::TearDown();
    }
    // A row showing the notes whose page measures `pageHeight`.
    std::shared_ptr<GoodsDetailNoticeCell> notes(const std::string& pageHeight, bool known = false) {
        auto row = std::make_shared<GoodsDetailNoticeCell>();
        row->setDelegate(log);
        row->setCellContent("<p>须知</p>", known);
        // The answer can only be set after setCellContent, because the row has a web view only
        // once it has notes (the first test shows none without them); the page's height comes back
        // as the script's string answer.
        row->webView()->setScriptAnswer(HomeZtCell::kHeightScript, pageHeight);
        return row;
    }
    // Handed to each row through setDelegate; resetting this pointer, as the last test does,
    // leaves a row with no live owner to tell.
    std::shared_ptr<HeightLog> log = std::make_shared<HeightLog>();
};

TEST_F(GoodsDetailNoticeCellTest, NoNotesGiveARowOfHeightZero) {
    auto row = std::make_shared<GoodsDetailNoticeCell>();
    row->setDelegate(log);
    // The 44-point frame set first shows that empty notes shrink an existing frame to zero rather
    // than just starting at zero.
    row->setFrame(Rect(0, 0, 320, 44));
    row->setCellContent("", false);
    EXPECT_DOUBLE_EQ(row->frame().height(), 0);
    EXPECT_FLOAT_EQ(row->myHeight(), 0);
    EXPECT_FALSE(row->webView());
    // One tick gives any pending load its chance to run; with no notes there is none, so nothing
    // is reported.
    advance(1);
    EXPECT_TRUE(log->heights.empty());
}

TEST_F(GoodsDetailNoticeCellTest, NotesShowTheHeadingOverTheirPage) {
    auto row = notes("300");
    EXPECT_DOUBLE_EQ(row->frame().height(), 40) << "the heading's room until the page has loaded";
    EXPECT_EQ(row->headLabel()->text(), "购买须知");
    EXPECT_DOUBLE_EQ(row->headLabel()->font().size, 16);
    EXPECT_EQ(row->headLabel()->textColor(), Color::gray(0.24));
    EXPECT_EQ(row->iconView()->frame(), Rect(10, 10, 17, 17));
    ASSERT_TRUE(row->iconView()->image());
    EXPECT_EQ(row->iconView()->image()->name(), Image::named("ic_purchase_notes.png")->name());
    // The separator and the web view both start at y 37, so the page begins right under the
    // 0.6-point line inside the 40-point heading.
    EXPECT_DOUBLE_EQ(row->lineView()->frame().y(), 37);
    EXPECT_DOUBLE_EQ(row->lineView()->frame().height(), 0.6);
    EXPECT_EQ(row->panelView()->backgroundColor(), Color::white());

    const auto& web = row->webView();
    EXPECT_DOUBLE_EQ(web->frame().y(), 37);
    EXPECT_FALSE(web->isOpaque());
    EXPECT_FALSE(web->scrollView()->bounces());
    EXPECT_EQ(web->superview(), row->panelView());
    // The cover lies over everything else on the row.
    EXPECT_EQ(row->contentView()->subviews().back(), row->coverView());
    EXPECT_EQ(row->coverView()->backgroundColor(), Color::clear());

    // The HTML reaches the web view on a later run-loop turn, so the document is only checked
    // after advancing.
    advance(1);
    EXPECT_EQ(web->document().kind, WebDocument::Kind::HtmlText);
    EXPECT_EQ(web->document().html, "<p>须知</p>");
}

// Each case's heights follow from the page height h: web view h + 2.5, panel, cover and row h +
// 40, and the delegate is told h + 60 with six decimals (300 gives "360.000000", 12.5 gives
// "72.500000"). A known page is never reported, and "-40", "" or "nan" all count as 0, giving a
// 40-point row and "60.000000".
TEST_F(GoodsDetailNoticeCellTest, LoadedPageSizesTheRowAndTellsTheOwnerWhenAsked) {
    struct Case {
        const char* page;
        bool known;
        double h;
        std::vector<std::string> told;
    } cases[] = {
        {"300", false, 300, {"360.000000"}},
        {"12.5", false, 12.5, {"72.500000"}},
        {"300", true, 300, {}},
        // A page that answers nonsense gets no room.
        {"-40", false, 0, {"60.000000"}},
        {"", false, 0, {"60.000000"}},
        {"nan", false, 0, {"60.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + (c.known ? " known" : ""));
        // The log is shared by all cases, so it is emptied before each one.
        log->heights.clear();
        auto row = notes(c.page, c.known);
        advance(1);
        EXPECT_DOUBLE_EQ(row->webView()->frame().height(), c.h + 2.5);
        EXPECT_DOUBLE_EQ(row->panelView()->frame().height(), c.h + 40);
        EXPECT_DOUBLE_EQ(row->coverView()->frame().height(), c.h + 40);
        EXPECT_DOUBLE_EQ(row->frame().height(), c.h + 40);
        // myHeight keeps the page height alone, as a float, without the heading's 40 points.
        EXPECT_FLOAT_EQ(row->myHeight(), static_cast<float>(c.h));
        EXPECT_EQ(log->heights, c.told);
    }
}

TEST_F(GoodsDetailNoticeCellTest, AnEarlierTextsPageNoLongerSizesTheRow) {
    // Filled again before the first page has loaded: only the second page counts, and it was known.
    auto row = notes("300");
    auto first = row->webView();
    row->setCellContent("<p>b</p>", true);
    row->webView()->setScriptAnswer(HomeZtCell::kHeightScript, "80");
    advance(1);
    // Filling the row again replaces its web view, and the old one is taken out of the panel.
    EXPECT_NE(row->webView(), first);
    EXPECT_FALSE(first->superview());
    // 80 from the second page plus the 40-point heading; the first page's 300 never applies.
    EXPECT_DOUBLE_EQ(row->frame().height(), 120);
    EXPECT_TRUE(log->heights.empty());

    // Emptied while its page loads: the row stays collapsed.
    row->setCellContent("<p>c</p>", false);
    row->webView()->setScriptAnswer(HomeZtCell::kHeightScript, "500");
    // Emptying the row before the 500-point page loads must leave that pending answer with no
    // effect.
    row->setCellContent("", false);
    advance(1);
    EXPECT_DOUBLE_EQ(row->frame().height(), 0);
    EXPECT_FLOAT_EQ(row->myHeight(), 0);
    EXPECT_TRUE(log->heights.empty());
}

TEST_F(GoodsDetailNoticeCellTest, AbsentOrGoneOwnerAndAReleasedRow) {
    auto row = notes("100");
    log.reset();
    advance(1);
    // With the owner gone the row still sizes itself, 100 + 40; there is simply no one to report
    // to.
    EXPECT_DOUBLE_EQ(row->frame().height(), 140);

    // A row released while its page loads leaves nothing behind (the fixture checks the timers).
    auto loading = notes("100");
    std::weak_ptr<GoodsDetailNoticeCell> weak = loading;
    // The row must have no other strong owner while loading, or this release would not destroy it.
    loading.reset();
    EXPECT_TRUE(weak.expired());
    advance(1);

    // getCellHeight returns the height it is given and stores it in myHeight, replacing the 100
    // the page set.
    EXPECT_DOUBLE_EQ(row->getCellHeight(55.5f), 55.5);
    EXPECT_FLOAT_EQ(row->myHeight(), 55.5f);
}

}  // namespace
}  // namespace norvi
