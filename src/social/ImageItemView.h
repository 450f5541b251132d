#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"

namespace norvi {

// One photo of a timeline row's grid: the thumbnail at `url`, with the GIF badge in its bottom right corner
// when the address ends in "gif" (any case).
class ImageItemView : public ImageView {
public:
    ImageItemView();
    std::string className() const override { return "ImageItemView"; }

    const std::string& url() const { return url_; }
    void setUrl(const std::string& url);
    void setFrame(const Rect& frame) override;

    const std::shared_ptr<ImageView>& gifView() const { return gifView_; }
    static bool isGifAddress(const std::string& url);

private:
    std::string url_;
    std::shared_ptr<ImageView> gifView_;
};

}  // namespace norvi
