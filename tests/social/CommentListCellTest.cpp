// The comment row: where its pieces go, the height it answers, the texts it shows and the thumbnail taps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/graphics/Image.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "social/CommentListCell.h"
#include "social/CommentListCellDelegate.h"
#include "social/GoodsComment.h"
#include "support/AppFixture.h"
#include "support/PictureServer.h"
#include "support/RecordOf.h"
#include "widgets/RatingView.h"

namespace norvi {
namespace {

using json = nlohmann::json;
// The thumbnails ask a closed port for their pictures; each test waits for those loads to fail before the
// fixture checks that nothing is left waiting.
class CommentListCellTest : public AppFixture {
protected:
    void TearDown() override {
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; }));
        AppFixture::TearDown();
    }
};

// Text of n full-width characters: 13 points each in the content's font, 23 to a 300-point line.
std::string fullWidth(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "好";
    return text;
}

json photos(int n) {
    json list = json::array();
    for (int i = 0; i < n; ++i) list.push_back("http://127.0.0.1:9/t" + std::to_string(i) + ".png");
    return list;
}

class TapLog : public CommentListCellDelegate {
public:
    void clickImage(const std::string& rowText, const std::string& indexText) override {
        taps.emplace_back(rowText, indexText);
    }
    std::vector<std::pair<std::string, std::string>> taps;
};

