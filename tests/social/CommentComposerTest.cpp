// The rated comment composer: its stars and their wording and point, the placeholder and the count, the photo
// grid, picking and removing photos with the file parts the server records (photos arriving out of order or
// failing, answers of an earlier pick), the signed-out road, the guards on "发布" and the replies.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "core/PhotoFile.h"
#include "platform/graphics/Image.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/MultiImagePickerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "social/CommentController.h"
#include "social/CommentImageCell.h"
#include "social/CommentPhotos.h"
#include "support/ScreenFixture.h"
#include "support/UploadParts.h"
#include "widgets/RatingView.h"

namespace norvi {
namespace {

using json = nlohmann::json;

// A photo of one colour, so each upload part can be told apart.
std::shared_ptr<Image> photoOf(int shade, int width = 40, int height = 30) {
    // Every byte starts at 255, and the loop then sets red to shade and green to 255 - shade for
    // each pixel. Blue and alpha stay 255, so a 40 by 30 photo is 4800 bytes.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(shade);
        rgba[i + 1] = static_cast<std::uint8_t>(255 - shade);
    }
    return Image::withPixels(width, height, std::move(rgba));
}

class CommentComposerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        PhotoLibrary::shared().resetForTesting();
        for (int i = 0; i < 5; ++i) {
            // Shades run 0, 40, 80, 120 and 160, and assets[i] holds the library address of
            // shots[i].
            shots.push_back(photoOf(40 * i));
            assets.push_back(PhotoLibrary::shared().addPhoto(shots.back()));
        }
        // The default answer to the comment request is an acceptance whose info text becomes the
        // toast.
        server.reply("dp", "add_dp", {{"status", 1}, {"info", "点评成功"}});
        // The plain screen under the composer means that closing leaves it on top.
        show(std::make_shared<ViewController>());
    }
    void TearDown() override {
        // Alerts are closed and the composer released before the library and the fixture are
        // reset.
        AlertView::dismissAllForTesting();
        composer.reset();
        PhotoLibrary::shared().resetForTesting();
        ScreenFixture::TearDown();
    }

    // The composer pushed over a plain screen.
    std::shared_ptr<CommentController> open(bool signedIn = true) {
        // Signing in happens before the composer is built, and open(false) leaves the user signed
        // out.
        if (signedIn) signIn();
        composer = std::make_shared<CommentController>();
        // Id 51 and type deal are what the request sends as data_id and type.
        composer->setMyId("51");
        composer->setMyTypeStr("deal");
        composer->setTitleStr("老北京火锅双人套餐");
        nav->pushViewController(composer, false);
        return composer;
    }
    // A slot opens the picker; the person picks these photos (library addresses); the picker goes.
    void pick(const std::vector<std::string>& chosen) {
        // loadImage presents the picker inside a navigation controller, and the asserts below stop
        // the test if it does not.
        composer->loadImage();
        auto stack = std::dynamic_pointer_cast<NavigationController>(composer->presentedViewController());
        ASSERT_TRUE(stack);
        auto picker = std::dynamic_pointer_cast<MultiImagePickerController>(stack->topViewController());
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->selectedAssets(), composer->assetsArray()) << "the current photos come pre-selected";
        EXPECT_EQ(picker->maximumNumberOfSelection(), 9u);
        // pick returns false if the choice is rejected, and after it the picker must be gone.
        ASSERT_TRUE(picker->pick(chosen));
        EXPECT_FALSE(composer->presentedViewController());
    }
    void arrive() {
        // Waits, while the loop runs, until every selected photo has arrived.
        EXPECT_TRUE(runUntil([&] { return composer->photos().allArrived(); }));
    }
    void publish() const {
        auto item = composer->navigationItem().rightBarButtonItem();
        ASSERT_TRUE(item);
        auto button = std::dynamic_pointer_cast<Button>(item->customView());
        ASSERT_TRUE(button);
        // The publish button must be titled 发布 before it is tapped.
        EXPECT_EQ(button->titleForState(ControlState::Normal).value_or(""), "发布");
        button->tap();
    }
    // The upload's parts as (file name, content).
    std::vector<std::pair<std::string, std::string>> parts() const {
        std::vector<std::pair<std::string, std::string>> out;
        // Each part of the last request must be named file[] and declare its bytes. The result is
        // the file name and content of each part.
        const RecordedRequest upload = server.lastRequest();
        for (const auto& part : upload.files) {
            EXPECT_EQ(part.name, "file[]");
            EXPECT_TRUE(declaresItsBytes(part));
            out.emplace_back(part.fileName, part.content);
        }
        return out;
    }
    std::string jpegOf(int shot) const {
        // The expected content of a part is the shot as PhotoFile::lowestQualityJpeg encodes it.
        const auto bytes = PhotoFile::lowestQualityJpeg(*shots[static_cast<std::size_t>(shot)]);
        return std::string(bytes.begin(), bytes.end());
    }
    std::vector<std::pair<std::string, std::string>> expectedParts(const std::vector<int>& shotsInOrder) const {
        std::vector<std::pair<std::string, std::string>> out;
        // File names come from CommentPhotos::fileName by place in the selection, not by shot.
        for (std::size_t k = 0; k < shotsInOrder.size(); ++k)
            out.emplace_back(CommentPhotos::fileName(k), jpegOf(shotsInOrder[k]));
        return out;
    }
    std::string toast() const {
        auto hud = ProgressHUD::HUDForView(composer->view());
        // Empty unless a text-mode HUD is showing on the composer's view.
        return hud && hud->isShowing() && hud->mode() == ProgressHUD::Mode::Text ? hud->labelText() : "";
    }

    std::vector<std::shared_ptr<Image>> shots;
    std::vector<std::string> assets;
    std::shared_ptr<CommentController> composer;
};

