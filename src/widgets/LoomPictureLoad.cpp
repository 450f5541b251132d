/*
 * Manages one view's wait for a picture from the image loader. setImageURL first forgets any
 * earlier address. It then shows the placeholder, posts an "no address" failure for an empty
 * address, or asks the loader for the picture. A cached picture is shown at once; otherwise
 * arrived takes the loader's notice. waiting_ records whether the loader must still be told to
 * drop the observer. ticket_ voids an empty-address failure that is still pending.
 */
#include "widgets/LoomPictureLoad.h"

#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/View.h"

namespace norvi {

LoomPictureLoad::LoomPictureLoad(View& owner, const void* observer, std::shared_ptr<Image> placeholder, Hooks hooks)
    : owner_(owner), observer_(observer), placeholderImage_(std::move(placeholder)), hooks_(std::move(hooks)) {}

LoomPictureLoad::~LoomPictureLoad() {
    // Without this the loader could call a destroyed object.
    if (waiting_) ImageLoader::shared().removeObserver(observer_);
}

void LoomPictureLoad::stopWaiting() {
    // The ticket moves even when nothing waits, so a failure already posted for an empty address
    // finds a different ticket and is dropped.
    ++ticket_;
    if (!waiting_) return;
    waiting_ = false;
    ImageLoader::shared().removeObserver(observer_);
}

void LoomPictureLoad::forget() {
    stopWaiting();
    imageURL_.reset();
}

void LoomPictureLoad::cancel() { stopWaiting(); }

void LoomPictureLoad::setImageURL(const std::optional<std::string>& url) {
    forget();
    if (!url) {
        hooks_.show(placeholderImage_);
        return;
    }
    imageURL_ = url;
    // The owner holds this piece, so a live owner means a live piece.
    std::weak_ptr<View> weak = owner_.weak_from_this();
    if (url->empty()) {
        hooks_.show(placeholderImage_);
        RunLoop::main().post([this, weak, ticket = ticket_] {
            // The weak lock drops the call when the owner (and so this piece) is gone. The ticket
            // check drops it after a new address or a cancel.
            if (auto keep = weak.lock(); keep && ticket == ticket_) hooks_.failed("no address");
        });
        return;
    }
    auto cached = ImageLoader::shared().imageForURL(*url, observer_, [this, weak](const ImageNotice& notice) {
        if (auto keep = weak.lock()) arrived(notice);
    });
    // A cached picture means the loader holds no wait for this observer.
    waiting_ = !cached;
    if (cached) {
        hooks_.show(cached);
        hooks_.loaded(true);
    } else {
        hooks_.show(placeholderImage_);
    }
}

void LoomPictureLoad::arrived(const ImageNotice& notice) {
    // A notice for an earlier or forgotten address is ignored.
    if (!imageURL_ || notice.url != *imageURL_) return;
    // The loader has let go of every wait for the address.
    waiting_ = false;
    if (notice.ok() && notice.image) {
        hooks_.show(notice.image);
        owner_.setNeedsDisplay();
        hooks_.loaded(false);
    } else {
        hooks_.failed(notice.error.value_or("not a picture"));
    }
}

void LoomPictureLoad::setHasBorder(View& view, bool hasBorder) {
    if (hasBorder) {
        view.setBorderWidth(1);
        view.setBorderColor(Color::gray(0.85, 1));
    } else {
        // Without a border only the colour is cleared; the width stays as it was.
        view.setBorderColor(Color::clear());
    }
}

}  // namespace norvi
