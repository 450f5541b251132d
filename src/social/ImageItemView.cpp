/*
 * Shows one downloaded thumbnail with a GIF badge subview that setUrl shows or hides and setFrame
 * keeps pinned to the bottom right corner.
 */
#include "social/ImageItemView.h"

#include <algorithm>
#include <cctype>

#include "core/MyTool.h"
#include "platform/graphics/Image.h"

namespace norvi {

ImageItemView::ImageItemView() : gifView_(std::make_shared<ImageView>(Image::named("timeline_image_gif.png"))) {
    gifView_->setHidden(true);
    addSubview(gifView_);
}

bool ImageItemView::isGifAddress(const std::string& url) {
    static const std::string kGif = "gif";
    if (url.size() < kGif.size()) return false;
    // Only the address side is lowercased before comparing its last three characters with "gif",
    // so "a.GIF" matches.
    return std::equal(kGif.begin(), kGif.end(), url.end() - static_cast<std::ptrdiff_t>(kGif.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

void ImageItemView::setUrl(const std::string& url) {
    url_ = url;
    // shared_from_this needs this view to be held by a shared_ptr before setUrl is called.
    MyTool::downloadImage(url_, Image::named("timeline_image_loading.png"),
                          std::static_pointer_cast<ImageView>(shared_from_this()));
    gifView_->setHidden(!isGifAddress(url_));
}

void ImageItemView::setFrame(const Rect& frame) {
    const Size badge = gifView_->frame().size;
    // The badge keeps its size and uses the view's own coordinates: a 60×60 frame with a 20×14
    // badge puts it at (40, 46).
    gifView_->setFrame(Rect(frame.width() - badge.width, frame.height() - badge.height, badge.width, badge.height));
    ImageView::setFrame(frame);
}

}  // namespace norvi
