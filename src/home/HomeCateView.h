#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace norvi {

class Button;
class Label;
class LoomImageView;

// Told of a tap on a category tile, with the tile's position in the whole list.
class HomeCateViewDelegate {
public:
    virtual ~HomeCateViewDelegate() = default;
    virtual void cateBtn(std::int32_t index) = 0;
};

// One category tile of the home page: a square (side: a quarter of the screen width) with an icon over
// its name; a transparent button under both takes taps on the whole tile.
class HomeCateView : public View {
public:
    explicit HomeCateView(const Rect& frame);
    std::string className() const override { return "HomeCateView"; }

    // The side of a tile: a quarter of the screen width.
    static double side();

    void btnAction();

    const std::shared_ptr<Button>& bottomBtn() const { return bottomBtn_; }
    const std::shared_ptr<LoomImageView>& imgView() const { return imgView_; }
    const std::shared_ptr<Label>& txtLabel() const { return txtLabel_; }
    std::int32_t indexTag() const { return indexTag_; }
    void setIndexTag(std::int32_t v) { indexTag_ = v; }
    std::shared_ptr<HomeCateViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<HomeCateViewDelegate> d) { delegate_ = std::move(d); }

private:
    std::shared_ptr<Button> bottomBtn_;
    std::shared_ptr<LoomImageView> imgView_;
    std::shared_ptr<Label> txtLabel_;
    std::int32_t indexTag_ = 0;
    std::weak_ptr<HomeCateViewDelegate> delegate_;
};

}  // namespace norvi
