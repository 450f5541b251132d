// The timeline row: its layout from a share (texts with and without emoticons, grid sizes, reposts with and
// without pictures, counts), the photo grid and its GIF badge, and a row filled and refilled.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "social/ImageItemView.h"
#include "social/ImageListView.h"
#include "social/Share.h"
#include "social/StatusCell.h"
#include "social/StatusCellFrame.h"
#include "support/RunUntil.h"
#include "support/ScreenFixture.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Pictures at a closed port: their loads fail quickly.
json timelinePhotos(int n, const std::string& ending = ".png") {
    // Each picture is numbered by its index, so the second address ends in "p1" plus the ending.
    // TearDown waits for these failed loads to finish.
    json list = json::array();
    for (int i = 0; i < n; ++i)
        list.push_back({{"id", i}, {"small_img", "http://127.0.0.1:9/p" + std::to_string(i) + ending}});
    return list;
}

std::shared_ptr<Share> timelineShare(json dict) {
    auto share = std::make_shared<Share>();
    share->setJson(dict);
    return share;
}

// The counts 3, 12 and 0 are what the count texts show. "imgs" is filled only when photoCount is
// above 0.
json rowShareJson(const std::string& content, int photoCount = 0) {
    return {{"share_id", 9},
            {"user", {{"uid", 5}, {"user_name", "lily"}, {"user_avatar", "http://127.0.0.1:9/a.png"}}},
            {"content", content},
            {"time", "12-14 19:20"},
            {"collect_count", 3},
            {"comment_count", 12},
            {"relay_count", 0},
            {"imgs", timelinePhotos(photoCount)}};
}

// Text widths below are measured against the screen bounds, less the fixed left offsets of the
// row.
double rowWidth() { return Screen::main().bounds().width(); }
Size rowTextSize(const std::string& text, double width) {
    return TextMetrics::sizeOf(text, Font::systemFont(14), width);
}
double rowCountHeight() { return Font::systemFont(12).lineHeight(); }

class TimelineRowTest : public ScreenFixture {
protected:
    // Waits until no image load is pending before the fixture closes, so no load outlives the
    // test.
    void TearDown() override {
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; }));
        ScreenFixture::TearDown();
    }
};