TEST_F(CommentListCellTest, HeightFollowsTheWrappedTextOrTheLastLineOfPhotos) {
    struct Case {
        const char* name;
        int chars;
        int photoCount;
        double height;
    } cases[] = {
        // 50 characters wrap to 3 lines of 15.6: the text ends at 32 + 46.8, the row 8 below.
        {"three lines, no photos", 50, 0, 32 + 3 * 15.6 + 8},
        {"no text, no photos", 0, 0, 32 + 8},
        // One line of text ends at 47.6; the photos start 15 below, one line of them is 60 high.
        {"one photo", 1, 1, 47.6 + 15 + 60},
        {"five photos fill one line", 1, 5, 47.6 + 15 + 60},
        {"seven photos take two lines", 1, 7, 47.6 + 15 + 66 + 60},
        {"eleven photos take three lines", 1, 11, 47.6 + 15 + 2 * 66 + 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = std::make_shared<CommentListCell>();
        const double height = row->setCellContent(
            record<GoodsComment>({{"content", fullWidth(c.chars)}, {"images", photos(c.photoCount)}}), 0);
        EXPECT_NEAR(height, c.height, 1e-9);
        EXPECT_NEAR(row->frame().height(), c.height, 1e-9);
        EXPECT_NEAR(row->lineView()->frame().y(), c.height - 0.5, 1e-9);
        EXPECT_DOUBLE_EQ(row->lineView()->frame().width(), 320);
        EXPECT_EQ(row->photoButtons().size(), static_cast<std::size_t>(c.photoCount));
    }
}

// Screens measure comment rows with rowHeight, without building a row: it must give the height a filled row
// lays itself out to, whatever the text, the photos and the screen's width.
TEST_F(CommentListCellTest, RowHeightWithoutARowIsTheFilledRowsHeight) {
    const std::string mixed = "Good value 好吃不贵, 12 dishes; 服务 slow at weekends.\n第二段\n\n" + fullWidth(40);
    const std::vector<std::pair<const char*, json>> comments = {
        {"no text", json::object()},
        {"one character", {{"content", "好"}}},
        {"long text", {{"content", fullWidth(400)}}},
        {"long mixed text with breaks", {{"content", mixed}}},
        {"with the merchant's reply", {{"content", fullWidth(30)}, {"reply_content", fullWidth(80)}}},
    };
    auto row = std::make_shared<CommentListCell>();
    for (double width : {320.0, 375.0, 414.0}) {
        Screen::main().setForTesting(Size(width, 568));
        for (const auto& [name, fields] : comments) {
            for (int photoCount = 0; photoCount <= 9; ++photoCount) {
                SCOPED_TRACE(std::string(name) + ", " + std::to_string(photoCount) + " photos, " +
                             std::to_string(width) + " points wide");
                json dict = fields;
                dict["images"] = photos(photoCount);
                const auto comment = record<GoodsComment>(dict);
                const double height = row->setCellContent(comment, 0);
                EXPECT_EQ(CommentListCell::rowHeight(comment), height);
                EXPECT_EQ(std::make_shared<CommentListCell>()->setCellContent(comment, 3), height);
                // The laid-out pieces end where the height says.
                const double lastBottom =
                    photoCount ? row->photoButtons().back()->frame().maxY() : row->contentLabel()->frame().maxY() + 8;
                EXPECT_DOUBLE_EQ(lastBottom, height);
                for (const auto& button : row->photoButtons()) EXPECT_LE(button->frame().maxY(), height);
            }
        }
    }
    Screen::main().resetForTesting();
}

TEST_F(CommentListCellTest, SevenPhotosGoFiveOnTheFirstLineAndTwoOnTheNext) {
    auto row = std::make_shared<CommentListCell>();
    row->setCellContent(record<GoodsComment>({{"content", "好"}, {"images", photos(7)}}), 0);
    const double first = 47.6 + 15;
    const std::vector<Point> origins = {{20, first},  {80, first},      {140, first},    {200, first},
                                        {260, first}, {20, first + 66}, {80, first + 66}};
    ASSERT_EQ(row->photoButtons().size(), origins.size());
    ASSERT_EQ(row->photoViews().size(), origins.size());
    for (std::size_t i = 0; i < origins.size(); ++i) {
        SCOPED_TRACE(i);
        const Rect button = row->photoButtons()[i]->frame();
        EXPECT_DOUBLE_EQ(button.x(), origins[i].x);
        EXPECT_NEAR(button.y(), origins[i].y, 1e-9);
        EXPECT_EQ(button.size, Size(60, 60));
        EXPECT_EQ(row->photoButtons()[i]->tag(), static_cast<std::int64_t>(i));
        // The thumbnail sits 5 points up and left of its button and is 50 x 50.
        const Rect photo = row->photoViews()[i]->frame();
        EXPECT_DOUBLE_EQ(photo.x(), origins[i].x - 5);
        EXPECT_NEAR(photo.y(), origins[i].y - 5, 1e-9);
        EXPECT_EQ(photo.size, Size(50, 50));
        EXPECT_TRUE(row->photoViews()[i]->image()) << "nopic.png until the picture comes";
    }
}

TEST_F(CommentListCellTest, ShowsNameTimeStarsAndText) {
    struct Case {
        const char* name;
        double nameWidth;  // what the name needs in 14 points, wrapped within 100
    } cases[] = {
        {"小王", 28},
        {"Tom", 3 * 0.55 * 14},
        {"一二三四五六七八九十", 7 * 14},  // wraps after 7 characters: 98 of its 100 points
        {"", 0},
    };
    auto row = std::make_shared<CommentListCell>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row->setCellContent(record<GoodsComment>({{"user_name", c.name},
                                                  {"create_time", "2024-06-01 12:00"},
                                                  {"time", "1天前"},
                                                  {"point", "3.5"},
                                                  {"content", "味道不错"}}),
                            0);
        EXPECT_EQ(row->nameLabel()->text(), c.name);
        EXPECT_NEAR(row->nameLabel()->frame().width(), c.nameWidth, 1e-9);
        EXPECT_EQ(row->nameLabel()->frame().origin, Point(10, 6));
        // The time starts 15 points after the name.
        EXPECT_EQ(row->timeLabel()->text(), "2024-06-01 12:00");
        EXPECT_NEAR(row->timeLabel()->frame().x(), c.nameWidth + 25, 1e-9);
        EXPECT_EQ(row->timeLabel()->frame().size, Size(140, 21));
        EXPECT_FLOAT_EQ(row->ratingView()->rating(), 3.5f);
        EXPECT_FALSE(row->ratingView()->canTouch());
        EXPECT_DOUBLE_EQ(row->ratingView()->frame().x(), 320 - 80);
        EXPECT_EQ(row->contentLabel()->text(), "味道不错");
        EXPECT_EQ(row->contentLabel()->frame().origin, Point(10, 32));
        EXPECT_DOUBLE_EQ(row->contentLabel()->frame().width(), 300);
        EXPECT_EQ(row->contentLabel()->numberOfLines(), 0);
        EXPECT_EQ(row->rowText(), "0");
    }
}

