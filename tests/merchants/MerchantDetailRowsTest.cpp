// The store detail's rows: the outlet row (its height, its taps and the call it asks for), the head row with
// its photos and rating, and the description row.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "deals/OtherMerchantCell.h"
#include "deals/OtherMerchantCellDelete.h"
#include "deals/OtherMerchat.h"
#include "merchants/Merchant.h"
#include "merchants/MerchantDetailsCell2.h"
#include "merchants/MerchantDetailsCell2Delegate.h"
#include "merchants/MerchantDetailsHeadCell.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/WebView.h"
#include "support/AppFixture.h"
#include "support/PictureServer.h"
#include "support/RecordOf.h"
#include "widgets/RatingView.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// Pictures the rows load must have arrived or failed before the fixture checks that nothing is left waiting.
class MerchantDetailRowsTest : public AppFixture {
protected:
    // runUntil keeps the app running until the shared loader has no picture waiting, and it fails
    // the test if that never happens; the base TearDown runs only afterwards, so its own checks
    // see an idle loader.
    void TearDown() override {
        EXPECT_TRUE(runUntil([] { return ImageLoader::shared().waitingCount() == 0; }));
        AppFixture::TearDown();
    }
};

// Text of n full-width characters: 13 points each in the address's font, 19 to a 250-point line.
std::string fullWidthText(int n) {
    std::string text;
    // Each pass appends one multi-byte character, so n counts characters, not bytes; 40 of them
    // wrap as 19 + 19 + 2, which gives the three-line case below.
    for (int i = 0; i < n; ++i) text += "路";
    return text;
}

// Records the id passed on each outlet tap, in order, so a test can check both how many taps
// reached it and which outlet each one named.
class OutletTaps : public OtherMerchantCellDelete {
public:
    void gotoDetailMerchant(std::int32_t merchantId) override { ids.push_back(merchantId); }
    std::vector<std::int32_t> ids;
};

// The row height is the address height plus 56. A one-line address (15.6) gives 71.6, and an empty
// or missing address gives exactly 56.
TEST_F(MerchantDetailRowsTest, OutletRowIsAsHighAsItsAddress) {
    struct Case {
        const char* name;
        json address;
        // Height of the address label: 15.6 for each wrapped line, 0 when there is no text.
        double addressHeight;
    } cases[] = {
        {"empty address", "", 0},
        {"missing address", nullptr, 0},
        {"one line", "五四路1号", 15.6},
        {"exactly one full line", fullWidthText(19), 15.6},
        {"three lines", fullWidthText(40), 3 * 15.6},
    };
    // One cell filled again and again, as a host measures every outlet on one cell.
    auto row = std::make_shared<OtherMerchantCell>();
    // The same row is refilled on every pass, so each frame below must come from the current
    // address and not from the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setCellContent returns the row's height; the json null case checks that a missing
        // address is measured like an empty one.
        const double height = row->setCellContent(record<OtherMerchat>({{"name", "分店"}, {"address", c.address}}));
        const double H = c.addressHeight + 56;
        EXPECT_NEAR(height, H, 1e-9);
        EXPECT_NEAR(row->cellHeight(), H, 1e-9);
        EXPECT_NEAR(row->frame().height(), H, 1e-9);

        EXPECT_EQ(row->merchantName()->frame(), Rect(10, 10, 250, 21));
        const Rect address = row->merchantLocation()->frame();
        EXPECT_EQ(address.origin, Point(10, 41));
        EXPECT_NEAR(address.height(), c.addressHeight, 1e-9);
        EXPECT_LE(address.width(), 250);
        EXPECT_EQ(row->merchantLocation()->numberOfLines(), 0);

        // The phone column: a line 55 points from the right edge, the button centred beside it.
        const Rect line = row->sepLine()->frame();
        // 265 is 320 - 55. With a line height of H - 20 there are 10 points above and below the
        // line.
        EXPECT_DOUBLE_EQ(line.x(), 265);
        EXPECT_DOUBLE_EQ(line.y(), 10);
        EXPECT_DOUBLE_EQ(line.width(), 1);
        EXPECT_NEAR(line.height(), H - 20, 1e-9);
        const Rect phone = row->telImage()->frame();
        EXPECT_DOUBLE_EQ(phone.x(), 275);
        // This centres the 32-point button vertically; for H = 56 its top is at 12.
        EXPECT_NEAR(phone.y(), H / 2 - 16, 1e-9);
        EXPECT_EQ(phone.size, Size(30, 32));
        EXPECT_NEAR(row->bottomLine()->frame().y(), H - 0.5, 1e-9);
        EXPECT_DOUBLE_EQ(row->bottomLine()->frame().width(), 320);
        const Rect tapArea = row->ClickButton()->frame();
        EXPECT_EQ(tapArea.origin, Point(0, 0));
        // The tap area ends at the separator line, so a touch in the phone column never reaches
        // it.
        EXPECT_DOUBLE_EQ(tapArea.width(), 265);
        EXPECT_NEAR(tapArea.height(), H, 1e-9);
    }
}