TEST_F(TimelineRowTest, TextRowsWithAndWithoutEmoticons) {
    struct Case {
        const char* content;
        json expres;
        const char* shown;
    };
    // Each case gives the raw content, the emoticon tokens and the text expected on screen.
    const Case cases[] = {
        {"午饭吃什么", json::array(), "午饭吃什么"},
        // Every occurrence of each code goes; the codes take no room.
        {"好[微笑]吃[微笑][哭]", json::array({{{"key", "[微笑]"}}, {{"key", "[哭]"}}}), "好吃"},
        // A token without a key removes nothing.
        {"a[x]", json::array({{{"key", ""}}}), "a[x]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        json dict = rowShareJson(c.content);
        dict["parse_expres"] = c.expres;
        StatusCellFrame f;
        f.setShare(timelineShare(dict));
        EXPECT_EQ(f.shownText(), c.shown);
        EXPECT_EQ(f.iconFrame(), Rect(10, 10, 50, 50));
        const Size name = TextMetrics::sizeOf("lily", Font::systemFont(17), 0, 1);
        EXPECT_EQ(f.screenNameFrame(), Rect(70, 10, name.width, name.height));
        const Size time = TextMetrics::sizeOf("12-14 19:20", Font::systemFont(13), 0, 1);
        // The time is right-aligned to end at x 310, so its x depends on its own measured width.
        EXPECT_EQ(f.timeFrame(), Rect(310 - time.width, 10, time.width, time.height));
        const Size text = rowTextSize(c.shown, rowWidth() - 70);
        // The text starts at x 70 and 15 below the time, measured at the screen width minus 70.
        EXPECT_EQ(f.textFrame(), Rect(70, f.timeFrame().maxY() + 15, text.width, text.height));
        EXPECT_EQ(f.imageFrame(), Rect());
        EXPECT_EQ(f.retweetedFrame(), Rect());
        EXPECT_DOUBLE_EQ(f.collectFrame().minY(), f.textFrame().maxY() + 10);
        // The row is 10 below the text, then one count line, then 10 more.
        EXPECT_DOUBLE_EQ(f.cellHeight(), f.textFrame().maxY() + 10 + rowCountHeight() + 10);
    }
}

TEST_F(TimelineRowTest, GridSizesByCount) {
    struct Case {
        int count;
        Size size;
    };
    // Items are 60 with a 70 step. Two across give 130 (60 + 10 + 60), three give 200, and the
    // rows step 60, 130, 200, 270. A single picture is 100 square.
    const Case cases[] = {{1, {100, 100}}, {2, {130, 60}},  {3, {200, 60}},  {4, {200, 130}},
                          {5, {200, 130}}, {7, {200, 200}}, {9, {200, 200}}, {12, {200, 270}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(ImageListView::imageListSizeWithCount(c.count), c.size);
        StatusCellFrame f;
        f.setShare(timelineShare(rowShareJson("看图", c.count)));
        // The grid sits at x 70, 10 below the text, at the size the count gives.
        EXPECT_EQ(f.imageFrame(), Rect(70, f.textFrame().maxY() + 10, c.size.width, c.size.height));
        EXPECT_DOUBLE_EQ(f.cellHeight(), f.imageFrame().maxY() + 10 + rowCountHeight() + 10);
    }
}

TEST_F(TimelineRowTest, RepostsWithAndWithoutPictures) {
    json reposted = rowShareJson("新开的[微笑]咖啡馆");
    reposted["share_id"] = 77;
    reposted["parse_expres"] = json::array({{{"key", "[微笑]"}}});

    // Without pictures anywhere: the block holds "@author:text", the counts sit below it.
    json plain = rowShareJson("转发");
    plain["is_relay"] = 1;
    plain["relay_share"] = reposted;
    StatusCellFrame f;
    f.setShare(timelineShare(plain));
    ASSERT_TRUE(f.showsRetweeted());
    EXPECT_EQ(f.retweetedText(), "@lily:新开的咖啡馆");
    // The reposted text is measured 100 narrower than the screen, and the "@author:" prefix is
    // part of that text.
    const Size block = rowTextSize("@lily:新开的咖啡馆", rowWidth() - 100);
    EXPECT_EQ(f.retweetedTextFrame(), Rect(10, 20, block.width, block.height));
    EXPECT_EQ(f.retweetedImageFrame(), Rect());
    // The block starts right at the text bottom, with no gap, and is 80 narrower than the screen.
    // Its height is 20 above the text plus the text plus 10.
    EXPECT_EQ(f.retweetedFrame(), Rect(70, f.textFrame().maxY(), rowWidth() - 80, 20 + block.height + 10));
    EXPECT_DOUBLE_EQ(f.collectFrame().minY(), f.retweetedFrame().maxY() + 10);

    // The reposted share's pictures go inside the block.
    reposted["imgs"] = timelinePhotos(4);
    plain["relay_share"] = reposted;
    f.setShare(timelineShare(plain));
    EXPECT_EQ(f.retweetedImageFrame(), Rect(10, f.retweetedTextFrame().maxY() + 10, 200, 130));
    // With pictures, the block ends 10 below its own grid, not below its text.
    EXPECT_DOUBLE_EQ(f.retweetedFrame().height(), f.retweetedImageFrame().maxY() + 10);

    // Pictures of its own: the own grid and no block.
    json own = rowShareJson("转发", 2);
    own["is_relay"] = 1;
    own["relay_share"] = reposted;
    f.setShare(timelineShare(own));
    EXPECT_FALSE(f.showsRetweeted());
    EXPECT_EQ(f.retweetedFrame(), Rect());
    // Two pictures of its own: the 130 × 60 grid, even though the reposted share has four.
    EXPECT_EQ(f.imageFrame().size, Size(130, 60));
    EXPECT_DOUBLE_EQ(f.collectFrame().minY(), f.imageFrame().maxY() + 10);

    // A flag without a reposted share lays out no block.
    json flagOnly = rowShareJson("转发");
    flagOnly["is_relay"] = 1;
    f.setShare(timelineShare(flagOnly));
    EXPECT_FALSE(f.showsRetweeted());
}

TEST_F(TimelineRowTest, CountsStartAtNearlyHalfTheWidth) {
    StatusCellFrame f;
    f.setShare(timelineShare(rowShareJson("数")));
    EXPECT_EQ(f.collectText(), "喜欢：3");
    EXPECT_EQ(f.commentText(), "评论：12");
    EXPECT_EQ(f.relayText(), "转发：0");
    // For example, on a 320-point width the counts start at 153.6.
    EXPECT_DOUBLE_EQ(f.collectFrame().minX(), rowWidth() * 0.48);
    EXPECT_DOUBLE_EQ(f.commentFrame().minX(), f.collectFrame().maxX() + 10);
    EXPECT_DOUBLE_EQ(f.relayFrame().minX(), f.commentFrame().maxX() + 10);
    // Each count is exactly as wide as its text in the 12-point system font.
    EXPECT_EQ(f.commentFrame().width(), TextMetrics::widthOf("评论：12", Font::systemFont(12)));
}

TEST_F(TimelineRowTest, TheGridShowsAtMostNineAndMarksGifAddresses) {
    auto list = std::make_shared<ImageListView>();
    ImageListView& grid = *list;
    auto shareWith = [](int n) { return timelineShare(rowShareJson("", n)); };
    grid.setImageUrls(shareWith(4)->imgslist());
    // Four pictures fill two columns and two rows: 60-point items on a 70 step.
    const Rect four[] = {{0, 0, 60, 60}, {70, 0, 60, 60}, {0, 70, 60, 60}, {70, 70, 60, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(grid.items()[i]->isHidden());
        EXPECT_EQ(grid.items()[i]->frame(), four[i]);
        EXPECT_EQ(grid.items()[i]->contentMode(), ContentMode::ScaleAspectFill);
        EXPECT_TRUE(grid.items()[i]->clipsToBounds());
    }
    // Slots past the picture count stay in the grid but hidden.
    EXPECT_TRUE(grid.items()[4]->isHidden());
    EXPECT_EQ(grid.items()[1]->url(), "http://127.0.0.1:9/p1.png");

    grid.setImageUrls(shareWith(12)->imgslist());
    // Twelve addresses show every slot; the ninth is the last, at 140, 140.
    for (const auto& item : grid.items()) EXPECT_FALSE(item->isHidden());
    EXPECT_EQ(grid.items()[8]->frame(), Rect(140, 140, 60, 60));

    grid.setImageUrls(shareWith(1)->imgslist());
    EXPECT_EQ(grid.items()[0]->frame(), Rect(0, 0, 100, 100));
    // A single picture fills 100 × 100 and fits inside it rather than filling and clipping as the
    // grid slots do.
    EXPECT_EQ(grid.items()[0]->contentMode(), ContentMode::ScaleAspectFit);
    EXPECT_TRUE(grid.items()[1]->isHidden());
    EXPECT_FALSE(grid.isUserInteractionEnabled());

    struct Case {
        const char* url;
        bool badge;
    };
    // The ending is matched regardless of case, and only at the very end of the address, so a
    // query after ".gif" shows no badge.
    const Case cases[] = {{"http://127.0.0.1:9/a.GIF", true},
                          {"http://127.0.0.1:9/a.gif", true},
                          {"http://127.0.0.1:9/a.gif?w=60", false},
                          {"http://127.0.0.1:9/a.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto item = std::make_shared<ImageItemView>();
        item->setUrl(c.url);
        item->setFrame(Rect(0, 0, 60, 60));
        EXPECT_EQ(!item->gifView()->isHidden(), c.badge);
        const Size badge = item->gifView()->frame().size;
        // Whatever its size, the badge sits in the bottom-right corner of the 60 × 60 item.
        EXPECT_EQ(item->gifView()->frame(), Rect(60 - badge.width, 60 - badge.height, badge.width, badge.height));
    }
}

// The colour of the first character of `marked` in the label's runs.
std::optional<Color> runColourOf(const Label& label, const std::string& marked) {
    // Returns the colour of the first run whose text contains `marked`, or nothing if no run does.
    for (const auto& run : label.attributedText())
        if (run.text.find(marked) != std::string::npos) return run.color;
    return std::nullopt;
}

TEST_F(TimelineRowTest, AFilledRowColoursMentionsAndARefillKeepsNothing) {
    json dict = rowShareJson("和@amy: 吃[微笑]饭@bob: ", 0);
    dict["parse_expres"] = json::array({{{"key", "[微笑]"}}});
    // "nobody" never appears in the text, and "bob" is not listed, so "@bob:" keeps the plain grey
    // 102, 102, 102.
    dict["parse_user"] = json::array({{{"key", "amy"}}, {{"key", "nobody"}}});
    json reposted = rowShareJson("也找@amy: 去", 2);
    reposted["share_id"] = 77;
    reposted["user"]["user_name"] = "tom";
    // Only "amy" is listed for the repost, yet the "@tom:" author prefix is red as well.
    reposted["parse_user"] = json::array({{{"key", "amy"}}});
    dict["is_relay"] = 1;
    dict["relay_share"] = reposted;
    auto frame = std::make_shared<StatusCellFrame>();
    frame->setShare(timelineShare(dict));

    // The row is built with the reuse id "stauscel".
    auto cell = std::make_shared<StatusCell>("stauscel");
    cell->setStatusCellFrame(frame);
    EXPECT_EQ(cell->textLabel()->text(), "和@amy: 吃饭@bob: ");
    EXPECT_EQ(runColourOf(*cell->textLabel(), "@amy:"), Color::red());
    EXPECT_EQ(runColourOf(*cell->textLabel(), "@bob:"), Color::rgb(102, 102, 102));
    // The shown text is written back, so taking the codes out again changes nothing.
    EXPECT_EQ(frame->share()->content(), "和@amy: 吃饭@bob: ");
    EXPECT_EQ(StatusCellFrame::withoutEmoticons(*frame->share()), frame->share()->content());

    EXPECT_FALSE(cell->retweeted()->isHidden());
    EXPECT_EQ(cell->retweeted()->frame(), frame->retweetedFrame());
    // The block prefixes the reposted author as "@tom:" before the reposted text.
    EXPECT_EQ(cell->retweetedTextLabel()->text(), "@tom:也找@amy: 去");
    EXPECT_EQ(cell->retweetedTextLabel()->attributedText().front().text, "@tom:");
    EXPECT_EQ(cell->retweetedTextLabel()->attributedText().front().color, Color::red());
    EXPECT_EQ(runColourOf(*cell->retweetedTextLabel(), "@amy:"), Color::red());
    EXPECT_FALSE(cell->retweetedImageList()->isHidden());
    // With a reposted block, the row's own grid is hidden and the block's grid is shown.
    EXPECT_TRUE(cell->imageList()->isHidden());
    EXPECT_EQ(cell->collectLabel()->text(), "喜欢：3");

    // The same row for a share with pictures of its own.
    auto second = std::make_shared<StatusCellFrame>();
    second->setShare(timelineShare(rowShareJson("图", 3)));
    // Refilling the same cell with a second frame must clear the repost and show the row's own
    // grid.
    cell->setStatusCellFrame(second);
    EXPECT_TRUE(cell->retweeted()->isHidden());
    EXPECT_FALSE(cell->imageList()->isHidden());
    EXPECT_EQ(cell->imageList()->frame(), second->imageFrame());
    EXPECT_EQ(cell->textLabel()->text(), "图");
    // The text label can also be found by its tag.
    EXPECT_EQ(cell->viewWithTag(StatusCell::kTextTag), cell->textLabel());
}

}  // namespace
}  // namespace norvi
