// The avatar change: the choice sheet, the picker, the reduction to a small square JPEG, and the upload that
// follows 0.8 s later on its own request object.

#include <fstream>
#include <iterator>

#include "account/AccountCenterFixture.h"
#include "account/AvatarReduction.h"
#include "platform/foundation/Paths.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Window.h"
#include "support/TestPhotos.h"
#include "support/UploadParts.h"

namespace norvi::accountcentre {
namespace {

using testphotos::noisyPhoto;
using testphotos::plainPhoto;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, which
// then fails the comparison with the screen's JPEG.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// reduce starts at kStartSide and steps down by 50 while the JPEG is over the limit, stopping at
// kSmallestSide. Each case is checked against those rules rather than a fixed side; the fixed
// sides follow the loop.
TEST(AvatarReductionTest, ShrinksFromFourHundredUntilTheJpegFits) {
    struct Case {
        const char* name;
        std::shared_ptr<Image> photo;
        std::size_t limit;
    } cases[] = {
        {"plain photo fits at once", plainPhoto(), AvatarReduction::kMaxBytes},
        {"noise just under the limit fits at once", noisyPhoto(1), AvatarReduction::kMaxBytes},
        {"noise just over the limit takes a step", noisyPhoto(2), AvatarReduction::kMaxBytes},
        {"a tighter limit takes several steps", noisyPhoto(1), 4000},
        {"a limit nothing meets stops at 50", noisyPhoto(2), 10},
    };
    // SCOPED_TRACE labels any failure inside the loop with the case name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = AvatarReduction::reduce(*c.photo, c.limit);
        ASSERT_FALSE(result.jpeg.empty());
        // 0xFF 0xD8 is the JPEG start-of-image marker.
        EXPECT_EQ(result.jpeg[0], 0xFF);
        EXPECT_EQ(result.jpeg[1], 0xD8) << "a JPEG";
        auto decoded = Image::fromData(result.jpeg);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->size(), Size(result.side, result.side)) << "a square of the final side";
        // Each step draws the photo again, never the previous reduction.
        EXPECT_EQ(result.jpeg, AvatarReduction::squareJpeg(*c.photo, result.side));
        // The side must land on the 50-point grid counted down from the start side.
        EXPECT_EQ(std::fmod(result.side, 50.0), 0.0);
        // The limit binds only above the floor: at the smallest side the result is kept even when
        // it is too big, as in the limit-10 case.
        if (result.side > AvatarReduction::kSmallestSide) {
            EXPECT_LE(result.jpeg.size(), c.limit);
        }
        // The side is the largest that fits: one step bigger did not.
        if (result.side < AvatarReduction::kStartSide) {
            // Maximality: had reduce stopped one step late, the side 50 points larger would also
            // fit and this fails.
            EXPECT_GT(AvatarReduction::squareJpeg(*c.photo, result.side + 50).size(), c.limit);
        }
    }
    // Worked sides: the plain photo fits at 400; noise(2) needs one step to 350; noise(1) under
    // 4000 bytes goes 400, 350, 300, 250; a 10-byte limit falls all the way to 50.
    EXPECT_EQ(AvatarReduction::reduce(*plainPhoto()).side, 400);
    EXPECT_EQ(AvatarReduction::reduce(*noisyPhoto(2)).side, 350);
    EXPECT_EQ(AvatarReduction::reduce(*noisyPhoto(1), 4000).side, 250) << "three steps";
    EXPECT_EQ(AvatarReduction::reduce(*noisyPhoto(2), 10).side, 50);
}

