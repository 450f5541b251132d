#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

namespace norvi {

class Label;

// A horizontal bar: a track, a fill from the left edge whose width is given in points, and an optional
// caption drawn in the track colour over the fill and in the fill colour over the track.
class ZDProgressView : public View {
public:
    explicit ZDProgressView(const Rect& frame);
    std::string className() const override { return "ZDProgressView"; }

    // Lays the parts out again: every part takes the whole bar, so the fill is full until the next
    // setProgress.
    void setFrame(const Rect& frame) override;
    void setNoColor(const Color& color);
    void setPrsColor(const Color& color);
    // The fill's width in points.
    void setProgress(double progress);
    void setBorderWidth(std::int64_t width) { View::setBorderWidth(static_cast<double>(width)); }
    void setText(const std::string& text);
    void setTextFont(const Font& font);

    const std::shared_ptr<View>& oneView() const { return oneView_; }
    const std::shared_ptr<View>& twoView() const { return twoView_; }
    const std::shared_ptr<Label>& oneLabel() const { return oneLabel_; }
    const std::shared_ptr<Label>& twoLabel() const { return twoLabel_; }

private:
    void layoutParts();

    std::shared_ptr<View> twoView_;
    std::shared_ptr<Label> twoLabel_;
    std::shared_ptr<View> oneView_;
    std::shared_ptr<Label> oneLabel_;
};

}  // namespace norvi
