/*
 * Draws a count badge in layers at each draw call: an optional shadow under a white shape, the
 * filled body with its white outline, the text, and a gloss clipped to the top. The setters for
 * shadow and text ask for a redraw. The colour and font setters do not, so those changes show at
 * the next redraw.
 */
#include "core/UIBadgeView.h"

#include <cmath>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMetrics.h"
#include "platform/ui/TableViewCell.h"

namespace norvi {

namespace {

// A rounded rectangle with separate radii for the top and bottom corners.
void addRoundedShape(GraphicsContext& c, const Rect& r, double top, double bottom) {
    // The path starts at the left middle and arcs through each corner to the next side's midpoint,
    // so the top corners take the top radius and the bottom corners the bottom radius.
    double minX = r.x(), minY = r.y(), maxX = r.x() + r.width(), maxY = r.y() + r.height();
    double midX = minX + r.width() / 2, midY = minY + r.height() / 2;
    c.moveTo(minX, midY);
    c.addArcToPoint(minX, minY, midX, minY, top);
    c.addArcToPoint(maxX, minY, maxX, midY, top);
    c.addArcToPoint(maxX, maxY, midX, maxY, bottom);
    c.addArcToPoint(minX, maxY, minX, midY, bottom);
    c.closePath();
}
}  // namespace

UIBadgeView::UIBadgeView() { setBackgroundColor(Color::clear()); }

UIBadgeView::UIBadgeView(const Rect& frame) : View(frame) { setBackgroundColor(Color::clear()); }

void UIBadgeView::setShadowEnabled(bool v) {
    shadowEnabled_ = v;
    setNeedsDisplay();
}

void UIBadgeView::setBadgeString(const std::string& text) {
    badgeString_ = text;
    setNeedsDisplay();
}

Color UIBadgeView::fillColor() const {
    auto cell = parent_.lock();
    // A parent cell that is gone counts as neither highlighted nor selected.
    if (cell && (cell->isHighlighted() || cell->isSelected())) return badgeColorHighlighted_.value_or(Color::white());
    return badgeColor_.value_or(Color::rgb(31, 41, 255));
}

void UIBadgeView::drawRoundedRect(const Rect& rect, GraphicsContext& context, double radius) {
    addRoundedShape(context, rect, radius, radius);
}

void UIBadgeView::draw(GraphicsContext& c, const Rect& /*rect*/) {
    double t = TextMetrics::widthOf(badgeString_, font_);
    // Worked: text 20.7 wide gives width_ = floor(36.7) = 36 and a body width w of 33.7, drawn
    // from x 2 to w - 2.
    width_ = static_cast<std::uint64_t>(std::floor(t + 16));
    Color fill = fillColor();
    double w = t + 13;

    c.saveGState();
    // Nothing is drawn outside the badge's own bounds.
    c.clipToRect(Rect(0, 0, frame().width(), frame().height()));

    if (shadowEnabled_) {
        c.saveGState();
        c.clearRect(Rect(0, 0, w, 21));
        // The shadow: the body's shape offset by (0, 3) in the shadow colour, under the white shape.
        c.setFillColor(Color(0, 0, 1, 1));
        c.beginPath();
        drawRoundedRect(Rect(2, 4, w - 4, 18), c, 8);
        c.fillPath();
        c.setFillColor(Color::white());
        c.beginPath();
        drawRoundedRect(Rect(2, 1, w - 4, 18), c, 8);
        c.fillPath();
        c.restoreGState();
    }

    c.saveGState();
    c.setLineWidth(2);
    c.setAlpha(1);
    c.setStrokeColor(Color::white());
    c.setFillColor(fill);
    c.beginPath();
    drawRoundedRect(Rect(2, 2, w - 4, 17), c, 8);
    c.fillAndStrokePath();
    c.restoreGState();

    c.setFillColor(Color::white());
    // Since w is t + 13, x is always 6.5 + 0.5 = 7.
    double x = (w - t) / 2 + 0.5;
    c.drawText(badgeString_, Rect(x, 1, w, 21), font_);

    c.saveGState();
    c.setAlpha(1);
    c.beginPath();
    // The gloss clip spans y 1 to 11.5, while the gradient runs from y 1 to 42, so only about the
    // first quarter of its stops shows.
    addRoundedShape(c, Rect(2, 1, w - 4, 10.5), 8, 4);
    c.clipToPath();
    c.drawLinearGradient(Point(x, 1), Point(x, 42),
                         {{0.0, Color::white().withAlpha(1.0)},
                          {0.1, Color::white().withAlpha(0.55)},
                          {0.25, Color::white().withAlpha(0.2)},
                          {0.4, Color::white().withAlpha(0.2)},
                          {0.45, Color::white().withAlpha(0.15)},
                          {0.5, Color::white().withAlpha(0.1)},
                          {0.65, Color::white().withAlpha(0.1)},
                          {0.75, Color::white().withAlpha(0.05)},
                          {1.0, Color::white().withAlpha(0.05)}});
    c.restoreGState();
    // Closes the state saved before the bounds clip; the save and restore pairs must stay
    // balanced.
    c.restoreGState();
}

bool UIBadgeView::touchesBegan(Point /*p*/) {
    // With no delegate, the touch is still swallowed.
    if (auto d = delegate_.lock()) d->selectedTab(superview());
    return true;
}

bool UIBadgeView::touchesEnded(Point /*p*/) { return true; }

void UIBadgeView::describeState(std::vector<std::string>& parts) const {
    View::describeState(parts);
    parts.push_back("badge=" + badgeString_);
}

}  // namespace norvi
