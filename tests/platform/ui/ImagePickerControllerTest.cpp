/*
 * Tests ImagePickerController's class-wide source availability and how it reports a pick or a
 * cancel to its delegate. Availability is static state, so the fixture resets it and the UI state
 * before and after each test. Pickers are presented from a root controller set on a key window.
 * PickerAnswers logs each pick as its media type plus which images came, and dismisses the picker
 * itself, because the picker leaves its dismissal to the delegate. Cancelling without a delegate
 * makes the picker dismiss itself instead.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/UiTesting.h"
#include "platform/ui/Window.h"

namespace norvi {
namespace {

class PickerAnswers : public ImagePickerControllerDelegate {
public:
    std::vector<std::string> log;
    void didFinishPickingMediaWithInfo(ImagePickerController& picker, const ImagePickerInfo& info) override {
        // Worked: media type image with both images logs "public.image edited original"; a movie
        // with no images logs just its type.
        log.push_back(info.mediaType + (info.editedImage ? " edited" : "") + (info.originalImage ? " original" : ""));
        // Dismissing here is what leaves the root with nothing presented after each pick.
        picker.dismissViewController(false);
    }
    void imagePickerControllerDidCancel(ImagePickerController&) override { log.push_back("cancel"); }
};

class ImagePickerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetUiStateForTesting();
        // Availability is shared by all pickers and would otherwise carry over from an earlier
        // test.
        ImagePickerController::resetSourcesForTesting();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        ImagePickerController::resetSourcesForTesting();
        resetUiStateForTesting();
    }

    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
    std::shared_ptr<Window> window = std::make_shared<Window>();
};

TEST_F(ImagePickerControllerTest, SourcesAreAvailableUntilTheMachineSaysOtherwise) {
    using Source = ImagePickerController::SourceType;
    // By default all three sources report as available.
    for (Source s : {Source::PhotoLibrary, Source::Camera, Source::SavedPhotosAlbum})
        EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(s));
    ImagePickerController::setSourceTypeAvailable(Source::Camera, false);
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(Source::Camera));
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary));
    ImagePickerController::setSourceTypeAvailable(Source::Camera, true);
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(Source::Camera));
    ImagePickerController::setSourceTypeAvailable(Source::SavedPhotosAlbum, false);
    // The reset makes every source available again, undoing the false set just above.
    ImagePickerController::resetSourcesForTesting();
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(Source::SavedPhotosAlbum));
}

TEST_F(ImagePickerControllerTest, AnswersTheDelegateWithWhatThePersonChose) {
    auto answers = std::make_shared<PickerAnswers>();
    auto photo = Image::withSize(Size(10, 10));
    // Each case pairs the info handed to pick with the single log line it should produce.
    struct Case {
        const char* name;
        ImagePickerInfo info;
        const char* logged;
    } cases[] = {
        {"edited photo", {ImagePickerController::kMediaTypeImage, photo, photo}, "public.image edited original"},
        {"original only", {ImagePickerController::kMediaTypeImage, nullptr, photo}, "public.image original"},
        {"a film", {ImagePickerController::kMediaTypeMovie, nullptr, nullptr}, "public.movie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answers->log.clear();
        // A fresh picker for each case, since the delegate dismissed the one before.
        auto picker = std::make_shared<ImagePickerController>();
        picker->setDelegate(answers);
        ASSERT_TRUE(root->presentViewController(picker, false));
        // pick returns true once a delegate has heard it.
        EXPECT_TRUE(picker->pick(c.info));
        EXPECT_EQ(answers->log, std::vector<std::string>{c.logged});
        EXPECT_FALSE(root->presentedViewController()) << "the delegate dismissed it";
    }
}

TEST_F(ImagePickerControllerTest, CancelTellsTheDelegateOrDismissesItself) {
    auto answers = std::make_shared<PickerAnswers>();
    auto picker = std::make_shared<ImagePickerController>();
    picker->setDelegate(answers);
    ASSERT_TRUE(root->presentViewController(picker, false));
    picker->cancel();
    EXPECT_EQ(answers->log, std::vector<std::string>{"cancel"});
    // With a delegate, cancel only reports; the picker stays presented until someone dismisses it.
    EXPECT_EQ(root->presentedViewController(), picker) << "the delegate decides when it goes";
    // Clears the presented picker before the delegate-less one is presented.
    root->dismissViewController(false);

    // Without a delegate a pick reaches nobody, and backing out closes the picker.
    auto lonely = std::make_shared<ImagePickerController>();
    ASSERT_TRUE(root->presentViewController(lonely, false));
    // With no delegate the pick returns false.
    EXPECT_FALSE(lonely->pick({ImagePickerController::kMediaTypeImage, nullptr, Image::withSize(Size(1, 1))}));
    lonely->cancel();
    EXPECT_FALSE(root->presentedViewController());
}

}  // namespace
}  // namespace norvi