// The id arrives as text and the phone number as a json number; phoneNum still returns the digits
// as text.
TEST_F(MerchantDetailRowsTest, OutletRowShowsTheOutlet) {
    auto row = std::make_shared<OtherMerchantCell>();
    row->setCellContent(
        record<OtherMerchat>({{"id", "31"}, {"name", "东街店"}, {"address", "东街8号"}, {"tel", 87654321}}));
    EXPECT_EQ(row->merchantName()->text(), "东街店");
    EXPECT_EQ(row->merchantLocation()->text(), "东街8号");
    EXPECT_EQ(row->merchantId(), "31");
    EXPECT_EQ(row->phoneNum(), "87654321");
}

TEST_F(MerchantDetailRowsTest, TapLeftOfTheLineOpensTheOutletThePhoneButtonDoesNot) {
    auto taps = std::make_shared<OutletTaps>();
    auto row = std::make_shared<OtherMerchantCell>();
    row->setDelegate(taps);
    const double H = row->setCellContent(record<OtherMerchat>({{"id", 42}, {"tel", "12345"}, {"address", "x"}}));

    // Both points lie left of x 265, inside the tap area, and each one reports id 42 once.
    EXPECT_TRUE(row->tapAt(Point(100, H / 2)));
    EXPECT_TRUE(row->tapAt(Point(5, 5)));
    EXPECT_EQ(taps->ids, (std::vector<std::int32_t>{42, 42}));

    // The phone button: a call, no store.
    EXPECT_TRUE(row->tapAt(Point(290, H / 2)));
    // x 290 lies on the phone button, which spans 275 to 305. The delegate still has two ids, and
    // only the telprompt address is opened.
    EXPECT_EQ(taps->ids.size(), 2u);
    EXPECT_EQ(Application::shared().openedURLs(), std::vector<std::string>{"telprompt:12345"});

    // Filled with another outlet, the row names that one.
    row->setCellContent(record<OtherMerchat>({{"id", -7}}));
    // After a refill the tap reports the new id, a negative one here, exactly as it was given.
    row->ClickButton()->tap();
    EXPECT_EQ(taps->ids.back(), -7);

    // Without a delegate, or with one that has gone, a tap does nothing.
    taps->ids.clear();
    // An empty weak_ptr stands for no delegate at all.
    row->setDelegate(std::weak_ptr<OtherMerchantCellDelete>());
    row->ClickButton()->tap();
    auto gone = std::make_shared<OutletTaps>();
    row->setDelegate(gone);
    // The delegate is released while the row still points at it; the next tap must leave the
    // recorded ids untouched.
    gone.reset();
    row->ClickButton()->tap();
    EXPECT_TRUE(taps->ids.empty());
}