// A 200 by 50 photo drawn into 100 by 100 must be stretched, not cropped. Cropping the centre
// would lose most of each colour's share of the width.
TEST(AvatarReductionTest, StretchesThePhotoIntoTheSquare) {
    // Left half red, right half blue, in a wide photo: the square keeps the halves side by side.
    const int w = 200, h = 50;
    // Zero-filled, so green stays 0; the size is widened to size_t before multiplying.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Row-major RGBA: pixel (x, y) starts at byte (y * w + x) * 4.
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = x < w / 2 ? 255 : 0;
            p[2] = x < w / 2 ? 0 : 255;
            p[3] = 255;
        }
    auto square = AvatarReduction::imageWithImageSimple(*Image::withPixels(w, h, std::move(rgba)), Size(100, 100));
    ASSERT_TRUE(square);
    EXPECT_EQ(square->size(), Size(100, 100));
    const auto pixels = square->pixelsForDrawing(100, 100);
    // Pixel channels read back as fractions of 1. (10, 90) lies in the left, red half and (90, 10)
    // in the right, blue half.
    EXPECT_GT(pixels.at(10, 90).r, 0.9);
    EXPECT_GT(pixels.at(90, 10).b, 0.9);
}

class AvatarTest : public AccountCenterFixture {
protected:
    // The sheet's button, tapped.
    void choose(int button) {
        // Buttons are 0 camera, 1 library, 2 cancel. Exactly one sheet must be up, so a sheet left
        // over from an earlier step fails here.
        screen->changeHeadImg();
        auto sheets = ActionSheet::visibleSheets();
        ASSERT_EQ(sheets.size(), 1u);
        sheets.back()->tapButton(button);
    }
    std::shared_ptr<ImagePickerController> picker() {
        // Null when nothing is presented or the presented screen is not a picker.
        return std::dynamic_pointer_cast<ImagePickerController>(screen->presentedViewController());
    }
    // Picks the photo from the library and lets the upload go out and be answered.
    void pickAndUpload(const std::shared_ptr<Image>& photo, const json& uploadReply) {
        // Registered before the pick so the delayed upload finds its answer waiting.
        server.reply("uc_account", "upload_avatar", uploadReply);
        choose(1);
        ASSERT_TRUE(picker());
        // The fields are media type, edited image, original image; with no edited image the
        // original is the one reduced.
        picker()->pick({ImagePickerController::kMediaTypeImage, nullptr, photo});
        // Counted after the pick, so the awaited request is the one sent once kUploadDelay has
        // passed.
        const std::size_t before = server.requestCount();
        advance(AccountCenterController::kUploadDelay);
        answered(before + 1);
    }
    const RecordedRequest* lastUpload() {
        // Copied into a member so the returned pointer stays valid until the next call, which
        // replaces the copy.
        uploads_ = server.requests();
        for (auto it = uploads_.rbegin(); it != uploads_.rend(); ++it)
            if (it->ctl == "uc_account") return &*it;
        return nullptr;
    }
    std::vector<RecordedRequest> uploads_;
};

TEST_F(AvatarTest, SheetOffersCameraLibraryAndCancel) {
    signIn();
    open();
    screen->changeHeadImg();
    auto sheets = ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    auto& sheet = *sheets.back();
    // The sheet has no title, only its three buttons.
    EXPECT_FALSE(sheet.title());
    ASSERT_EQ(sheet.numberOfButtons(), 3);
    EXPECT_EQ(sheet.buttonTitleAtIndex(0), "相机");
    EXPECT_EQ(sheet.buttonTitleAtIndex(1), "从手机相册选择");
    EXPECT_EQ(sheet.buttonTitleAtIndex(2), "取消");
    EXPECT_EQ(sheet.cancelButtonIndex(), 2);
    EXPECT_EQ(sheet.shownInView(), std::static_pointer_cast<View>(window()));
    // Cancel presents no picker.
    sheet.tapButton(2);
    EXPECT_FALSE(screen->presentedViewController());

    // The head row's avatar raises the same sheet.
    head()->headButton()->tap();
    // The cancelled sheet is gone, so the head button's sheet is the only one.
    EXPECT_EQ(ActionSheet::visibleSheets().size(), 1u);
}

