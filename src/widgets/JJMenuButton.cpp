/*
 * Draws a menu tab's edge lines and selection bar on top of the normal button drawing, and redraws
 * whenever the selection changes.
 */
#include "widgets/JJMenuButton.h"

#include "platform/graphics/GraphicsContext.h"

namespace norvi {

void JJMenuButton::setSelected(bool selected) {
    Button::setSelected(selected);
    // The bar depends on isSelected(), so the tab must redraw.
    setNeedsDisplay();
}

void JJMenuButton::draw(GraphicsContext& context, const Rect& rect) {
    Button::draw(context, rect);
    // Saving the state keeps these line widths and colours from leaking into later drawing.
    context.saveGState();
    context.setLineWidth(1);
    context.setStrokeColor(Color::gray(197.0 / 255.0, 0.75));
    context.strokeLine(Point(0, 0), Point(rect.width(), 0));
    context.strokeLine(Point(0, rect.height()), Point(rect.width(), rect.height()));
    if (isSelected()) {
        context.setLineWidth(5);
        context.setStrokeColor(selectedItemColor());
        context.strokeLine(Point(0, rect.height() - 1), Point(rect.width(), rect.height() - 1));
    }
    context.restoreGState();
}

}  // namespace norvi
