#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

namespace norvi {

class TableViewCell;
class UIBadgeView;

// Told when a badge is touched: the badge's superview.
class UIBadgeViewDelegate {
public:
    virtual ~UIBadgeViewDelegate() = default;
    virtual void selectedTab(const std::shared_ptr<View>& /*badgeParent*/) {}
};

// A small count badge: a rounded body 17 points high in the badge colour with a 2-point white outline,
// the text in white, a glossy sheen over the upper half and, when enabled, a drop shadow. Everything
// visible is drawn; the view's own background is clear.
class UIBadgeView : public View {
public:
    UIBadgeView();
    explicit UIBadgeView(const Rect& frame);
    std::string className() const override { return "UIBadgeView"; }

    bool shadowEnabled() const { return shadowEnabled_; }
    void setShadowEnabled(bool v);
    // The width the badge needs (text width + 16, fraction dropped), recomputed at every drawing.
    std::uint64_t width() const { return width_; }
    void setWidth(std::uint64_t w) { width_ = w; }
    const std::string& badgeString() const { return badgeString_; }
    void setBadgeString(const std::string& text);
    std::shared_ptr<TableViewCell> parent() const { return parent_.lock(); }
    void setParent(std::weak_ptr<TableViewCell> cell) { parent_ = std::move(cell); }
    // Unset colours fall back at drawing: RGB (31, 41, 255) and white.
    const std::optional<Color>& badgeColor() const { return badgeColor_; }
    void setBadgeColor(const std::optional<Color>& c) { badgeColor_ = c; }
    const std::optional<Color>& badgeColorHighlighted() const { return badgeColorHighlighted_; }
    void setBadgeColorHighlighted(const std::optional<Color>& c) { badgeColorHighlighted_ = c; }
    std::shared_ptr<UIBadgeViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UIBadgeViewDelegate> d) { delegate_ = std::move(d); }
    const Font& font() const { return font_; }
    void setFont(const Font& f) { font_ = f; }

    // The colour the body is filled with now.
    Color fillColor() const;
    // Adds the rounded-rectangle path (no fill, no stroke).
    static void drawRoundedRect(const Rect& rect, GraphicsContext& context, double radius);

    void draw(GraphicsContext& context, const Rect& rect) override;
    // A touch goes to the delegate and no further.
    bool touchesBegan(Point p) override;
    bool touchesEnded(Point p) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    bool shadowEnabled_ = false;
    std::uint64_t width_ = 0;
    std::string badgeString_;
    std::weak_ptr<TableViewCell> parent_;
    std::optional<Color> badgeColor_;
    std::optional<Color> badgeColorHighlighted_;
    std::weak_ptr<UIBadgeViewDelegate> delegate_;
    Font font_ = Font::boldSystemFont(14);
};

}  // namespace norvi
