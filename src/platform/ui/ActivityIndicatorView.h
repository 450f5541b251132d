/*
 * A spinner view whose visibility follows two flags, animating_ and hidesWhenStopped_. Starting
 * always shows it, and stopping hides it only while hidesWhenStopped_ is set. Changing that flag
 * applies the rule again at once.
 */
#pragma once

#include "platform/ui/View.h"

namespace norvi {

// A spinner; hidden while stopped when hidesWhenStopped is set (the default).
class ActivityIndicatorView : public View {
public:
    enum class Style { WhiteLarge, White, Gray };
    // WhiteLarge gets a 37 by 37 frame and every other style 20 by 20. The view starts hidden
    // because it is not animating and hidesWhenStopped_ defaults to true.
    explicit ActivityIndicatorView(Style style = Style::White)
        : View(style == Style::WhiteLarge ? Rect(0, 0, 37, 37) : Rect(0, 0, 20, 20)), style_(style) {
        setHidden(true);
    }
    std::string className() const override { return "ActivityIndicatorView"; }

    Style style() const { return style_; }
    void setStyle(Style s) { style_ = s; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool v) {
        hidesWhenStopped_ = v;
        setHidden(v && !animating_);
    }
    void startAnimating() {
        animating_ = true;
        setHidden(false);
    }
    void stopAnimating() {
        animating_ = false;
        if (hidesWhenStopped_) setHidden(true);
    }
    bool isAnimating() const { return animating_; }

    void describeState(std::vector<std::string>& parts) const override {
        if (animating_) parts.push_back("animating");
        View::describeState(parts);
    }

private:
    Style style_;
    Color color_ = Color::white();
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

}  // namespace norvi