TEST_F(MerchantDetailRowsTest, PhoneButtonCallsTheNumberEscapedOrSaysThereIsNone) {
    struct Case {
        json tel;
        // An empty string marks the cases that must raise the no-number alert; the check on its
        // first character below chooses the branch.
        const char* opened;  // "": the alert, nothing opened
    } cases[] = {
        {"", ""},
        {nullptr, ""},
        {"0591-88881234", "telprompt:0591-88881234"},
        {12345, "telprompt:12345"},
        // Blanks and the characters that end or extend an address stay inside the number.
        {"0591 8888 1234", "telprompt:0591%208888%201234"},
        {"110?call=120", "telprompt:110%3Fcall%3D120"},
        {"110#120", "telprompt:110%23120"},
        {"110/../120", "telprompt:110%2F..%2F120"},
        {"+86 591;ext=2", "telprompt:%2B86%20591%3Bext%3D2"},
        {"0591 电话", "telprompt:0591%20%E7%94%B5%E8%AF%9D"},
        // Text without a digit is no number: the same alert as an empty one.
        {"电话", ""},
        {" - ", ""},
        // An escape already in the text stays text: the phone reads "%20", not a blank.
        {"1%202", "telprompt:1%25202"},
    };
    auto row = std::make_shared<OtherMerchantCell>();
    // Only the number after telprompt: is escaped. Digits, '-' and '.' stay as they are, while
    // blanks, '+', '/', '?', '#', ';', '=' and '%' become percent codes, so "1%202" becomes
    // "1%25202". Non-ASCII text is escaped byte by byte.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tel.dump());
        // Both records are cleared for every case, so each case sees only its own opened address
        // or alert.
        Application::shared().resetForTesting();
        AlertView::dismissAllForTesting();
        row->setCellContent(record<OtherMerchat>({{"tel", c.tel}}));
        // Firing the touch-down actions presses the button as a real touch would.
        row->telImage()->sendActions(ControlEvent::TouchDown);
        if (*c.opened) {
            EXPECT_EQ(Application::shared().openedURLs(), std::vector<std::string>{c.opened});
            EXPECT_FALSE(AlertView::topAlert());
        } else {
            EXPECT_TRUE(Application::shared().openedURLs().empty());
            ASSERT_TRUE(AlertView::topAlert());
            EXPECT_EQ(AlertView::topAlert()->message().value_or(""), "亲，该商家暂时没有添加电话号码哦~");
        }
    }
    // The button acts on touch-down.
    EXPECT_EQ(row->telImage()->actionCount(ControlEvent::TouchDown), 1u);
    // The single touch-down action and the absence of any touch-up-inside action mean that the
    // send above is the only way to the call.
    EXPECT_EQ(row->telImage()->actionCount(ControlEvent::TouchUpInside), 0u);
}

