#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace norvi {

class Image;

// The phone's photo library stand-in: photos kept under addresses, and the asynchronous look-up of a photo by
// its address that pickers' answers lead to. A test or the console puts photos in (addPhoto) and may make the
// library answer late, in any order, or fail for a photo, as the phone's library can.
//
// An answer always comes on the main loop, never inside assetForURL: found, with the photo's full-screen
// image, or failed (an address the library does not know, or a photo made to fail). The callbacks are kept
// until then, so they hold their owner weakly.
class PhotoLibrary {
public:
    using Found = std::function<void(const std::shared_ptr<Image>& fullScreenImage)>;
    using Failed = std::function<void()>;

    static PhotoLibrary& shared();

    // Puts the photo in the library and answers its address ("assets-library://asset/asset.JPG?id=N").
    std::string addPhoto(std::shared_ptr<Image> photo);
    // The photos' addresses, in the order they came.
    std::vector<std::string> addresses() const;

    void assetForURL(const std::string& address, Found found, Failed failed);

    // Holding: answers wait, in the order asked, until released one by one (answerHeldForTesting) in any
    // order; turning holding off answers the ones still waiting, in the order asked.
    void setHoldsAnswersForTesting(bool holds);
    std::size_t heldAnswersForTesting() const { return held_.size(); }
    // Answers the earliest waiting ask for the address; false when none waits.
    bool answerHeldForTesting(const std::string& address);
    // The photo at the address fails to deliver while set.
    void setFailsForTesting(const std::string& address, bool fails);
    // No photos, no waiting asks, nothing failing, answering at once.
    void resetForTesting();

private:
    struct Ask {
        std::string address;
        Found found;
        Failed failed;
    };
    void answer(Ask ask);

    std::vector<std::pair<std::string, std::shared_ptr<Image>>> photos_;
    std::vector<Ask> held_;
    std::set<std::string> failing_;
    bool holds_ = false;
};

}  // namespace norvi
