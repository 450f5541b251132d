/*
 * Keeps a process-wide map from each image view to its one pending load, so a new request on the
 * same view cancels the old one first. Views are held weakly and keyed by address. A token per
 * load lets a finishing callback remove only its own entry. Entries of destroyed views are
 * cancelled and pruned before each new load and before counting.
 */
#include "core/ImageViewNetstash.h"

#include <map>

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

namespace norvi {

namespace {
struct CurrentLoad {
    std::weak_ptr<ImageView> view;
    std::shared_ptr<ImageLoader::Load> load;
    std::uint64_t token = 0;
};

std::map<const ImageView*, CurrentLoad>& currentLoads() {
    static std::map<const ImageView*, CurrentLoad> loads;
    return loads;
}

// Loads of views that are gone are cancelled: nothing waits for them any more.
void pruneDeadViews() {
    auto& loads = currentLoads();
    for (auto it = loads.begin(); it != loads.end();) {
        if (it->second.view.expired()) {
            if (it->second.load) it->second.load->cancel();
            it = loads.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace

void ImageViewNetstash::setImageWithURL(const std::shared_ptr<ImageView>& view, const std::optional<std::string>& url,
                                        std::shared_ptr<Image> placeholder, unsigned options, Progress /*progress*/,
                                        Completed completed) {
    load(view, url, std::move(placeholder), options, std::move(completed), false);
}

void ImageViewNetstash::setGrayImageWithURL(const std::shared_ptr<ImageView>& view,
                                            const std::optional<std::string>& url, std::shared_ptr<Image> placeholder,
                                            unsigned options, Progress /*progress*/, Completed completed) {
    load(view, url, std::move(placeholder), options, std::move(completed), true);
}

void ImageViewNetstash::cancelCurrentImageLoad(const ImageView& view) {
    auto& loads = currentLoads();
    auto it = loads.find(&view);
    if (it == loads.end()) return;
    if (it->second.load) it->second.load->cancel();
    loads.erase(it);
}

std::size_t ImageViewNetstash::currentLoadCountForTesting() {
    // Pruning first means entries of destroyed views are not counted.
    pruneDeadViews();
    return currentLoads().size();
}

void ImageViewNetstash::load(const std::shared_ptr<ImageView>& view, const std::optional<std::string>& url,
                             std::shared_ptr<Image> placeholder, unsigned options, Completed completed, bool gray) {
    if (!view) return;
    // Pruning first keeps the map from holding entries, and running loads, of views that were
    // already destroyed.
    pruneDeadViews();
    cancelCurrentImageLoad(*view);
    // The placeholder is shown before the address is checked. With no address, it still replaces
    // the previous picture, and the previous load has already been cancelled.
    view->setImage(std::move(placeholder));
    if (!url) return;

    std::weak_ptr<ImageView> weak = view;
    const ImageView* key = view.get();
    static std::uint64_t nextToken = 1;
    // Each load gets a fresh number. If an older load on the same view finishes late, its token no
    // longer matches the stored one, so it leaves the newer entry alone.
    std::uint64_t token = nextToken++;
    auto answered = std::make_shared<bool>(false);
    auto callback = [weak, key, token, gray, answered, completed = std::move(completed)](const ImageNotice& n) {
        *answered = true;
        auto v = weak.lock();
        if (!v) return;
        // The load is over: forget it as the view's current one (unless a newer load replaced it).
        auto& loads = currentLoads();
        if (auto it = loads.find(key); it != loads.end() && it->second.token == token) loads.erase(it);
        if (n.image) {
            v->setImage(gray ? grayImage(n.image) : n.image);
            v->setNeedsLayout();
        }
        if (completed) completed(n.image, n.error, n.cacheType);
    };
    auto handle = ImageLoader::shared().loadImage(*url, options, std::move(callback));
    // A cached picture was answered inside loadImage: nothing to remember then.
    if (!*answered) currentLoads()[key] = CurrentLoad{weak, handle, token};
}

std::shared_ptr<Image> ImageViewNetstash::grayImage(const std::shared_ptr<Image>& image) {
    return image ? image->grayImage() : nullptr;
}

}  // namespace norvi