TEST_F(MerchantDetailRowsTest, HeadRowShowsTheGalleryOrTheCover) {
    // Each picture has its own width and height, so the size alone shows which file ended up in
    // which view.
    PictureServer pictures;
    pictures.serve("/cover.png", solidPng(4, 2, 200, 0, 0));
    pictures.serve("/a.png", solidPng(2, 6, 0, 200, 0));
    pictures.serve("/b.png", solidPng(6, 2, 0, 0, 200));
    const json cover = pictures.url("/cover.png");
    const json a = {{"image", pictures.url("/a.png")}, {"brief", "门头"}};
    const json b = {{"image", pictures.url("/b.png")}};
    // Gives an empty Size when the view is not an ImageView or has no image yet; the polling below
    // treats that as not yet loaded.
    auto imageOf = [](const std::shared_ptr<View>& view) {
        auto picture = std::dynamic_pointer_cast<ImageView>(view);
        return picture && picture->image() ? picture->image()->size() : Size();
    };

    struct Case {
        const char* name;
        json storeInfo;
        std::vector<Size> shown;  // one picture, or the carousel's pages
    } cases[] = {
        {"no gallery: the cover", {{"preview", cover}}, {Size(4, 2)}},
        {"an empty gallery: the cover", {{"preview", cover}, {"store_images", json::array()}}, {Size(4, 2)}},
        {"one photo, not the cover", {{"preview", cover}, {"store_images", {a}}}, {Size(2, 6)}},
        {"two photos: a carousel", {{"preview", cover}, {"store_images", {a, b}}}, {Size(2, 6), Size(6, 2)}},
    };
    // One row is refilled for every case, so each fill must remove the single picture or the
    // carousel left by the case before it.
    auto row = std::make_shared<MerchantDetailsHeadCell>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        row->setCellContent(record<Merchant>({{"store_info", c.storeInfo}}));
        std::vector<std::shared_ptr<View>> pages;
        if (c.shown.size() == 1) {
            ASSERT_TRUE(row->pictureView());
            EXPECT_FALSE(row->carousel());
            // The photo area is 320 x 194.24, that is 0.607 of the width.
            EXPECT_EQ(row->pictureView()->frame(), Rect(0, 0, 320, 320 * 0.607));
            EXPECT_EQ(row->pictureView()->borderWidth(), 0);
            pages.push_back(row->pictureView());
        } else {
            ASSERT_TRUE(row->carousel());
            EXPECT_FALSE(row->pictureView());
            EXPECT_EQ(row->carousel()->frame(), Rect(0, 0, 320, 320 * 0.607));
            EXPECT_EQ(row->carousel()->pageControlAliment(), 0) << "dots at the right";
            EXPECT_EQ(row->carousel()->pageControlDotSize(), Size(4, 4));
            EXPECT_DOUBLE_EQ(row->carousel()->autoScrollTimeInterval(), 10);
            // The interval is set to 10, yet no timer exists.
            EXPECT_FALSE(row->carousel()->timer()) << "this carousel never turns by itself";
            pages = row->carousel()->imagesGroup();
        }
        ASSERT_EQ(pages.size(), c.shown.size());
        // Pictures load asynchronously, so this keeps running until every page holds its expected
        // size, in order.
        EXPECT_TRUE(runUntil([&] {
            for (std::size_t i = 0; i < pages.size(); ++i)
                if (imageOf(pages[i]) != c.shown[i]) return false;
            return true;
        }));
        // Only this store's photos are in the row; the caption strip stays over them.
        std::size_t photoViews = 0;
        // Exactly one photo view may be left among the subviews, which proves the previous case's
        // view was taken out.
        for (const auto& view : row->contentView()->subviews())
            if (view == row->pictureView() || view == row->carousel()) ++photoViews;
        EXPECT_EQ(photoViews, 1u);
        const std::shared_ptr<View> photoArea =
            pages.size() == 1 ? std::shared_ptr<View>(row->pictureView()) : std::shared_ptr<View>(row->carousel());
        // The photo view must be the first subview, which keeps it beneath the caption strip.
        EXPECT_EQ(row->contentView()->subviews().front(), photoArea);
    }

    // A store with no photos and no cover keeps the placeholder.
    row->setCellContent(record<Merchant>({{"store_info", {{"name", "无图店"}}}}));
    ASSERT_TRUE(row->pictureView());
    ASSERT_TRUE(row->pictureView()->image());
    // Images are compared by size, since the placeholder is only available as a named image.
    EXPECT_EQ(row->pictureView()->image()->size(), Image::named("nopic.png")->size());
}

TEST_F(MerchantDetailRowsTest, HeadRowCaptionShowsNameStarsAndTheAverage) {
    struct Case {
        json avg;
        float stars;
        const char* text;
    } cases[] = {{3.66, 3.5f, "3.7"}, {"4.5", 4.5f, "4.5"}, {nullptr, 0.0f, "0.0"}, {5, 5.0f, "5.0"}};
    auto row = std::make_shared<MerchantDetailsHeadCell>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        row->setCellContent(record<Merchant>({{"store_info", {{"name", "老街小馆"}, {"avg_point", c.avg}}}}));
        EXPECT_EQ(row->titleLabel()->text(), "老街小馆");
        EXPECT_FLOAT_EQ(row->ratingView()->rating(), c.stars);
        EXPECT_EQ(row->commentCountLabel()->text(), c.text);
    }
    // The row is exactly as tall as the photo area, 194.24, so the strip begins at 144.24.
    EXPECT_DOUBLE_EQ(row->frame().height(), 320 * 0.607);
    // The strip covers the bottom 50 points of the photos.
    EXPECT_EQ(row->titleView()->frame(), Rect(0, 320 * 0.607 - 50, 320, 50));
    EXPECT_EQ(row->titleLabel()->frame(), Rect(10, 5, 304, 21));
    EXPECT_EQ(row->titleLabel()->numberOfLines(), 1);
    EXPECT_EQ(row->ratingView()->frame().origin, Point(10, 28));
    // The stars are for display only and ignore touches.
    EXPECT_FALSE(row->ratingView()->canTouch());
    EXPECT_EQ(row->commentCountLabel()->frame().origin, Point(90, 26));

    // A store read without "store_info" shows an empty name and no rating.
    row->setCellContent(Merchant());
    EXPECT_EQ(row->titleLabel()->text(), "");
    EXPECT_FLOAT_EQ(row->ratingView()->rating(), 0);
}