TEST(CommentComposerRating, WordingAndPointFollowTheHalfSteps) {
    struct Case {
        float rating;
        const char* wording;
        const char* point;
    } cases[] = {
        {0, "差", "1"},        {0.5f, "差", "1"},         {1, "差", "1"},
        {1.5f, "一般", "2"},   {2, "一般", "2.000000"},   {2.5f, "好", "3"},
        {3, "好", "3.000000"}, {3.5f, "很好", "4"},       {4, "很好", "4.000000"},
        {4.5f, "非常好", "5"}, {5, "非常好", "5.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        // Half steps round up: 0.5 gives 差 and "1", and 1.5 gives 一般 and "2". Whole ratings of 2
        // and above format the point as "2.000000" and so on, while 0 and 1 give "1".
        EXPECT_EQ(CommentController::descriptionFor(c.rating), c.wording);
        EXPECT_EQ(CommentController::pointFor(c.rating), c.point);
    }
}

TEST_F(CommentComposerTest, StartsAtFiveStarsUnderTheTitleWithThePlaceholderAndTheCount) {
    open();
    EXPECT_EQ(composer->titleLabel()->text(), "老北京火锅双人套餐");
    // A fresh composer starts at five stars with 非常好 and 140 left, and shows the placeholder while
    // commentText stays empty.
    EXPECT_EQ(composer->ratingView()->rating(), 5.0f);
    EXPECT_EQ(composer->descLabel()->text(), "非常好");
    EXPECT_EQ(composer->countLabel()->text(), "140");
    EXPECT_EQ(composer->textView()->text(),
              "（最多评论140字符，您的评价将是其他用户的重要参考）说说商家的服务亮点和不足吧");
    EXPECT_EQ(composer->commentText(), "");
    // The photo table starts at y 286, the value the grid test's content height builds on.
    EXPECT_EQ(composer->imageTable()->frame().origin.y, 286);

    // A touch at three and a half stars' width.
    const float star = composer->ratingView()->starWidth();
    ASSERT_GT(star, 0);
    // A touch 3.6 star widths in lands on 3.5. The touch at 0.2 gives the lowest wording.
    composer->ratingView()->touchesBegan(Point(3.6 * star, 10));
    EXPECT_EQ(composer->ratingView()->rating(), 3.5f);
    EXPECT_EQ(composer->descLabel()->text(), "很好");
    composer->ratingView()->touchesBegan(Point(0.2 * star, 10));
    EXPECT_EQ(composer->descLabel()->text(), "差");
}

TEST_F(CommentComposerTest, ThePlaceholderGoesWhileEditingAndTheCountStopsAtTheLimit) {
    open();
    auto box = composer->textView();
    // Taking the keyboard clears the placeholder.
    box->becomeFirstResponder();
    EXPECT_EQ(box->text(), "");
    box->type(std::string(139, 'a'));
    EXPECT_EQ(composer->countLabel()->text(), "1");
    box->paste("xyz");  // only one character still fits
    EXPECT_EQ(box->text(), std::string(139, 'a') + "x");
    EXPECT_EQ(composer->countLabel()->text(), "0");
    // The "b" is refused at 140 units, and the delete then removes the pasted "x", leaving 139 and
    // the counter at 1.
    box->type("b");
    box->deleteBackward();
    EXPECT_EQ(box->text(), std::string(139, 'a'));
    EXPECT_EQ(composer->countLabel()->text(), "1");

    // Emptied and left: the placeholder comes back when the keyboard has gone.
    box->setSelectedRange({0, 139});
    box->deleteBackward();
    box->resignFirstResponder();
    EXPECT_FALSE(Keyboard::isShown());
    // With the box empty and the keyboard gone, the placeholder shows again and commentText still
    // reads empty.
    EXPECT_EQ(box->text(), "（最多评论140字符，您的评价将是其他用户的重要参考）说说商家的服务亮点和不足吧");
    EXPECT_EQ(composer->commentText(), "");
}

TEST_F(CommentComposerTest, TheGridHasThreeSlotsToARowAndAnAddSlotWhileThereIsRoom) {
    struct Case {
        std::size_t photos;
        int rows;
        std::vector<int> filled;  // filled slots per row
        std::vector<int> shown;   // shown slots per row
    } cases[] = {
        {0, 1, {0}, {1}},
        {2, 1, {2}, {3}},
        {3, 2, {3, 0}, {3, 1}},
        {5, 2, {3, 2}, {3, 3}},
    };
    // Nine photos: five more in the library.
    for (int i = 5; i < 9; ++i) assets.push_back(PhotoLibrary::shared().addPhoto(photoOf(10 * i)));
    open();
    // Each case picks the first c.photos assets anew. Rows are photos / 3 + 1 while an add slot
    // fits, and shown slots include that add slot, so 3 photos give a second row showing only the
    // add slot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.photos);
        if (c.photos > 0) {
            pick(std::vector<std::string>(assets.begin(), assets.begin() + static_cast<long>(c.photos)));
            arrive();
        }
        auto table = composer->imageTable();
        ASSERT_EQ(table->numberOfRowsInSection(0), c.rows);
        // Each row is 100 tall, and the scroll content is 286 above, the rows, and 80 below. Two
        // rows give 286 + 200 + 80 = 566.
        EXPECT_EQ(table->frame().height(), c.rows * 100);
        EXPECT_EQ(composer->scrollView()->contentSize().height, 286 + c.rows * 100 + 80);
        for (int r = 0; r < c.rows; ++r) {
            auto cell = std::dynamic_pointer_cast<CommentImageCell>(table->cellForRowAtIndexPath({0, r}));
            ASSERT_TRUE(cell);
            // indexTag holds the number of filled slots in the row.
            EXPECT_EQ(cell->indexTag(), c.filled[static_cast<std::size_t>(r)]);
            int shown = 0;
            for (int k = 0; k < 3; ++k) shown += cell->loadImageBtn(k)->isHidden() ? 0 : 1;
            EXPECT_EQ(shown, c.shown[static_cast<std::size_t>(r)]);
        }
    }
    // All nine assets fill three full rows, leaving no add slot.
    pick(assets);
    arrive();
    auto table = composer->imageTable();
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    auto last = std::dynamic_pointer_cast<CommentImageCell>(table->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(last);
    // All three slots of the last row are filled.
    EXPECT_EQ(last->indexTag(), 3);
    EXPECT_EQ(last->closeImageBtn(2)->tag(), 8) << "the remove button names the photo's place in the selection";
}

TEST_F(CommentComposerTest, RemovingAndPickingAgainSendExactlyTheChosenPhotosInOrder) {
    open();
    pick({assets[0], assets[1], assets[2]});
    arrive();
    auto row = std::dynamic_pointer_cast<CommentImageCell>(composer->imageTable()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    row->closeImageBtn(1)->tap();  // the second photo
    // Removal drops the asset from the selection and keeps the order of the rest.
    EXPECT_EQ(composer->assetsArray(), (std::vector<std::string>{assets[0], assets[2]}));
    publish();
    answered(1);
    // Parts are numbered by place in the selection, so shots 0 and 2 go as the first and second
    // files.
    EXPECT_EQ(parts(), expectedParts({0, 2}));
    const json sent = server.lastRequest().dict();
    EXPECT_EQ(sent.value("ctl", ""), "dp");
    EXPECT_EQ(sent.value("act", ""), "add_dp");

    // Back on the composer (the accepted comment closed it), three photos, then four: four parts.
    open();
    pick({assets[0], assets[1], assets[2]});
    arrive();
    // A second pick wholly replaces the first selection, so four parts go in the new order.
    pick({assets[3], assets[4], assets[0], assets[1]});
    arrive();
    publish();
    answered(2);
    EXPECT_EQ(parts(), expectedParts({3, 4, 0, 1}));
}

TEST_F(CommentComposerTest, PhotosArrivingOutOfOrderOrFailingLeaveOnlyThePreparedOnesInSelectionOrder) {
    PhotoLibrary& library = PhotoLibrary::shared();
    open();
    // Held answers let the test choose when each photo arrives.
    library.setHoldsAnswersForTesting(true);
    pick({assets[0], assets[1]});
    // Picked again before the first pick's photos came: their answers change nothing.
    pick({assets[2], assets[3], assets[4]});
    // Marks assets[3] to fail.
    library.setFailsForTesting(assets[3], true);
    // Answers from both picks are still held: assets[4] from this pick and assets[0] from the
    // earlier one.
    EXPECT_TRUE(library.answerHeldForTesting(assets[4]));
    EXPECT_TRUE(library.answerHeldForTesting(assets[0]));
    // Waits until the third photo has arrived ahead of the second.
    EXPECT_TRUE(runUntil([&] { return composer->photos().count() == 3 && composer->photos().at(2).arrived; }));

    publish();  // still waiting for two photos: nothing goes
    EXPECT_TRUE(ProgressHUD::HUDForView(composer->view())) << "the pick's overlay stays while photos are due";
    EXPECT_TRUE(library.answerHeldForTesting(assets[3]));  // fails: it leaves the selection
    // Once the failure of assets[3] comes in, the selection shrinks to two, yet a photo is still
    // due.
    EXPECT_TRUE(runUntil([&] { return composer->photos().count() == 2; }));
    EXPECT_FALSE(composer->photos().allArrived());
    library.setHoldsAnswersForTesting(false);  // the rest, the first pick's included
    arrive();
    // assets[2] and assets[4] are left in selection order, and the first pick's late answers did
    // not bring back assets[0] or assets[1].
    EXPECT_EQ(composer->assetsArray(), (std::vector<std::string>{assets[2], assets[4]}));
    settle();
    // The tap made while photos were due never became a request.
    EXPECT_EQ(server.requestCount(), 0u);

    publish();
    answered(1);
    // Files 0 and 1 hold shots 2 and 4.
    EXPECT_EQ(parts(), expectedParts({2, 4}));
}

TEST_F(CommentComposerTest, WithoutPhotosThePlainCommentGoesWithTheUntouchedStarsAndText) {
    open();
    publish();
    answered(1);
    const auto sent = server.lastRequest();
    EXPECT_TRUE(sent.files.empty());
    const json dict = sent.dict();
    EXPECT_EQ(dict.value("data_id", ""), "51");
    EXPECT_EQ(dict.value("type", ""), "deal");
    // The untouched stars send point 5.000000, and the placeholder is not sent, so content is an
    // empty string.
    EXPECT_EQ(dict.value("point", ""), "5.000000");
    EXPECT_EQ(dict.value("content", json()), json(""));
    // The server's info text shows as the toast, and then the composer closes.
    EXPECT_EQ(toast(), "点评成功");
    EXPECT_TRUE(runUntil([&] { return nav->topViewController() != composer; }));
}

TEST_F(CommentComposerTest, SignedOutThePublishButtonOpensTheSignInScreenAndSendsNothing) {
    open(false);
    publish();
    auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->isShowBack());
    // Even with time run, nothing reaches the server.
    settle();
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(CommentComposerTest, ARefusalKeepsEverythingAndASecondTapWaitsForTheFirstReply) {
    // The handler waits on released, so the first request stays unanswered while the second tap is
    // made. The 5-second cap stops it waiting for ever if release is never set.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    server.on("dp", "add_dp", [released](const json&, const RecordedRequest&) {
        released.wait_for(std::chrono::seconds(5));
        return json{{"status", 0}, {"info", "您已经点评过了"}};
    });
    open();
    composer->textView()->type("好吃");
    composer->textView()->resignFirstResponder();
    publish();
    // Waits until the server holds the first request before tapping again.
    EXPECT_TRUE(server.waitForRequests(1));
    publish();  // the first is still on its way
    release.set_value();
    settle();
    // Only one request reached the server.
    EXPECT_EQ(server.requestCount(), 1u);
    // A status 0 reply shows its info as the toast and leaves the composer on top with its text.
    EXPECT_EQ(toast(), "您已经点评过了");
    EXPECT_EQ(nav->topViewController(), composer);
    EXPECT_EQ(composer->commentText(), "好吃");
    EXPECT_EQ(server.lastRequest().dict().value("content", ""), "好吃");

    server.stop();
    // With the server stopped, the request gets no answer, and an alert shows 服务器访问失败 instead of a
    // toast.
    publish();
    settle();
    auto alerts = AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back()->message().value_or(""), "服务器访问失败");
}

}  // namespace
}  // namespace norvi