// Each case switches one source off. The library button still opens when only the camera is
// missing, yet shows nothing when the saved-photos album is missing. The source and editing
// columns matter only for presented cases.
TEST_F(AvatarTest, PickerSettingsPerSourceAndNothingWhenTheSourceIsMissing) {
    using Source = ImagePickerController::SourceType;
    struct Case {
        const char* name;
        int button;
        Source missing;
        bool presented;
        Source source;
        bool editing;
    } cases[] = {
        {"camera", 0, Source::PhotoLibrary, true, Source::Camera, false},
        {"library", 1, Source::Camera, true, Source::PhotoLibrary, true},
        {"no camera", 0, Source::Camera, false, Source::Camera, false},
        {"no saved photos", 1, Source::SavedPhotosAlbum, false, Source::PhotoLibrary, false},
    };
    signIn();
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Availability is reset each case so an earlier case's missing source does not carry over.
        ImagePickerController::resetSourcesForTesting();
        ImagePickerController::setSourceTypeAvailable(c.missing, false);
        choose(c.button);
        auto shown = picker();
        ASSERT_EQ(static_cast<bool>(shown), c.presented);
        if (!shown) continue;
        EXPECT_EQ(shown->sourceType(), c.source);
        EXPECT_EQ(shown->allowsEditing(), c.editing);
        EXPECT_EQ(shown->delegate().get(), static_cast<ImagePickerControllerDelegate*>(screen.get()));
        // The camera flips in horizontally; the library is shown over the current context. Only
        // the library allows editing.
        if (c.source == Source::Camera)
            EXPECT_EQ(shown->modalTransitionStyle(), ViewController::ModalTransitionStyle::FlipHorizontal);
        else
            EXPECT_EQ(shown->modalPresentationStyle(), ViewController::ModalPresentationStyle::OverCurrentContext);
        // Backing out of the picker dismisses it and sends nothing.
        const std::size_t before = requestsFor("uc_account");
        shown->cancel();
        settle();
        EXPECT_FALSE(screen->presentedViewController());
        // One second is past the 0.8 s delay, so a scheduled upload would have gone.
        advance(1);
        EXPECT_EQ(requestsFor("uc_account"), before);
    }
}

TEST_F(AvatarTest, UploadSendsTheFinalJpegAsTheFilePart) {
    signIn();
    open();
    const std::size_t summaries = requestsFor("user_center");
    server.reply("uc_account", "upload_avatar", json{{"status", 1}});
    choose(1);
    ASSERT_TRUE(picker());
    auto edited = noisyPhoto(2);
    // The edited noisy photo, not the plain original, is reduced. A plain photo would stay at 400,
    // so a side under 400 shows the edited one was used.
    picker()->pick({ImagePickerController::kMediaTypeImage, edited, plainPhoto()});
    EXPECT_FALSE(screen->presentedViewController()) << "the picker is dismissed";
    ASSERT_TRUE(screen->HUD());
    EXPECT_EQ(screen->HUD()->labelText(), "上传头像中...");
    EXPECT_TRUE(screen->isUploadPending());

    // The edited picture is the one reduced; the file holds its JPEG bytes.
    EXPECT_LT(screen->headImgWH(), 400);
    EXPECT_EQ(screen->headImgData(), AvatarReduction::reduce(*edited).jpeg);
    // The JPEG is on disk as soon as the picker answers, before any upload.
    const std::string onDisk = fileBytes(Paths::document("image_head.jpg"));
    EXPECT_EQ(onDisk, std::string(screen->headImgData().begin(), screen->headImgData().end()));

    // At 0.7 s the upload delay has not run out.
    advance(0.7);
    EXPECT_EQ(requestsFor("uc_account"), 0u) << "not before 0.8 s";
    // Meanwhile the summary is asked again (the screen appeared when the picker went).
    settle();
    const std::size_t before = server.requestCount();
    // The extra 0.1 s reaches the full 0.8 s.
    advance(0.1);
    answered(before + 1);
    const RecordedRequest* upload = lastUpload();
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->act, "upload_avatar");
    ASSERT_EQ(upload->files.size(), 1u);
    const auto& part = upload->files[0];
    EXPECT_EQ(part.name, "file");
    EXPECT_EQ(part.fileName, "image_head.jpg");
    EXPECT_TRUE(declaresItsBytes(part));
    EXPECT_EQ(part.content, onDisk);
    // Sent bytes respect the reduction's size limit.
    EXPECT_LE(part.content.size(), AvatarReduction::kMaxBytes);
    EXPECT_EQ(static_cast<unsigned char>(part.content[0]), 0xFF);

    // Accepted: the overlay goes and the summary is asked once more for the new avatar.
    settle();
    answered(server.requestCount());
    // Two summary requests past the start: the reappearance's and the one that follows acceptance.
    EXPECT_TRUE(runUntil([&] { return requestsFor("user_center") >= summaries + 2; }));
    settle();
    EXPECT_FALSE(screen->HUD());
}