// Counts each request to show the full description.
class DescriptionTaps : public MerchantDetailsCell2Delegate {
public:
    void checkMerchantDiscrible() override { ++count; }
    int count = 0;
};

TEST_F(MerchantDetailRowsTest, DescriptionRowShowsTheBriefInItsWindow) {
    auto row = std::make_shared<MerchantDetailsCell2>();
    const std::string brief = "<p>百年老店</p>";
    row->setCellContent(record<Merchant>({{"store_info", {{"brief", brief}}}}), false);
    advance(1);
    EXPECT_EQ(row->myWebView()->document().kind, WebDocument::Kind::HtmlText);
    EXPECT_EQ(row->myWebView()->document().html, brief);
    // 210 is a 10-point gap above the 200-point panel. Inside the panel, the title row takes 10 to
    // 27, the web view 37 to 157 and the button 160 to 200.
    EXPECT_DOUBLE_EQ(row->frame().height(), 210);
    EXPECT_FALSE(row->bottomView()->isHidden());
    EXPECT_EQ(row->bottomView()->frame(), Rect(0, 10, 320, 200));
    EXPECT_EQ(row->myWebView()->frame(), Rect(0, 37, 320, 120));
    EXPECT_TRUE(row->myWebView()->clipsToBounds());
    EXPECT_EQ(row->icoImg()->frame(), Rect(10, 10, 17, 17));
    EXPECT_EQ(row->titleLabel()->text(), "门店简介");
    EXPECT_EQ(row->moreButton()->frame(), Rect(0, 160, 320, 40));
    EXPECT_EQ(row->moreButton()->currentTitle().value_or(""), "查看更多门店简介");

    // No description: a 10-point row without the panel.
    row->setCellContent(record<Merchant>({{"store_info", {{"brief", ""}}}}), false);
    // An empty brief and a missing store_info both shrink the row to just the gap.
    EXPECT_DOUBLE_EQ(row->frame().height(), 10);
    EXPECT_TRUE(row->bottomView()->isHidden());
    row->setCellContent(Merchant(), false);
    EXPECT_DOUBLE_EQ(row->frame().height(), 10);

    // A description again brings the row back.
    row->setCellContent(record<Merchant>({{"store_info", {{"brief", "<b>新</b>"}}}}), false);
    // The new document is checked after one time step, the same as on the first fill.
    advance(1);
    EXPECT_DOUBLE_EQ(row->frame().height(), 210);
    EXPECT_FALSE(row->bottomView()->isHidden());
    EXPECT_EQ(row->myWebView()->document().html, "<b>新</b>");
}

TEST_F(MerchantDetailRowsTest, DescriptionButtonTellsTheDelegateWhenThereIsOne) {
    auto taps = std::make_shared<DescriptionTaps>();
    auto row = std::make_shared<MerchantDetailsCell2>();
    // This tap comes before any delegate is set, so only the tap made after setDelegate is
    // counted.
    row->moreButton()->tap();
    row->setDelegate(taps);
    row->moreButton()->tap();
    EXPECT_EQ(taps->count, 1);
    // Once the only shared_ptr is reset, the last tap must do nothing at all; there is no count
    // left to read.
    taps.reset();
    row->moreButton()->tap();
}

}  // namespace
}  // namespace norvi
