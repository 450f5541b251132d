// The multi-photo picker stand-in and the photo library it picks from: what a pick lets through, and the
// library's answers on the main loop, held back, in any order, or failing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/MultiImagePickerController.h"
#include "platform/ui/UiTesting.h"

namespace norvi {
namespace {

// Logs which finishing call ran: "many" with the count, "one" with the asset, or "cancel".
class PickLog : public MultiImagePickerControllerDelegate {
public:
    std::vector<std::string> log;
    void didFinishPickingAssets(MultiImagePickerController&, const std::vector<std::string>& assets) override {
        log.push_back("many " + std::to_string(assets.size()));
    }
    void didFinishPickingAsset(MultiImagePickerController&, const std::string& asset) override {
        log.push_back("one " + asset);
    }
    void multiImagePickerControllerDidCancel(MultiImagePickerController&) override { log.push_back("cancel"); }
};

class MultiImagePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetUiStateForTesting();
        PhotoLibrary::shared().resetForTesting();
    }
    void TearDown() override {
        PhotoLibrary::shared().resetForTesting();
        RunLoop::main().resetForTesting();
        resetUiStateForTesting();
    }
    // Runs the main loop five times without waiting, to deliver answers the library posted there.
    static void drain() {
        for (int i = 0; i < 5; ++i) RunLoop::main().runOnce(0);
    }
};

TEST_F(MultiImagePickerTest, PicksOnlyWhatThePersonCouldChoose) {
    auto log = std::make_shared<PickLog>();
    auto picker = std::make_shared<MultiImagePickerController>();
    const std::vector<std::string> none, two(2, "a"), ten(10, "a");
    // With no delegate set, the pick is refused.
    EXPECT_FALSE(picker->pick({"a"})) << "nobody listens";
    picker->setDelegate(log);
    picker->setAllowsMultipleSelection(true);
    picker->setMinimumNumberOfSelection(1);
    picker->setMaximumNumberOfSelection(9);
    picker->setSelectedAssets({"x", "y"});
    // Bounds are 1 to 9. Empty (0 < 1) and ten (10 > 9) are refused, two passes, and its log entry
    // is "many 2".
    EXPECT_FALSE(picker->pick(none));
    EXPECT_FALSE(picker->pick(ten));
    EXPECT_TRUE(picker->pick(two));
    picker->setAllowsMultipleSelection(false);
    // With single selection, two assets are refused while one goes to didFinishPickingAsset.
    EXPECT_FALSE(picker->pick(two));
    EXPECT_TRUE(picker->pick({"b"}));
    picker->cancel();
    EXPECT_EQ(log->log, (std::vector<std::string>{"many 2", "one b", "cancel"}));
    // The two set by setSelectedAssets remain; picks did not replace them.
    EXPECT_EQ(picker->selectedAssets().size(), 2u);
}

TEST_F(MultiImagePickerTest, LibraryAnswersOnTheMainLoopInTheOrderReleasedOrFails) {
    PhotoLibrary& library = PhotoLibrary::shared();
    const std::string a = library.addPhoto(Image::withSize(Size(10, 10)));
    const std::string b = library.addPhoto(Image::withSize(Size(20, 20)));
    // Addresses are listed in the order the photos were added.
    EXPECT_EQ(library.addresses(), (std::vector<std::string>{a, b}));
    std::vector<std::string> answers;
    auto ask = [&](const std::string& address) {
        library.assetForURL(
            address,
            [&answers, address](const std::shared_ptr<Image>& image) {
                answers.push_back(address + " " + std::to_string(static_cast<int>(image->size().width)));
            },
            [&answers, address] { answers.push_back(address + " failed"); });
    };

    ask(a);
    // The answer arrives only through the main loop, so it is empty until drain runs.
    EXPECT_TRUE(answers.empty()) << "never inside the ask";
    drain();
    EXPECT_EQ(answers, (std::vector<std::string>{a + " 10"}));

    answers.clear();
    library.setHoldsAnswersForTesting(true);
    ask(a);
    ask(b);
    ask("assets-library://asset/asset.JPG?id=99");
    // The failure is set after the ask was made and still applies when a's answer is released.
    library.setFailsForTesting(a, true);
    drain();
    EXPECT_TRUE(answers.empty());
    // All three asks are held, including the unknown address.
    EXPECT_EQ(library.heldAnswersForTesting(), 3u);
    EXPECT_TRUE(library.answerHeldForTesting(b));
    // Releasing b a second time finds nothing held and returns false.
    EXPECT_FALSE(library.answerHeldForTesting(b));
    drain();
    EXPECT_TRUE(library.answerHeldForTesting(a));
    library.setHoldsAnswersForTesting(false);  // the unknown address is answered too
    drain();
    // Answers come in release order: b first, then a (failing), then the unknown address, which is
    // freed when holding stops.
    EXPECT_EQ(answers,
              (std::vector<std::string>{b + " 20", a + " failed", "assets-library://asset/asset.JPG?id=99 failed"}));
}

}  // namespace
}  // namespace norvi
