/*
 * Builds the waterfall cell for one share's thumbnail; setThumbs records the share id and starts
 * the picture's download into the cell's single image view.
 */
#include "social/WaterCell.h"

#include "core/MyTool.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "widgets/YYWaterflowView.h"

namespace norvi {

WaterCell::WaterCell(const Rect& frame) : YYWaterflowViewCell(frame), imageView_(std::make_shared<ImageView>()) {
    setIdentifier(kIdentifier);
    addSubview(imageView_);
}

std::shared_ptr<WaterCell> WaterCell::cellWithwaterflowView(YYWaterflowView& waterflowView) {
    // A pooled view that is not a WaterCell is passed over, and a new cell with an empty frame is
    // made instead.
    if (auto cell = std::dynamic_pointer_cast<WaterCell>(waterflowView.dequeueReusableCellWithIdentifier(kIdentifier)))
        return cell;
    return std::make_shared<WaterCell>();
}

void WaterCell::setThumbs(const Thumbs& thumbs) {
    thumbs_ = thumbs;
    share_id_ = thumbs.share_id();
    MyTool::downloadImage(thumbs.small_img(), Image::named("nopic.png"), imageView_);
}

void WaterCell::layoutSubviews() { imageView_->setFrame(bounds()); }

}  // namespace norvi
