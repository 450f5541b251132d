// The share detail rows: each measures its own height (texts capped at 206 points, pictures clamped, linked
// pictures with their name and price or see button), the follow titles, emoticon views only when not
// measuring, the likers grid and a reused likers row, and the taps each row reports.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "social/Collect.h"
#include "social/CollectCell.h"
#include "social/CollectCellDelegate.h"
#include "social/Comment.h"
#include "social/CommentCell.h"
#include "social/CommentCellDelegate.h"
#include "social/Share.h"
#include "social/ShareItem.h"
#include "social/ShareItemCell.h"
#include "social/ShareItemCellDelegate.h"
#include "social/ShareRowText.h"
#include "social/ShareTitleCell.h"
#include "social/ShareTitleCellDelegate.h"
#include "support/AppFixture.h"
#include "support/PictureServer.h"
#include "widgets/LoomImageButton.h"
#include "widgets/NVGIFImageView.h"

namespace norvi {
namespace {

using json = nlohmann::json;

template <typename T>
T record(const json& dict) {
    T r;
    r.setJson(dict);
    return r;
}

std::size_t emoticonViews(const View& label) {
    std::size_t n = 0;
    for (const auto& view : label.subviews()) n += std::dynamic_pointer_cast<NVGIFImageView>(view) ? 1 : 0;
    return n;
}

// Every tap the rows report, as text.
class Taps : public ShareTitleCellDelegate,
             public ShareItemCellDelegate,
             public CollectCellDelegate,
             public CommentCellDelegate {
public:
    void onGzAction(std::int64_t share_id) override { seen.push_back("gz " + std::to_string(share_id)); }
    void onGoUserAction(std::int64_t uid) override { seen.push_back("user " + std::to_string(uid)); }
    void didSelectThumbAtIndex(int row) override { seen.push_back("thumb " + std::to_string(row)); }
    void onGoBuyAction(const std::string& type, const std::string& id) override { seen.push_back(type + " " + id); }
    std::vector<std::string> seen;
};

class ShareRowsTest : public AppFixture {
protected:
    // A text with one emoticon, long enough to wrap n times.
    json shareWith(const std::string& text, int follow = 0) {
        return {{"share_id", 12},
                {"user", {{"uid", 7}, {"user_name", "amy"}, {"user_avatar", pictures.url("/amy.png")}}},
                {"is_follow_user", follow},
                {"content", text},
                {"time", "刚刚"},
                {"source", "iPhone客户端"},
                {"parse_expres", json::array({{{"key", "[笑]"}, {"value", pictures.url("/e.gif")}}})}};
    }
    PictureServer pictures;
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(ShareRowsTest, TitleRowMeasuresItsCappedTextAndPlacesEmoticonsOnlyWhenShown) {
    auto row = std::make_shared<ShareTitleCell>();
    const double top = row->lbl_content()->frame().y();
    // One line of 16-point text with a 24-point box: the line is as high as the box.
    EXPECT_DOUBLE_EQ(row->setCellContent(record<Share>(shareWith("好[笑]")), true), top + 24 + 3);
    // A text far taller than 206 points is measured as 206.
    std::string longText;
    for (int i = 0; i < 400; ++i) longText += "长";
    EXPECT_DOUBLE_EQ(row->setCellContent(record<Share>(shareWith(longText)), true), top + 206 + 3);
    EXPECT_DOUBLE_EQ(row->lbl_content()->frame().height(), 206);
    EXPECT_DOUBLE_EQ(row->getCellHeight(), top + 209);

    // Measuring hands the label no emoticons: its draw places nothing.
    row->setCellContent(record<Share>(shareWith("好[笑]")), true);
    row->lbl_content()->layoutIfNeeded();
    EXPECT_EQ(emoticonViews(*row->lbl_content()), 0u);
    // Shown, the label's draw puts one view at the box it reports.
    row->setCellContent(record<Share>(shareWith("好[笑]")), false);
    row->lbl_content()->layoutIfNeeded();
    ASSERT_EQ(emoticonViews(*row->lbl_content()), 1u);
    EXPECT_EQ(row->lbl_content()->images().at(0).imgBounds, Rect(16, 0, 24, 24));

    row->setDelegate(taps);
    row->onGzAction();
    row->onGoUserAction();
    EXPECT_EQ(taps->seen, (std::vector<std::string>{"gz 12", "user 7"}));
}

TEST_F(ShareRowsTest, FollowTitles) {
    const struct {
        int follow;
        const char* title;
        const char* background;
    } cases[] = {{1, "取消关注", "ico_gz1.png"}, {0, "关注  ", "ico_gz.png"}, {-1, "关注  ", "ico_gz.png"}};
    auto row = std::make_shared<ShareTitleCell>();
    for (const auto& c : cases) {
        row->setCellContent(record<Share>(shareWith("x", c.follow)), false);
        EXPECT_EQ(row->gz_btn()->titleForState(ControlState::Normal), std::string(c.title)) << c.follow;
        ASSERT_TRUE(row->gz_btn()->currentBackgroundImage()) << c.follow;
        EXPECT_EQ(row->gz_btn()->currentBackgroundImage(), Image::named(c.background)) << c.follow;
    }
}

TEST_F(ShareRowsTest, ReplyRowSkipsItsAvatarAndEmoticonsWhileMeasuring) {
    auto row = std::make_shared<CommentCell>();
    const json reply = {{"user_id", 4},
                        {"user_name", "bob"},
                        {"user_avatar", pictures.url("/bob.png")},
                        {"content", "回复 @amy:[笑]"},
                        {"parse_user", json::array({{{"key", "amy"}}})},
                        {"parse_expres", json::array({{{"key", "[笑]"}, {"value", pictures.url("/e.gif")}}})}};
    const double top = row->lbl_content()->frame().y();
    const double height = row->setCellContent(record<Comment>(reply), true);
    EXPECT_DOUBLE_EQ(height, top + 24 + 10);
    EXPECT_DOUBLE_EQ(row->line()->frame().y(), height - 0.5);
    EXPECT_FALSE(row->user_avatar()->imageURL());
    row->lbl_content()->layoutIfNeeded();
    EXPECT_EQ(emoticonViews(*row->lbl_content()), 0u);

    row->setCellContent(record<Comment>(reply), false);
    EXPECT_EQ(row->user_avatar()->imageURL(), pictures.url("/bob.png"));
    row->lbl_content()->layoutIfNeeded();
    EXPECT_EQ(emoticonViews(*row->lbl_content()), 1u);
    // The mention is red over the reply's bold blue-grey.
    const auto& text = row->lbl_content()->text();
    EXPECT_EQ(text.attributesAt(3).color, Color::red());
    EXPECT_EQ(text.attributesAt(0).color, Color(87 / 255.0, 108 / 255.0, 137 / 255.0));
    row->setDelegate(taps);
    row->onGoUserAction();
    EXPECT_EQ(taps->seen, (std::vector<std::string>{"user 4"}));
}

TEST_F(ShareRowsTest, PictureRowsClampAndShowTheirLink) {
    EXPECT_EQ(ShareItemCell::pictureSize(600, 900), Size(156, 234));
    EXPECT_EQ(ShareItemCell::pictureSize(1000, 200), Size(320, 64));
    EXPECT_EQ(ShareItemCell::pictureSize(300, 234), Size(300, 234));

    const struct {
        const char* type;
        bool see;
        bool price;
        const char* goes;
    } cases[] = {{"sharefyouhui", true, false, "sharefyouhui 9"}, {"shareevent", true, false, "shareevent 9"},
                 {"sharetuan", false, true, "sharetuan 9"},       {"sharegoods", false, true, "sharegoods 9"},
                 {"sharebyouhui", false, true, "sharebyouhui 9"}, {"g", false, true, "g http://shop/x"}};
    auto row = std::make_shared<ShareItemCell>();
    row->setDelegate(taps);
    for (const auto& c : cases) {
        const ShareItem item = record<ShareItem>({{"img_width", 300},
                                                  {"img_height", 200},
                                                  {"type", c.type},
                                                  {"data_id", 9},
                                                  {"data_name", "套餐"},
                                                  {"taoke_url", "http://shop/x"},
                                                  {"price_format", "¥9"}});
        const double height = row->setCellContent(&item, 3);
        const Rect name = row->lbl_name()->frame();
        EXPECT_DOUBLE_EQ(name.y(), ShareItemCell::kPictureTop + 200 + 5) << c.type;
        EXPECT_DOUBLE_EQ(height, name.y() + name.height() + 20) << c.type;
        EXPECT_EQ(row->img()->frame(), Rect(10, 5, 300, 200)) << c.type;
        EXPECT_EQ(!row->btn_go_see()->isHidden(), c.see) << c.type;
        EXPECT_EQ(!row->taoke_url()->isHidden(), c.price) << c.type;
        if (c.price) {
            EXPECT_EQ(row->taoke_url()->titleForState(ControlState::Normal), std::string(" ¥9")) << c.type;
        }
        EXPECT_DOUBLE_EQ(row->taoke_url()->frame().maxY(), name.y() - 2) << c.type;
        taps->seen.clear();
        row->onGoBuyAction();
        EXPECT_EQ(taps->seen, std::vector<std::string>{c.goes}) << c.type;
    }

    // A plain photo shows only the picture, and the row ends 10 points below it: a row that showed a linked
    // picture hides the name and buttons, a fresh row never builds them.
    const ShareItem photo = record<ShareItem>({{"img_width", 600}, {"img_height", 900}, {"type", "photo"}});
    EXPECT_DOUBLE_EQ(row->setCellContent(&photo, 4), 5 + 234 + 10);
    EXPECT_TRUE(row->lbl_name()->isHidden());
    EXPECT_TRUE(row->taoke_url()->isHidden());
    EXPECT_TRUE(row->btn_go_see()->isHidden());
    EXPECT_EQ(row->img()->frame(), Rect(82, 5, 156, 234));
    auto plainRow = std::make_shared<ShareItemCell>();
    const std::size_t built = plainRow->contentView()->subviews().size();
    EXPECT_DOUBLE_EQ(plainRow->setCellContent(&photo, 4), 5 + 234 + 10);
    EXPECT_EQ(plainRow->contentView()->subviews().size(), built);
    EXPECT_FALSE(plainRow->lbl_name() || plainRow->taoke_url() || plainRow->btn_go_see());
    taps->seen.clear();
    row->didSelectThumbAtIndex();
    EXPECT_EQ(taps->seen, std::vector<std::string>{"thumb 4"});
    // No record: nothing changes.
    EXPECT_DOUBLE_EQ(row->setCellContent(nullptr, 5), 5 + 234 + 10);
}

TEST_F(ShareRowsTest, LikersGridAndAReusedRow) {
    std::vector<Collect> likers;
    for (int i = 1; i <= 9; ++i) likers.push_back(record<Collect>({{"uid", 100 + i}}));
    auto row = std::make_shared<CollectCell>();
    row->setDelegate(taps);
    EXPECT_DOUBLE_EQ(row->setCellContent(likers), CollectCell::kRowHeight);
    ASSERT_EQ(row->avatars().size(), 9u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row->avatars()[i]->frame(), Rect(25 + 35 * i, 5, 30, 30)) << i;
    EXPECT_EQ(row->avatars()[8]->frame(), Rect(25, 40, 30, 30));
    row->avatars()[8]->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(taps->seen, std::vector<std::string>{"user 109"});

    // Filled again with the same likers (as every reload of the table does), the row keeps its avatars; one
    // liker with another avatar address, or one liker more, builds them anew.
    const auto before = row->avatars();
    row->setCellContent(likers);
    EXPECT_EQ(row->avatars(), before);
    auto changed = likers;
    changed[4].setUser_avatar("http://pictures/4.png");
    row->setCellContent(changed);
    ASSERT_EQ(row->avatars().size(), 9u);
    EXPECT_NE(row->avatars()[0], before[0]);
    EXPECT_EQ(row->avatars()[4]->imageURL(), std::optional<std::string>("http://pictures/4.png"));
    const auto withChanged = row->avatars();
    changed.push_back(record<Collect>({{"uid", 200}}));
    row->setCellContent(changed);
    ASSERT_EQ(row->avatars().size(), 10u);
    EXPECT_NE(row->avatars()[0], withChanged[0]);

    // Filled again with one liker, the row holds only that avatar: no former liker shows or opens.
    row->setCellContent({record<Collect>({{"uid", 5}})});
    std::size_t buttons = 0;
    for (const auto& view : row->contentView()->subviews())
        buttons += std::dynamic_pointer_cast<LoomImageButton>(view) ? 1 : 0;
    EXPECT_EQ(buttons, 1u);
    ASSERT_EQ(row->avatars().size(), 1u);
    EXPECT_EQ(row->avatars()[0]->tag(), 5);
}

// The share detail measures a reply from the record alone (CommentCell::rowHeight, no row built): it must be
// the height the row filled with that reply lays itself out to, shown or measuring, whatever the text and its
// emoticon pictures, on a fresh row or on one that showed a longer reply before.
TEST_F(ShareRowsTest, AReplyMeasuredWithoutARowIsAsTallAsTheRowShowingIt) {
    const json smile = {{"key", "[笑]"}, {"value", ""}};
    auto emoticons = [](int n) {
        std::string text = "看看";
        for (int i = 0; i < n; ++i) text += "[笑]";
        return text + "好吃";
    };
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "锅底很香，毛肚新鲜，周末排队半小时。";
    const std::vector<std::pair<const char*, json>> replies = {
        {"no text", {{"content", ""}}},
        // 35 letters of 7.15 points: one line in the text's 256 points, two in anything under 250.25.
        {"a line just as wide as the text", {{"content", std::string(35, 'a')}}},
        {"long text, capped", {{"content", longText}}},
        {"emoji", {{"content", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBB 好吃 \xF0\x9F\x98\x80 ok"}}},
        {"one picture", {{"content", emoticons(1)}, {"parse_expres", json::array({smile})}}},
        {"three pictures", {{"content", emoticons(3)}, {"parse_expres", json::array({smile})}}},
        {"nine pictures", {{"content", emoticons(9)}, {"parse_expres", json::array({smile})}}},
        {"a mention, a topic and line breaks",
         {{"content", "回复 @amy: #美食节#\n\n[笑]"},
          {"parse_expres", json::array({smile})},
          {"parse_user", json::array({{{"key", "amy"}}})},
          {"parse_events", json::array({{{"key", "美食节"}}})}}},
    };
    auto reused = std::make_shared<CommentCell>();
    for (double width : {320.0, 414.0}) {
        Screen::main().setForTesting(Size(width, 568));
        for (const auto& [name, fields] : replies) {
            SCOPED_TRACE(std::string(name) + ", " + std::to_string(width) + " points wide");
            json dict = fields;
            dict["user_name"] = "bob";
            const Comment reply = record<Comment>(dict);
            const double measured = CommentCell::rowHeight(reply);
            EXPECT_EQ(std::make_shared<CommentCell>()->setCellContent(reply, true), measured);
            auto shown = std::make_shared<CommentCell>();
            EXPECT_EQ(shown->setCellContent(reply, false), measured);
            EXPECT_EQ(shown->frame().height(), measured);
            // The text ends 10 points above the row's foot, the separator half a point above it.
            EXPECT_EQ(shown->lbl_content()->frame().maxY() + 10, measured);
            EXPECT_DOUBLE_EQ(shown->line()->frame().y(), measured - 0.5);
            reused->setCellContent(record<Comment>({{"content", longText}}), false);
            EXPECT_EQ(reused->setCellContent(reply, false), measured);
        }
    }
    Screen::main().resetForTesting();
    // The long reply's text is capped, pictures make their line as high as a picture.
    EXPECT_EQ(CommentCell::rowHeight(record<Comment>({{"content", longText}})), 30 + ShareRowText::kCap + 10);
    EXPECT_EQ(CommentCell::rowHeight(record<Comment>({{"content", emoticons(1)}, {"parse_expres", {smile}}})),
              30 + 24 + 10);
}

// The share's other rows too: the title from its text, a picture from its size and linked name, the likers'
// row as built, each as tall as the row filled with the same record.
TEST_F(ShareRowsTest, TitlePictureAndLikersMeasuredWithoutARowAreAsTallAsTheRowsShowingThem) {
    std::string longText;
    for (int i = 0; i < 30; ++i) longText += "周末和@amy 去吃了老北京火锅[笑]，毛肚新鲜。";
    for (const std::string& text : {std::string(), std::string("好[笑]"), longText, std::string("a\n\nb")}) {
        SCOPED_TRACE(text.substr(0, 20));
        const Share share = record<Share>(shareWith(text));
        const double measured = ShareTitleCell::rowHeight(share);
        EXPECT_EQ(std::make_shared<ShareTitleCell>()->setCellContent(share, true), measured);
        auto shown = std::make_shared<ShareTitleCell>();
        EXPECT_EQ(shown->setCellContent(share, false), measured);
        EXPECT_EQ(shown->frame().height(), measured);
    }

    std::string longName;
    for (int i = 0; i < 40; ++i) longName += "老北京火锅双人套餐";
    const std::vector<json> pictures = {
        {{"img_width", 600}, {"img_height", 900}, {"type", "photo"}},
        {{"img_width", 1000}, {"img_height", 200}},
        {{"img_width", 0}, {"img_height", 0}},
        {{"img_width", 300}, {"img_height", 200}, {"type", "sharetuan"}, {"data_name", "套餐"}},
        {{"img_width", 700}, {"img_height", 300}, {"type", "shareevent"}, {"data_name", longName}},
        {{"img_width", 300}, {"img_height", 200}, {"type", "g"}, {"data_name", ""}},
    };
    for (const json& fields : pictures) {
        SCOPED_TRACE(fields.dump());
        const ShareItem item = record<ShareItem>(fields);
        const double measured = ShareItemCell::rowHeight(item);
        auto shown = std::make_shared<ShareItemCell>();
        EXPECT_EQ(shown->setCellContent(&item, 0), measured);
        EXPECT_EQ(shown->frame().height(), measured);
    }

    for (int count : {0, 1, 9, 20}) {
        std::vector<Collect> likers(static_cast<std::size_t>(count), record<Collect>({{"uid", 3}}));
        EXPECT_EQ(std::make_shared<CollectCell>()->setCellContent(likers), CollectCell::rowHeight(likers)) << count;
    }
}

}  // namespace
}  // namespace norvi
