#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace norvi {

class Image;
class View;
struct ImageNotice;

// The picture-loading half that the Loom picture views share: the address now wanted, the placeholder, and
// the talk with the image loader (a cached picture at once, a later notice only for the address still
// wanted). The owning view is the loader's observer, so a view that goes stops every wait of its own.
// An empty address has no picture to ask the loader for: it fails with "no address" on a later turn of the
// main loop, as a load does, unless the view has been given another address or cancelled by then.
class LoomPictureLoad {
public:
    // What the owner does with the outcome. `loaded` is told whether the picture came from the cache at once
    // (true) or arrived later (false).
    struct Hooks {
        std::function<void(std::shared_ptr<Image>)> show;
        std::function<void(bool fromCache)> loaded;
        std::function<void(const std::string& error)> failed;
    };

    // `observer` is the owner's own address, the key the image loader knows it by.
    LoomPictureLoad(View& owner, const void* observer, std::shared_ptr<Image> placeholder, Hooks hooks);
    ~LoomPictureLoad();
    LoomPictureLoad(const LoomPictureLoad&) = delete;
    LoomPictureLoad& operator=(const LoomPictureLoad&) = delete;

    const std::optional<std::string>& imageURL() const { return imageURL_; }
    // Forgets the old address and shows the placeholder until the new one's picture comes (none: the
    // placeholder stays).
    void setImageURL(const std::optional<std::string>& url);
    // Stops waiting for the old address and forgets it, so a late picture can never show.
    void forget();
    // Stops waiting for the picture now wanted (the address is kept).
    void cancel();

    const std::shared_ptr<Image>& placeholderImage() const { return placeholderImage_; }
    void setPlaceholderImage(std::shared_ptr<Image> image) { placeholderImage_ = std::move(image); }

    // The picture views' frame: a 1-point border in white 0.85, or none.
    static void setHasBorder(View& view, bool hasBorder);

private:
    void arrived(const ImageNotice& notice);
    // Stops the waits with the loader and a failure still to come.
    void stopWaiting();

    View& owner_;
    const void* observer_;
    std::shared_ptr<Image> placeholderImage_;
    Hooks hooks_;
    std::optional<std::string> imageURL_;
    // Whether the loader may still tell the owner about imageURL_ (so that it has to be told to stop).
    bool waiting_ = false;
    // Counts the addresses and cancels: a failure posted for an empty address tells only the one it was for.
    std::uint64_t ticket_ = 0;
};

}  // namespace norvi
