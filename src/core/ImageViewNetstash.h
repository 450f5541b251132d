#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/ImageLoader.h"

namespace norvi {

class Image;
class ImageView;

// Loading a picture by address into an image view through the image loader, in colour or in grey.
// One load is remembered per view; a new load on the same view cancels the one before.
class ImageViewNetstash {
public:
    using Progress = std::function<void(std::int64_t received, std::int64_t expected)>;
    using Completed = std::function<void(const std::shared_ptr<Image>& image, const std::optional<std::string>& error,
                                         ImageCacheType)>;

    // Shows the placeholder at once, then the picture (nothing more without an address). The view is held
    // weakly; completed gets the picture as downloaded. The loader reports no progress, so progress is
    // never called.
    static void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::optional<std::string>& url,
                                std::shared_ptr<Image> placeholder, unsigned options, Progress progress = {},
                                Completed completed = {});
    // The same, the picture shown through grayImage (the completion still gets the colour picture).
    static void setGrayImageWithURL(const std::shared_ptr<ImageView>& view, const std::optional<std::string>& url,
                                    std::shared_ptr<Image> placeholder, unsigned options, Progress progress = {},
                                    Completed completed = {});
    // An 8-bit grey copy at scale 1, sized to the whole points of the picture, transparent parts black;
    // nothing for no picture or a zero size.
    static std::shared_ptr<Image> grayImage(const std::shared_ptr<Image>& image);
    // Cancels the view's current load, if any.
    static void cancelCurrentImageLoad(const ImageView& view);
    // Loads remembered for live views.
    static std::size_t currentLoadCountForTesting();

private:
    static void load(const std::shared_ptr<ImageView>& view, const std::optional<std::string>& url,
                     std::shared_ptr<Image> placeholder, unsigned options, Completed completed, bool gray);
};

}  // namespace norvi
