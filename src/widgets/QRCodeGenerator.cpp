/*
 * Encodes a text as a QR code and draws it into a transparent square bitmap. Both image calls go
 * through render, which checks the text and side, encodes the text, makes a context of that side
 * at scale 1 and hands it to a draw callback. The two drawQRCode overloads both reduce to
 * fillModules. They differ only in the fill colour and in the shape chosen for each module.
 * fillModules adds every dark module to one path and fills that path once.
 */
#include "widgets/QRCodeGenerator.h"

#include <cmath>
#include <functional>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/QrEncoder.h"

namespace norvi {

namespace {

enum class Shape { None, Square, Circle };

// The three position-detection areas: top left, bottom left, top right.
bool inCornerArea(int row, int column, int n) {
    // For n = 21 this covers top rows 0–6, bottom rows 13–20, left columns 0–6 and right columns
    // 13–20.
    const bool topRows = row <= 6;
    const bool leftColumns = column <= 6;
    const bool bottomRows = row >= n - 8;
    const bool rightColumns = column >= n - 8;
    return (topRows && leftColumns) || (bottomRows && leftColumns) || (topRows && rightColumns);
}

// A position type other than 0 or 1 gives no shape for any module. Point type 0 is square
// everywhere. Point type 1 is a circle, except inside a corner area under position type 1.
Shape styledShape(std::int32_t pointType, std::int32_t positionType, bool corner) {
    if (positionType != 0 && positionType != 1) return Shape::None;
    if (pointType == 0) return Shape::Square;
    if (pointType != 1) return Shape::None;
    if (positionType == 1 && corner) return Shape::Square;
    return Shape::Circle;
}

// Collects every dark module's shape into one path, then fills it in one pass.
void fillModules(const QrCodeRecord& code, GraphicsContext& context, float size, const Color& fill,
                 const std::function<Shape(int row, int column)>& shapeAt) {
    const int n = code.width;
    // Returns before touching the context when the width is not positive or the data holds fewer
    // than n × n module values.
    if (n <= 0 || code.data.size() < static_cast<std::size_t>(n) * n) return;
    // The side spans n modules plus three on each side. For example, a 21-module code at size 270
    // gives s = 270 / 27 = 10, with the first module at (30, 30).
    const float s = size / static_cast<float>(n + 6);
    // The fill colour is set inside a saved state and restored at the end, so the caller's context
    // keeps its colour.
    context.saveGState();
    context.setFillColor(fill);
    context.beginPath();
    bool any = false;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (!code.isDark(i, j)) continue;
            const Shape shape = shapeAt(i, j);
            if (shape == Shape::None) continue;
            // Column j gives x and row i gives y; with y growing downwards, row 0 is the top.
            const float x = static_cast<float>(j + 3) * s;
            const float y = static_cast<float>(i + 3) * s;
            const Rect square(x, y, s, s);
            if (shape == Shape::Square)
                context.addRect(square);
            else
                context.addEllipseInRect(square);
            any = true;
        }
    }
    // When no shape was added, the path is discarded by beginning a new one rather than filled.
    if (any)
        context.fillPath();
    else
        context.beginPath();
    context.restoreGState();
}

std::shared_ptr<Image> render(const std::string& text, double size,
                              const std::function<void(const QrCodeRecord&, GraphicsContext&, float)>& draw) {
    // Gives no image for an empty text or a NaN or infinite size. The side is then truncated, so
    // 0.9 gives nothing and 100.7 gives a 100-pixel square.
    if (text.empty() || !std::isfinite(size)) return nullptr;
    const double side = std::trunc(size);
    if (side < 1) return nullptr;
    auto code = QrEncoder::encodeString(text, 0, QrEncoder::Level::L, QrEncoder::Mode::EightBit, true);
    // A null result from the encoder gives no image.
    if (!code) return nullptr;
    GraphicsContext context(Size(side, side), 1.0);
    // A context that came out with no pixels gives no image.
    if (context.pixelWidth() <= 0) return nullptr;
    draw(*code, context, static_cast<float>(side));
    return context.snapshot();
}

}  // namespace

std::shared_ptr<Image> QRCodeGenerator::qrImageForString(const std::string& text, double size) {
    return render(text, size, [](const QrCodeRecord& code, GraphicsContext& context, float side) {
        drawQRCode(code, context, side);
    });
}

std::shared_ptr<Image> QRCodeGenerator::qrImageForString(const std::string& text, double size, std::int32_t pointType,
                                                         std::int32_t positionType, const std::optional<Color>& color) {
    return render(text, size, [&](const QrCodeRecord& code, GraphicsContext& context, float side) {
        drawQRCode(code, context, side, pointType, positionType, color);
    });
}

void QRCodeGenerator::drawQRCode(const QrCodeRecord& code, GraphicsContext& context, float size) {
    fillModules(code, context, size, Color::black(), [](int, int) { return Shape::Square; });
}

void QRCodeGenerator::drawQRCode(const QrCodeRecord& code, GraphicsContext& context, float size, std::int32_t pointType,
                                 std::int32_t positionType, const std::optional<Color>& color) {
    // Only the red, green and blue of the colour are used; alpha is forced to 1.
    const Color fill = color ? Color(color->r, color->g, color->b, 1.0) : Color::black();
    const int n = code.width;
    fillModules(code, context, size, fill, [&](int row, int column) {
        return styledShape(pointType, positionType, inCornerArea(row, column, n));
    });
}

}  // namespace norvi
