// The share composer against the test server: what each opening does, the panels, the "@" and "##" buttons
// with the cursor, the post's guards and keys with and without a photo, the photo's size rule, the sync
// choice and the reply roads.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account/LoginController.h"
#include "platform/foundation/Paths.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "social/CameraController.h"
#include "support/ScreenFixture.h"
#include "support/TestPhotos.h"
#include "support/UploadParts.h"

namespace norvi {
namespace {

using json = nlohmann::json;

class ShareComposerTest : public ScreenFixture {
protected:
    // Picker sources are reset, and every test gets a successful addshare reply unless it
    // registers its own.
    void SetUp() override {
        ScreenFixture::SetUp();
        ImagePickerController::resetSourcesForTesting();
        server.reply("", "addshare", {{"act", "addshare"}, {"return", 1}, {"info", "发表成功"}});
    }
    void TearDown() override {
        // Sources are reset again, so a camera marked unavailable does not carry over into the
        // next test.
        ImagePickerController::resetSourcesForTesting();
        ScreenFixture::TearDown();
    }
    // The composer pushed over a plain screen, so that a sent share pops back to it.
    std::shared_ptr<CameraController> open(int cateType = 2) {
        // The default cate_type of 2 opens on the keyboard with no picker, which is the plain
        // state most tests start from.
        auto composer = std::make_shared<CameraController>();
        composer->setCate_type(cateType);
        show(std::make_shared<ViewController>());
        nav->pushViewController(composer, false);
        return composer;
    }
    std::shared_ptr<ImagePickerController> picker() {
        // The picker counts as open only while it is presented over the navigation controller; it
        // is null once it has been cancelled or has answered.
        return std::dynamic_pointer_cast<ImagePickerController>(nav->presentedViewController());
    }
    // A photo chosen through the library, as a person would.
    void choosePhoto(CameraController& composer, const std::shared_ptr<Image>& photo) {
        // camera2Action opens the library picker. pick then hands it an image result carrying the
        // photo.
        composer.camera2Action();
        ASSERT_TRUE(picker());
        picker()->pick({ImagePickerController::kMediaTypeImage, nullptr, photo});
    }
    // A panel counts as shown when its superview is the composer's own view.
    static bool showsPanel(CameraController& composer, const std::shared_ptr<View>& panel) {
        return panel->superview() == composer.view();
    }
    static bool overlayShown(CameraController& composer) {
        // The overlay is the progress HUD on the composer's view, and it counts only while it is
        // showing.
        auto hud = ProgressHUD::HUDForView(composer.view());
        return hud && hud->isShowing();
    }
};

// cate_type 0 opens the camera and 1 opens the library, both over the photo panel. 2 opens the
// keyboard. Without a camera, 0 presents no picker and keeps only the panel.
TEST_F(ShareComposerTest, TheOpeningFollowsCateType) {
    const struct {
        int cateType;
        bool cameraAvailable;
        bool presents;
        ImagePickerController::SourceType source;
        bool panel;
    } cases[] = {
        {0, true, true, ImagePickerController::SourceType::Camera, true},
        {1, true, true, ImagePickerController::SourceType::PhotoLibrary, true},
        {2, true, false, {}, false},
        // No camera: no picker that could never answer, the photo panel still offers the library.
        {0, false, false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cateType);
        // Availability is set before open, because opening decides whether a picker is presented.
        ImagePickerController::setSourceTypeAvailable(ImagePickerController::SourceType::Camera, c.cameraAvailable);
        auto composer = open(c.cateType);
        ASSERT_EQ(static_cast<bool>(picker()), c.presents);
        if (c.presents) {
            EXPECT_EQ(picker()->sourceType(), c.source);
            EXPECT_EQ(picker()->delegate().get(), composer.get());
            // Editing is allowed for the library source only.
            EXPECT_EQ(picker()->allowsEditing(), c.source == ImagePickerController::SourceType::PhotoLibrary);
            // Cancelling dismisses the picker and leaves the panel in place.
            picker()->cancel();
            EXPECT_FALSE(picker());
        }
        EXPECT_EQ(showsPanel(*composer, composer->camera1_view()), c.panel);
        // The keyboard is up exactly when no panel is shown.
        EXPECT_EQ(composer->comment()->isFirstResponder(), !c.panel);
        EXPECT_FALSE(composer->has_photo());
    }

    // The screen itself: no title, "发表" on the right, the keyboard up over an empty text and the full count.
    auto composer = open();
    EXPECT_EQ(composer->title(), std::string());
    EXPECT_EQ(composer->navigationItem().rightBarButtonItem()->customView(), composer->nextButton());
    EXPECT_EQ(composer->nextButton()->titleForState(ControlState::Normal), "发表");
    EXPECT_EQ(composer->comment()->text(), "");
    EXPECT_EQ(composer->lbl_count()->text(), "140");
    // The expected positions work out to 150 for tab_view and 194 for share_view, so tab_view sits
    // 44 above share_view.
    EXPECT_DOUBLE_EQ(composer->tab_view()->frame().y(), 460 - 44 - 216 - 50);
    EXPECT_DOUBLE_EQ(composer->share_view()->frame().y(), 460 - 216 - 50);
}

TEST_F(ShareComposerTest, ToolButtonsPanelsAndTheCursor) {
    auto composer = open();
    composer->comment()->type("ab");
    // "@" goes in at the caret, and the caret moves after it. This leaves 140 - 3 = 137.
    composer->userAction();
    EXPECT_EQ(composer->comment()->text(), "ab@");
    EXPECT_EQ(composer->comment()->selectedRange().location, 3u);
    EXPECT_EQ(composer->lbl_count()->text(), "137");
    composer->comment()->setText("ab");
    // "##" goes in with the caret between the two marks, so typed text lands inside them:
    // "ab#美食#".
    composer->eventsAction();
    EXPECT_EQ(composer->comment()->text(), "ab##");
    EXPECT_EQ(composer->comment()->selectedRange().location, 3u);
    composer->comment()->type("美食");
    EXPECT_EQ(composer->comment()->text(), "ab#美食#");

    // The panels take the keyboard's place in turn.
    composer->shareAction();
    EXPECT_FALSE(composer->comment()->isFirstResponder());
    EXPECT_TRUE(showsPanel(*composer, composer->share_view()));
    composer->cameraAction();
    EXPECT_TRUE(showsPanel(*composer, composer->camera1_view()));
    EXPECT_FALSE(showsPanel(*composer, composer->share_view()));
    // Choosing a photo dismisses the picker and replaces camera1_view with camera2_view, which
    // holds the photo.
    choosePhoto(*composer, testphotos::plainPhoto(64, 48));
    EXPECT_FALSE(picker());
    EXPECT_TRUE(composer->has_photo());
    EXPECT_TRUE(showsPanel(*composer, composer->camera2_view()));
    EXPECT_FALSE(showsPanel(*composer, composer->camera1_view()));
    // Deleting the photo empties the image view and brings back camera1_view.
    composer->delPhotoAction();
    EXPECT_FALSE(composer->has_photo());
    EXPECT_FALSE(composer->photo()->image());
    EXPECT_TRUE(showsPanel(*composer, composer->camera1_view()));

    // With the keyboard put away on an empty text the placeholder stands in it; "@" starts after it, not on it.
    composer->comment()->becomeFirstResponder();
    composer->comment()->setText("");
    composer->comment()->resignFirstResponder();
    EXPECT_EQ(composer->comment()->text(), CameraController::kPlaceholder);
    composer->userAction();
    EXPECT_EQ(composer->comment()->text(), "@");
}

TEST_F(ShareComposerTest, TheSharedLengthFilterAndItsCount) {
    auto composer = open();
    // The limit is 140 units. 139 leave "1", one more reaches 140 and "0", a further key is
    // refused, and a delete leaves "1" again.
    composer->comment()->type(std::string(139, 'a'));
    EXPECT_EQ(composer->lbl_count()->text(), "1");
    composer->comment()->type("b");
    EXPECT_EQ(composer->comment()->text().size(), 140u);
    EXPECT_EQ(composer->lbl_count()->text(), "0");
    composer->comment()->type("c");
    EXPECT_EQ(composer->comment()->text().size(), 140u);
    composer->comment()->deleteBackward();
    EXPECT_EQ(composer->lbl_count()->text(), "1");
    // A paste that would pass the limit is cut to it.
    composer->comment()->paste("xyz");
    EXPECT_EQ(composer->comment()->text().size(), 140u);
    EXPECT_EQ(composer->lbl_count()->text(), "0");
}

// The tool buttons' marks go through the limit as a paste does: at 140 units "@" and "##" add nothing, at 139
// one mark fits, and what is posted is what the box shows.
TEST_F(ShareComposerTest, TheToolButtonsKeepToTheLimit) {
    signIn();
    // typed is the starting length, added is what actually fits, and caret is where the cursor
    // ends. For example, 138 plus "##" gives 140 with the caret at 139, between the marks. At 139
    // only one "#" fits, with the caret at 140.
    const struct {
        const char* name;
        std::size_t typed;
        bool topic;  // "##" rather than "@"
        std::string added;
        std::size_t caret;
    } cases[] = {
        {"@ at the limit", 140, false, "", 140},        {"## at the limit", 140, true, "", 140},
        {"@ with one unit left", 139, false, "@", 140}, {"## with one unit left", 139, true, "#", 140},
        {"## with two left", 138, true, "##", 139},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are cleared per case, so request(0) and answered(1) refer to this case's post.
        server.clearRequests();
        auto composer = open();
        const std::string typed(c.typed, 'a');
        composer->comment()->type(typed);
        if (c.topic)
            composer->eventsAction();
        else
            composer->userAction();
        EXPECT_EQ(composer->comment()->text(), typed + c.added);
        EXPECT_EQ(composer->comment()->selectedRange().location, c.caret);
        // The count is 140 - typed - added. For example, 139 + 1 gives "0".
        EXPECT_EQ(composer->lbl_count()->text(), std::to_string(140 - c.typed - c.added.size()));
        composer->onActionListener();
        answered(1);
        EXPECT_EQ(server.request(0).dict().value("content", ""), typed + c.added);
        dismissAlerts();
    }
}

TEST_F(ShareComposerTest, GuardsBeforeAnythingIsSent) {
    auto composer = open();
    composer->comment()->type("晒单");
    composer->onActionListener();
    auto login = std::dynamic_pointer_cast<LoginController>(nav->topViewController());
    ASSERT_TRUE(login);
    // The login screen is pushed with its back button shown, and nothing is uploaded.
    EXPECT_TRUE(login->isShowBack());
    EXPECT_FALSE(composer->upload_ing());
    // Popping the login screen returns to the composer, which is still holding the text.
    nav->popViewControllerAnimated(false);

    signIn();
    // Only the placeholder in the box: nothing written.
    composer->comment()->becomeFirstResponder();
    composer->comment()->setText("");
    composer->comment()->resignFirstResponder();
    // The placeholder is treated as no text, so posting alerts just as an empty box would.
    ASSERT_EQ(composer->comment()->text(), CameraController::kPlaceholder);
    composer->onActionListener();
    EXPECT_EQ(alertText(), "评论为空,不能提交");
    EXPECT_FALSE(composer->upload_ing());
    dismissAlerts();

    // The warning does not stand in the way of a later post, and a second tap sends nothing more.
    composer->comment()->type("晒单");
    composer->onActionListener();
    // The upload flag is raised on the tap. The second tap, made while the upload is in progress,
    // sends no second request.
    EXPECT_TRUE(composer->upload_ing());
    composer->onActionListener();
    answered(1);
    settle();
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(ShareComposerTest, KeysWithAndWithoutAPhoto) {
    signIn();
    auto composer = open();
    composer->comment()->type("周末@amy");
    // Choosing one sync target clears the other.
    composer->sinacheckBoxClicked();
    composer->tencentcheckBoxClicked();
    EXPECT_TRUE(composer->tencenweiboBtn()->isSelected());
    EXPECT_FALSE(composer->sinaweiboBtn()->isSelected());
    // Clicking sina again selects it and clears tencent, which gives is_syn_sina "1" and
    // is_syn_tencent "0".
    composer->sinacheckBoxClicked();
    composer->onActionListener();
    // After the tap the photo panel camera1_view stands in the keyboard's place.
    EXPECT_TRUE(showsPanel(*composer, composer->camera1_view()));
    answered(1);
    const auto plain = server.request(0);
    const json expected = {{"act", "addshare"},    {"content", "周末@amy"}, {"source", "iPhone客户端"},
                           {"pub_out_check", "1"}, {"type", "ios"},         {"is_syn_sina", "1"},
                           {"is_syn_tencent", "0"}};
    // A default of json() makes a missing key fail, instead of comparing against a default value.
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(plain.dict().value(key, json()), value) << key;
    // A post without a photo carries no file part.
    EXPECT_TRUE(plain.files.empty());
    dismissAlerts();

    // The server's requests are not cleared, so this second post is request index 1.
    composer = open();
    composer->comment()->type("周末@amy");
    composer->tencentcheckBoxClicked();
    choosePhoto(*composer, testphotos::plainPhoto(64, 48));
    composer->onActionListener();
    answered(2);
    const auto upload = server.request(1);
    for (const auto& [key, value] : expected.items()) {
        // The sync keys are skipped here because this post chose tencent; they are checked below
        // with reversed values.
        if (key.rfind("is_syn", 0) == 0) continue;
        EXPECT_EQ(upload.dict().value(key, json()), value) << key;
    }
    EXPECT_EQ(upload.dict().value("is_syn_sina", ""), "0");
    EXPECT_EQ(upload.dict().value("is_syn_tencent", ""), "1");
    ASSERT_EQ(upload.files.size(), 1u);
    EXPECT_EQ(upload.files[0].name, "image_1");
    EXPECT_EQ(upload.files[0].fileName, CameraController::kPhotoFile);
    // JPEG bytes in a file named ".png": the part is declared by its bytes.
    EXPECT_TRUE(declaresItsBytes(upload.files[0]));
    EXPECT_EQ(upload.files[0].contentType, "image/jpeg");
    // A small photo goes at its own size.
    auto sent =
        Image::decodeData(std::vector<std::uint8_t>(upload.files[0].content.begin(), upload.files[0].content.end()));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->pixelWidth(), 64);
    EXPECT_EQ(sent->pixelHeight(), 48);
}

TEST_F(ShareComposerTest, ThePhotoSizeRule) {
    // 400 / K above 350 KB, never above 1.
    const struct {
        float kilobytes;
        float scale;
    } cases[] = {{10, 1}, {350.0f, 1}, {350.1f, 1}, {400, 1}, {500, 0.8f}, {1000, 0.4f}};
    // The rule is 400 / K above 350 KB, capped at 1. At exactly 350 the photo is not above, so the
    // scale is 1. 350.1 gives 400 / 350.1, which is more than 1, so 1. 500 gives 0.8 and 1000
    // gives 0.4.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CameraController::photoScale(c.kilobytes), c.scale) << c.kilobytes;

    // A photo whose first encoding is far above the limit is drawn smaller once.
    signIn();
    // A noisy 600 by 800 photo is used so that its quality-100 JPEG goes past 400 KB, which makes
    // the scale smaller than 1. The assertion guards that.
    const auto photo = testphotos::noisyPhoto(1, 600, 800);
    // Bytes divided by 1024 are the kilobytes of the quality-100 encoding. This is the same value
    // given to photoScale to get the expected scale.
    const float kilobytes = static_cast<float>(photo->jpegData(100).size()) / 1024.0f;
    ASSERT_GT(kilobytes, 400);
    const float scale = CameraController::photoScale(kilobytes);
    auto composer = open();
    composer->comment()->type("大图");
    choosePhoto(*composer, photo);
    composer->onActionListener();
    answered(1);
    // The request kept whole: the part below is read from it.
    const RecordedRequest upload = server.request(0);
    ASSERT_EQ(upload.files.size(), 1u);
    const auto& part = upload.files[0];
    EXPECT_TRUE(declaresItsBytes(part));
    auto sent = Image::decodeData(std::vector<std::uint8_t>(part.content.begin(), part.content.end()));
    ASSERT_TRUE(sent);
    // One pixel of slack allows for rounding 600 and 800 times the scale to whole pixels.
    EXPECT_NEAR(sent->pixelWidth(), 600 * scale, 1);
    EXPECT_NEAR(sent->pixelHeight(), 800 * scale, 1);
}

TEST_F(ShareComposerTest, ReplyRoads) {
    signIn();
    const struct {
        const char* name;
        bool answer;
        json reply;
        std::string alert;
        bool closes;
    } cases[] = {
        {"taken", true, {{"act", "addshare"}, {"return", 1}, {"info", "发表成功"}}, "发表成功", true},
        {"refused", true, {{"act", "addshare"}, {"return", 0}, {"info", "内容违规"}}, "内容违规", false},
        {"refused silently", true, {{"act", "addshare"}, {"return", 0}}, "", false},
        {"no reply", false, {}, "服务器访问失败", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case registers its own addshare route over the default success reply, or a 500 for
        // the no-reply case.
        if (c.answer)
            server.reply("", "addshare", c.reply);
        else
            server.hostile("", "addshare", HostileReply::Kind::Html500);
        auto composer = open();
        composer->comment()->type("晒单");
        composer->sinacheckBoxClicked();
        choosePhoto(*composer, testphotos::plainPhoto(32, 32));
        composer->onActionListener();
        // The overlay is up right after the tap and gone once the reply has been handled.
        EXPECT_TRUE(overlayShown(*composer));
        settle();
        // Every road ends in an alert, even a silent refusal, whose message is empty.
        ASSERT_TRUE(AlertView::topAlert());
        EXPECT_EQ(alertText(), c.alert);
        EXPECT_FALSE(overlayShown(*composer));
        EXPECT_FALSE(composer->upload_ing());
        EXPECT_EQ(nav->topViewController() != composer, c.closes);
        // On a refusal or a failed request the composer keeps everything: the tab bar, the
        // keyboard, the written text, the photo and the sina choice.
        if (!c.closes) {
            EXPECT_FALSE(composer->tab_view()->isHidden());
            EXPECT_TRUE(composer->comment()->isFirstResponder());
            EXPECT_EQ(composer->writtenText(), "晒单");
            EXPECT_TRUE(composer->has_photo());
            EXPECT_TRUE(composer->is_sinaweibo_check());
        }
        dismissAlerts();
    }
}

TEST_F(ShareComposerTest, APhotoFileThatCannotBeWrittenSendsNothing) {
    signIn();
    // Something in the way of the file: no write can take its place.
    std::filesystem::create_directories(Paths::document(CameraController::kPhotoFile) + "/in-the-way");
    auto composer = open();
    composer->comment()->type("晒单");
    choosePhoto(*composer, testphotos::plainPhoto(32, 32));
    composer->onActionListener();
    // The failed write raises its own alert, and the post stops before any upload flag, overlay or
    // request.
    EXPECT_EQ(alertText(), "存储临时文件失败");
    EXPECT_FALSE(composer->upload_ing());
    EXPECT_FALSE(overlayShown(*composer));
    settle();
    EXPECT_EQ(server.requestCount(), 0u);
    dismissAlerts();
    // The directory is removed so later tests can write the photo file again.
    std::filesystem::remove_all(Paths::document(CameraController::kPhotoFile));
}

}  // namespace
}  // namespace norvi
