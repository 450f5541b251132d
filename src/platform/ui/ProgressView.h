/*
 * A progress bar view that holds a style, a progress fraction kept within 0...1, tint colours and
 * optional images. Its setters only store values, and describeState reports the progress ahead of
 * the base view's state.
 */
#pragma once

#include <algorithm>
#include <memory>

#include "platform/ui/View.h"

namespace norvi {

class Image;

// A bar that shows progress from 0 to 1.
class ProgressView : public View {
public:
    enum class Style { Default, Bar };
    // The default frame is 150 by 2 points; the style is fixed at construction and has no setter.
    explicit ProgressView(Style style = Style::Default) : View(Rect(0, 0, 150, 2)), style_(style) {}
    std::string className() const override { return "ProgressView"; }

    Style progressViewStyle() const { return style_; }
    // Kept within 0 ... 1.
    double progress() const { return progress_; }
    void setProgress(double p, bool animated = false) {
        // The clamp makes 1.4 read back as 1 and -0.2 as 0; the animated flag has no effect.
        progress_ = std::clamp(p, 0.0, 1.0);
        (void)animated;
    }
    const Color& progressTintColor() const { return progressTint_; }
    void setProgressTintColor(const Color& c) { progressTint_ = c; }
    const Color& trackTintColor() const { return trackTint_; }
    void setTrackTintColor(const Color& c) { trackTint_ = c; }
    const std::shared_ptr<Image>& progressImage() const { return progressImage_; }
    void setProgressImage(std::shared_ptr<Image> i) { progressImage_ = std::move(i); }
    const std::shared_ptr<Image>& trackImage() const { return trackImage_; }
    void setTrackImage(std::shared_ptr<Image> i) { trackImage_ = std::move(i); }

    void describeState(std::vector<std::string>& parts) const override {
        parts.push_back("progress=" + formatNumber(progress_));
        View::describeState(parts);
    }

private:
    Style style_;
    double progress_ = 0;
    Color progressTint_ = Color(0, 0.478, 1.0);
    Color trackTint_ = Color::gray(0.72);
    // Both images start null.
    std::shared_ptr<Image> progressImage_, trackImage_;
};

}  // namespace norvi
