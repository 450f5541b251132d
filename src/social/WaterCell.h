#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "social/Thumbs.h"
#include "widgets/YYWaterflowViewCell.h"

namespace norvi {

class ImageView;
class YYWaterflowView;

// A waterfall cell showing one share's thumbnail, the picture filling the cell.
class WaterCell : public YYWaterflowViewCell {
public:
    static constexpr const char* kIdentifier = "ID";

    explicit WaterCell(const Rect& frame = Rect());
    std::string className() const override { return "WaterCell"; }

    // A cell of the grid's pool, or a new one.
    static std::shared_ptr<WaterCell> cellWithwaterflowView(YYWaterflowView& waterflowView);

    const Thumbs& thumbs() const { return thumbs_; }
    // Keeps the thumbnail and loads its picture (the placeholder "nopic.png" until it comes).
    void setThumbs(const Thumbs& thumbs);
    std::int32_t share_id() const { return share_id_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    void layoutSubviews() override;

private:
    Thumbs thumbs_;
    std::int32_t share_id_ = 0;
    std::shared_ptr<ImageView> imageView_;
};

}  // namespace norvi
