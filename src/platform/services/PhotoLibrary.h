#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Size.h"

namespace norvi {

class Image;
class SerialQueue;

// The phone's photo library stand-in: photos kept under addresses, and the asynchronous look-up of a photo by
// its address that pickers' answers lead to. A test or the console puts photos in (addPhoto) and may make the
// library answer late, in any order, or fail for a photo, as the phone's library can.
//
// An answer always comes on the main loop, never inside assetForURL: found, with the photo's full-screen
// image, or failed (an address the library does not know, a photo made to fail, or a photo to be fitted that
// no longer decodes, such as a picture file left on disk and removed since). The callbacks are kept
// until then, so they hold their owner weakly.
//
// The full-screen image is the photo fitted to the screen's pixels (Screen::main(): its size in points times
// its scale), as the phone's library hands it: a larger photo is scaled down, its aspect kept, to fit inside
// them (at scale 1); one that fits already comes as it is. A camera photo of tens of megapixels thus arrives
// as about a screenful of pixels, decoded no larger than that needs (see fullScreenImage). As on the phone, the
// library fits photos away from the main thread (workers enough for a whole pick to fit at once) and only its
// answer comes on the main loop; a photo that needs no fitting is answered without a worker.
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
    // The photo as the library hands it: fitted to the screen's pixels as above. A JPEG read from bytes is
    // decoded only about as large as the fitted size needs.
    static std::shared_ptr<Image> fullScreenImage(const std::shared_ptr<Image>& photo);
    // The pixel size of a photo of this size as the library hands it (itself when it fits already).
    static Size fullScreenSize(int pixelWidth, int pixelHeight);

    // Holding: answers wait, in the order asked, until released one by one (answerHeldForTesting) in any
    // order; turning holding off answers the ones still waiting, in the order asked.
    void setHoldsAnswersForTesting(bool holds);
    std::size_t heldAnswersForTesting() const { return held_.size(); }
    // Answers the earliest waiting ask for the address; false when none waits.
    bool answerHeldForTesting(const std::string& address);
    // The photo at the address fails to deliver while set.
    void setFailsForTesting(const std::string& address, bool fails);
    // The photos the workers are fitting now (their answers not posted yet): the console waits for them as it
    // waits for requests in flight. Any thread may ask.
    std::size_t photosBeingFitted() const { return fitting_.load(); }
    // Returns when the workers have fitted every photo asked for so far (their answers are then posted).
    void waitUntilFittedForTesting();
    // No photos, no waiting asks, nothing failing, answering at once; a photo still being fitted is answered
    // no more.
    void resetForTesting();

private:
    // As many workers as the photos one pick hands over at most (a comment's nine): a JPEG decodes on one
    // thread only, so with fewer workers the last photos of a pick would wait for a later round. A worker holds
    // only the photo it fits (its reduced decode: a photo left on disk is read as it decodes).
    static constexpr std::size_t kWorkers = 9;
    PhotoLibrary();
    ~PhotoLibrary();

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
    // The workers that fit photos, taken in turn, and the number of resets (an answer of an earlier one is
    // dropped).
    std::array<std::unique_ptr<SerialQueue>, kWorkers> workers_;
    std::size_t nextWorker_ = 0;
    std::uint64_t generation_ = 0;
    std::atomic<std::size_t> fitting_{0};
};

}  // namespace norvi