TEST_F(CommentListCellTest, ThumbnailTapTellsTheDelegateTheRowAndThePhoto) {
    auto log = std::make_shared<TapLog>();
    auto row = std::make_shared<CommentListCell>();
    row->setDelegate(log);
    row->setCellContent(record<GoodsComment>({{"images", photos(3)}}), 4);
    EXPECT_EQ(row->rowText(), "4");
    row->photoButtons()[2]->tap();
    row->photoButtons()[0]->tap();
    const std::vector<std::pair<std::string, std::string>> expected = {{"4", "2"}, {"4", "0"}};
    EXPECT_EQ(log->taps, expected);

    // Filled again for another row: the taps name the new row.
    row->setCellContent(record<GoodsComment>({{"images", photos(2)}}), 18446744073709551615ull);
    row->photoButtons()[1]->tap();
    EXPECT_EQ(log->taps.back(), std::make_pair(std::string("18446744073709551615"), std::string("1")));

    // Without a delegate, or with one that has gone, a tap does nothing.
    log->taps.clear();
    auto lone = std::make_shared<CommentListCell>();
    lone->setCellContent(record<GoodsComment>({{"images", photos(1)}}), 1);
    lone->photoButtons()[0]->tap();
    row->setDelegate(std::weak_ptr<CommentListCellDelegate>());
    row->photoButtons()[0]->tap();
    auto gone = std::make_shared<TapLog>();
    row->setDelegate(gone);
    gone.reset();
    row->photoButtons()[0]->tap();
    EXPECT_TRUE(log->taps.empty());
}

TEST_F(CommentListCellTest, AFilledAgainCellShowsOnlyTheNewCommentsPhotos) {
    // The screen measures every row on one cell: photos of an earlier comment must not stay behind.
    auto row = std::make_shared<CommentListCell>();
    row->setCellContent(record<GoodsComment>({{"content", "好"}, {"images", photos(7)}}), 0);
    const auto earlier = row->photoButtons();
    const double height = row->setCellContent(record<GoodsComment>({{"content", "好"}, {"images", photos(2)}}), 1);
    EXPECT_NEAR(height, 47.6 + 15 + 60, 1e-9);
    EXPECT_EQ(row->photoButtons().size(), 2u);
    for (const auto& button : earlier) EXPECT_FALSE(button->superview()) << "an earlier thumbnail stayed";
    std::size_t buttons = 0;
    for (const auto& view : row->contentView()->subviews())
        if (std::dynamic_pointer_cast<Button>(view)) ++buttons;
    EXPECT_EQ(buttons, 2u);

    EXPECT_NEAR(row->setCellContent(record<GoodsComment>({{"content", "好"}}), 2), 47.6 + 8, 1e-9);
    EXPECT_TRUE(row->photoButtons().empty());
    EXPECT_TRUE(row->photoViews().empty());
}

TEST_F(CommentListCellTest, ThumbnailShowsItsOwnPicture) {
    PictureServer pictures;
    pictures.serve("/a.png", solidPng(4, 2, 200, 0, 0));
    pictures.serve("/b.png", solidPng(2, 6, 0, 0, 200));
    auto row = std::make_shared<CommentListCell>();
    row->setCellContent(
        record<GoodsComment>({{"images", {pictures.url("/a.png"), pictures.url("/b.png")}}, {"oimages", {"x", "y"}}}),
        0);
    ASSERT_TRUE(runUntil([&] {
        const auto a = row->photoViews()[0]->image();
        const auto b = row->photoViews()[1]->image();
        return a && b && a->size() == Size(4, 2) && b->size() == Size(2, 6);
    }));
}

}  // namespace
}  // namespace norvi
