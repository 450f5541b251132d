/*
 * Button keeps per-state maps of titles, colors and images. Each setter or state change calls
 * updateContent, which resolves values for the current state. It pushes them into the image view
 * made at construction and into a title label that is made only when first needed. Lookups fall
 * back from the exact state to Selected and then to Normal. Layout places the image and the title
 * side by side as one aligned block, and sizeThatFits adds the content insets but never returns
 * less than the background image size.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace norvi {

Button::Button(Type type) : Button(Rect(), type) {}

Button::Button(const Rect& frame, Type type) : Control(frame), type_(type) {
    // The image view is always a subview, and it is made before updateContent sets its image.
    imageView_ = std::make_shared<ImageView>();
    imageView_->setContentMode(ContentMode::Center);
    imageView_->setDescribedByParent(true);
    addSubview(imageView_);
    updateContent();
}

const std::shared_ptr<Label>& Button::titleLabel() const {
    if (titleLabel_) return titleLabel_;
    // The label is made from a const getter, so const_cast is used to insert it and fill it.
    auto* self = const_cast<Button*>(this);
    auto label = std::make_shared<Label>();
    label->setFont(Font::systemFont(15));
    label->setTextAlignment(TextAlignment::Center);
    label->setDescribedByParent(true);
    titleLabel_ = label;
    const auto& subs = subviews();
    const auto image = std::find(subs.begin(), subs.end(), imageView_);
    // The label is placed right after the image view in the subview order, or last if the image
    // view is not found.
    self->insertSubview(label, image == subs.end() ? subs.size() : static_cast<std::size_t>(image - subs.begin()) + 1);
    self->updateTitleLabel();
    return titleLabel_;
}

template <typename T>
const T* Button::lookup(const std::map<std::uint32_t, T>& m, std::uint32_t state) {
    auto it = m.find(state);
    if (it != m.end()) return &it->second;
    // Selected and highlighted together falls back to selected first.
    if ((state & ControlState::Selected) && state != ControlState::Selected) {
        it = m.find(ControlState::Selected);
        if (it != m.end()) return &it->second;
    }
    it = m.find(ControlState::Normal);
    return it != m.end() ? &it->second : nullptr;
}

void Button::setTitle(const std::optional<std::string>& title, std::uint32_t state) {
    // An empty optional removes the entry, so that state falls back through lookup again. The same
    // rule holds for each setter below.
    if (title)
        titles_[state] = *title;
    else
        titles_.erase(state);
    updateContent();
}

void Button::setTitleColor(const std::optional<Color>& color, std::uint32_t state) {
    if (color)
        titleColors_[state] = *color;
    else
        titleColors_.erase(state);
    updateContent();
}

void Button::setTitleShadowColor(const std::optional<Color>& color, std::uint32_t state) {
    if (color)
        titleShadowColors_[state] = *color;
    else
        titleShadowColors_.erase(state);
    updateContent();
}

void Button::setImage(std::shared_ptr<Image> image, std::uint32_t state) {
    if (image)
        images_[state] = std::move(image);
    else
        images_.erase(state);
    updateContent();
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, std::uint32_t state) {
    if (image)
        backgroundImages_[state] = std::move(image);
    else
        backgroundImages_.erase(state);
    updateContent();
}

std::optional<std::string> Button::titleForState(std::uint32_t state) const {
    auto v = lookup(titles_, state);
    return v ? std::optional<std::string>(*v) : std::nullopt;
}

std::optional<Color> Button::titleColorForState(std::uint32_t state) const {
    auto v = lookup(titleColors_, state);
    return v ? std::optional<Color>(*v) : std::nullopt;
}

std::optional<Color> Button::titleShadowColorForState(std::uint32_t state) const {
    auto v = lookup(titleShadowColors_, state);
    return v ? std::optional<Color>(*v) : std::nullopt;
}

std::shared_ptr<Image> Button::imageForState(std::uint32_t state) const {
    auto v = lookup(images_, state);
    return v ? *v : nullptr;
}

std::shared_ptr<Image> Button::backgroundImageForState(std::uint32_t state) const {
    auto v = lookup(backgroundImages_, state);
    return v ? *v : nullptr;
}

Color Button::currentTitleColor() const {
    if (auto c = titleColorForState(state())) return *c;
    // A custom button's titles are white unless set; a system button's take the tint.
    return type_ == Type::Custom ? Color::white() : tintColor();
}

void Button::updateTitleLabel() {
    titleLabel_->setText(currentTitle().value_or(""));
    titleLabel_->setTextColor(currentTitleColor());
    // When the current state resolves no shadow color, the label keeps whatever shadow color it
    // had before.
    if (auto shadow = titleShadowColorForState(state())) titleLabel_->setShadowColor(*shadow);
}

void Button::updateContent() {
    // Without a title there is nothing to show in a label not made yet.
    if (titleLabel_)
        updateTitleLabel();
    else if (currentTitle())
        titleLabel();
    imageView_->setImage(currentImage());
    // Layout is requested because the title and image sizes drive the rects computed in
    // layoutSubviews.
    setNeedsLayout();
    setNeedsDisplay();
}

void Button::setEnabled(bool enabled) {
    // The base class changes the state first, so updateContent resolves values for the new state.
    // The same order holds for selected and highlighted.
    Control::setEnabled(enabled);
    updateContent();
}

void Button::setSelected(bool selected) {
    Control::setSelected(selected);
    updateContent();
}

void Button::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    updateContent();
}

Size Button::titleSize() const {
    auto t = currentTitle();
    if (!t || t->empty()) return {};
    // Calling titleLabel() creates the label if it does not exist yet.
    const Font& font = titleLabel()->font();
    return {TextMetrics::widthOf(*t, font), font.lineHeight()};
}

Size Button::imageSize() const {
    auto img = currentImage();
    return img ? img->size() : Size();
}

Rect Button::imageRectForContentRect(const Rect& content) const {
    Size is = imageSize(), ts = titleSize();
    double total = is.width + ts.width;
    double x = content.minX();
    switch (contentHorizontalAlignment()) {
        case HorizontalAlignment::Center:
            // The image and title are centered as one block. With content x from 0 to 100, an
            // image 20 wide and a title 40 wide, the image starts at 50 - 30 = 20.
            x = content.midX() - total / 2;
            break;
        case HorizontalAlignment::Right:
            x = content.maxX() - total;
            break;
        default:
            break;
    }
    double y = content.midY() - is.height / 2;
    // Center is the default; Top and Bottom pin the image to the content edges.
    if (contentVerticalAlignment() == VerticalAlignment::Top) y = content.minY();
    if (contentVerticalAlignment() == VerticalAlignment::Bottom) y = content.maxY() - is.height;
    // imageInsets_ shrink the final rect after alignment.
    return Rect(x, y, is.width, is.height).inset(imageInsets_);
}

Rect Button::titleRectForContentRect(const Rect& content) const {
    Size is = imageSize(), ts = titleSize();
    double total = is.width + ts.width;
    // The title starts right after the image, and Right alignment puts its end at the content's
    // right edge.
    double x = content.minX() + is.width;
    switch (contentHorizontalAlignment()) {
        case HorizontalAlignment::Center:
            // With the earlier numbers, the title starts at 20 + 20 = 40.
            x = content.midX() - total / 2 + is.width;
            break;
        case HorizontalAlignment::Right:
            x = content.maxX() - ts.width;
            break;
        default:
            break;
    }
    // The width is clipped to what remains of the content rect and is never negative. For example,
    // x 90 with maxX 100 gives at most 10.
    double w = std::min(ts.width, std::max(0.0, content.maxX() - x));
    double y = content.midY() - ts.height / 2;
    if (contentVerticalAlignment() == VerticalAlignment::Top) y = content.minY();
    if (contentVerticalAlignment() == VerticalAlignment::Bottom) y = content.maxY() - ts.height;
    return Rect(x, y, w, ts.height).inset(titleInsets_);
}

void Button::layoutSubviews() {
    // The bounds are taken as the frame size at the origin.
    Rect content = contentRectForBounds(Rect(Point(), frame().size));
    imageView_->setFrame(imageRectForContentRect(content));
    if (titleLabel_) titleLabel_->setFrame(titleRectForContentRect(content));
}

Size Button::sizeThatFits(Size) const {
    Size is = imageSize(), ts = titleSize();
    Size bg;
    if (auto b = currentBackgroundImage()) bg = b->size();
    // For example, an image 20 wide, a title 40 wide and insets of 5 on each side give 70, unless
    // the background image is wider.
    double w = std::max(is.width + ts.width + contentInsets_.left + contentInsets_.right, bg.width);
    double h = std::max(std::max(is.height, ts.height) + contentInsets_.top + contentInsets_.bottom, bg.height);
    return {w, h};
}

void Button::draw(GraphicsContext& ctx, const Rect& rect) {
    // Only the background image is drawn here; the title and image are subviews.
    if (auto bg = currentBackgroundImage()) ctx.drawImage(*bg, rect, rect);
}

void Button::describeState(std::vector<std::string>& parts) const {
    if (auto t = currentTitle()) parts.push_back("title=" + quotedText(*t));
    if (auto img = currentImage()) parts.push_back("image=" + describeImage(img.get()));
    if (auto bg = currentBackgroundImage()) parts.push_back("background=" + describeImage(bg.get()));
    Control::describeState(parts);
}

}  // namespace norvi
