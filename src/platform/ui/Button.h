#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"

namespace norvi {

class Image;
class ImageView;
class Label;

// A push button with a title, title colour, title shadow colour, image and background image per state.
// A value missing for a state falls back to the normal state's. The title label and image view are
// subviews laid out in layoutSubviews from imageRectForContentRect / titleRectForContentRect. As on the
// phone, the title label is made at the first title given or the first ask for it (and goes just above the
// image view), so a button that only shows pictures never builds one.
class Button : public Control {
public:
    enum class Type { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

    explicit Button(Type type = Type::Custom);
    explicit Button(const Rect& frame, Type type = Type::Custom);
    static std::shared_ptr<Button> buttonWithType(Type type) { return std::make_shared<Button>(type); }
    std::string className() const override { return "Button"; }

    Type buttonType() const { return type_; }

    void setTitle(const std::optional<std::string>& title, std::uint32_t state);
    void setTitleColor(const std::optional<Color>& color, std::uint32_t state);
    void setTitleShadowColor(const std::optional<Color>& color, std::uint32_t state);
    void setImage(std::shared_ptr<Image> image, std::uint32_t state);
    void setBackgroundImage(std::shared_ptr<Image> image, std::uint32_t state);

    // The value for the state, else the normal state's (nothing when neither is set).
    std::optional<std::string> titleForState(std::uint32_t state) const;
    std::optional<Color> titleColorForState(std::uint32_t state) const;
    std::optional<Color> titleShadowColorForState(std::uint32_t state) const;
    std::shared_ptr<Image> imageForState(std::uint32_t state) const;
    std::shared_ptr<Image> backgroundImageForState(std::uint32_t state) const;

    // Values for the current state.
    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const;
    std::shared_ptr<Image> currentImage() const { return imageForState(state()); }
    std::shared_ptr<Image> currentBackgroundImage() const { return backgroundImageForState(state()); }

    const std::shared_ptr<Label>& titleLabel() const;
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

    const EdgeInsets& contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const EdgeInsets& e) {
        contentInsets_ = e;
        setNeedsLayout();
    }
    const EdgeInsets& titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& e) {
        titleInsets_ = e;
        setNeedsLayout();
    }
    const EdgeInsets& imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const EdgeInsets& e) {
        imageInsets_ = e;
        setNeedsLayout();
    }
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool v) { adjustsImageWhenHighlighted_ = v; }
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool v) { adjustsImageWhenDisabled_ = v; }
    bool showsTouchWhenHighlighted() const { return showsTouchWhenHighlighted_; }
    void setShowsTouchWhenHighlighted(bool v) { showsTouchWhenHighlighted_ = v; }

    // Where the image and the title go inside the content rectangle (bounds less the content insets).
    // By default image then title, side by side, placed by the content alignments.
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    Rect contentRectForBounds(const Rect& bounds) const { return bounds.inset(contentInsets_); }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    template <typename T>
    static const T* lookup(const std::map<std::uint32_t, T>& m, std::uint32_t state);
    void updateContent();
    void updateTitleLabel();
    Size titleSize() const;
    Size imageSize() const;

    Type type_;
    std::map<std::uint32_t, std::string> titles_;
    std::map<std::uint32_t, Color> titleColors_;
    std::map<std::uint32_t, Color> titleShadowColors_;
    std::map<std::uint32_t, std::shared_ptr<Image>> images_;
    std::map<std::uint32_t, std::shared_ptr<Image>> backgroundImages_;
    // Made on demand by titleLabel(), also from const callers: a button is never a const object.
    mutable std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    EdgeInsets contentInsets_, titleInsets_, imageInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    bool showsTouchWhenHighlighted_ = false;
};

}  // namespace norvi