TEST_F(AvatarTest, EveryPhotoStartsAtFourHundred) {
    signIn();
    open();
    pickAndUpload(noisyPhoto(2), json{{"status", 1}});
    const double first = screen->headImgWH();
    // The first, noisy photo needs at least one step down.
    EXPECT_LT(first, 400);
    settle();
    pickAndUpload(plainPhoto(), json{{"status", 1}});
    // The second photo is reduced from 400 again rather than from the first photo's side.
    EXPECT_EQ(screen->headImgWH(), 400) << "the previous photo's side is not carried over";
    EXPECT_EQ(screen->headImgData(), AvatarReduction::squareJpeg(*plainPhoto(), 400));
    settle();
}

TEST_F(AvatarTest, RefusedUploadTellsTheServersWords) {
    signIn();
    open();
    const std::size_t summaries = requestsFor("user_center");
    pickAndUpload(plainPhoto(), json{{"status", 0}, {"info", "头像太大"}, {"user_login_status", 0}});
    EXPECT_EQ(alert(), "头像太大");
    // A refusal's user_login_status of 0 leaves the member signed in.
    EXPECT_TRUE(app().is_login()) << "the upload's sign-in status is not read";
    settle();
    EXPECT_FALSE(screen->HUD());
    // Only the reappearance after the picker asked for the summary; the refusal did not.
    EXPECT_EQ(requestsFor("user_center"), summaries + 1);
}

TEST_F(AvatarTest, SummaryReloadDoesNotCancelTheUpload) {
    signIn();
    open();
    pickAndUpload(plainPhoto(), json{{"status", 0}, {"info", "先到的上传结果"}});
    // Clears the first refusal's alert so the check below sees only the second answer.
    AlertView::dismissAllForTesting();
    server.reply("uc_account", "upload_avatar", json{{"status", 0}, {"info", "上传结果"}});
    // Upload and reload leave together; both answers arrive.
    screen->uploadAvatar();
    // Reloading while the upload is in flight must not drop it; the upload's alert still arrives.
    screen->loadNetData();
    EXPECT_TRUE(runUntil([&] { return alert() == "上传结果"; }));
    settle();
}

TEST_F(AvatarTest, NotAStillImageOnlyDismisses) {
    signIn();
    open();
    choose(1);
    ASSERT_TRUE(picker());
    // A movie is dismissed like a photo but never reduced or scheduled.
    picker()->pick({ImagePickerController::kMediaTypeMovie, nullptr, plainPhoto()});
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_FALSE(screen->HUD());
    EXPECT_FALSE(screen->isUploadPending());
    advance(1);
    EXPECT_EQ(requestsFor("uc_account"), 0u);
    settle();
}

TEST_F(AvatarTest, PendingUploadEndsWithTheScreen) {
    signIn();
    open();
    choose(1);
    picker()->pick({ImagePickerController::kMediaTypeImage, nullptr, plainPhoto()});
    EXPECT_TRUE(screen->isUploadPending());
    settle();
    // The navigation stack and the test's own pointer are released before the 0.8 s delay elapses.
    nav.reset();
    closeAll();
    screen.reset();
    advance(1);
    settle();
    // With the screen gone, its scheduled upload never goes out.
    EXPECT_EQ(requestsFor("uc_account"), 0u);
}

}  // namespace
}  // namespace norvi::accountcentre
