#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Rect.h"

namespace norvi {

class Image;

// A colour stop of a linear gradient: location 0..1 along the gradient.
struct GradientStop {
    double location = 0;
    Color color;
};

// An RGBA canvas in points (pixels = points x scale), starting transparent; a canvas over 64 Mi pixels
// (or of a size that is not a number) has no pixels. Shapes, paths, images and
// gradients are rasterised (no antialiasing: a pixel is covered when its centre is inside); text draws
// are only recorded. Every draw is also recorded in operations(), in user-space points, for tests.
class GraphicsContext {
public:
    enum class OpKind {
        FillRect,
        StrokeRect,
        ClearRect,
        Clear,
        FillEllipse,
        FillPath,
        StrokePath,
        DrawImage,
        DrawText,
        DrawGradient
    };
    struct Operation {
        OpKind kind;
        Rect rect;                         // the rectangle drawn, or the bounds of the path
        Color color;                       // fill or stroke colour (the first stop of a gradient)
        double lineWidth = 0;              // strokes
        std::string text;                  // text draws
        Font font;                         // text draws
        std::string imageName;             // image draws (the image's resource name)
        double alpha = 1;                  // the context's alpha at the time
        std::optional<Color> shadowColor;  // the shadow set at the time, if any (not rasterised)
        Size shadowOffset;
        double shadowBlur = 0;
    };

    explicit GraphicsContext(Size size, double scale = 1.0);

    Size size() const { return size_; }
    double scale() const { return scale_; }
    int pixelWidth() const { return pw_; }
    int pixelHeight() const { return ph_; }

    // Drawing state (saved and restored together).
    void saveGState();
    void restoreGState();
    void setFillColor(const Color& c) { state_.fill = c; }
    void setStrokeColor(const Color& c) { state_.stroke = c; }
    void setLineWidth(double w) { state_.lineWidth = w; }
    void setAlpha(double a) { state_.alpha = a; }
    void translate(double dx, double dy) {
        state_.tx += dx;
        state_.ty += dy;
    }
    // Shadows are recorded with the draws made while they are set, not rasterised.
    void setShadow(Size offset, double blur, const std::optional<Color>& color) {
        state_.shadowOffset = offset;
        state_.shadowBlur = blur;
        state_.shadowColor = color;
    }
    // Drawing is never antialiased here; kept so drawing code reads as on the phone.
    void setShouldAntialias(bool) {}
    const Color& fillColor() const { return state_.fill; }
    const Color& strokeColor() const { return state_.stroke; }
    double lineWidth() const { return state_.lineWidth; }
    void clipToRect(const Rect& r);

    // The current path.
    void beginPath();
    void moveTo(double x, double y);
    void addLineTo(double x, double y);
    // An arc around (cx, cy) from startAngle to endAngle (radians; y grows downwards, so positive angles
    // turn clockwise on screen); clockwise picks the direction as the phone's drawing API does.
    void addArc(double cx, double cy, double radius, double startAngle, double endAngle, bool clockwise);
    // A line towards (x1, y1) rounded into the line towards (x2, y2) with the radius.
    void addArcToPoint(double x1, double y1, double x2, double y2, double radius);
    void addRect(const Rect& r);
    void addEllipseInRect(const Rect& r);
    void addRoundedRect(const Rect& r, double radius);
    void closePath();
    // Each of these uses up the current path.
    void fillPath();
    void strokePath();
    void fillAndStrokePath();
    void clipToPath();

    void fillRect(const Rect& r);
    void strokeRect(const Rect& r);
    void clearRect(const Rect& r);
    void fillEllipseInRect(const Rect& r);
    void strokeLine(Point from, Point to);
    // Draws the image scaled into rect (nearest pixel), within the clip.
    void drawImage(const Image& image, const Rect& rect);
    void drawImage(const Image& image, const Rect& rect, const Rect& clip);
    // Draws the image scaled into rect and turned clockwise (as seen on screen) by the degrees about the
    // rect's centre (nearest pixel), within the clip; corners turned out of the canvas are cut off.
    void drawImageRotated(const Image& image, const Rect& rect, double degrees);
    // A copy of the image turned clockwise by the degrees, of the same pixel width and height at scale 1:
    // what is turned past the edges is cut off and the uncovered corners are clear. An image without
    // pixels gives an image of its pixel size without them.
    static std::shared_ptr<Image> rotatedImage(const Image& image, double degrees);
    // A linear gradient between two points, not extended past its ends, within the clip.
    void drawLinearGradient(Point start, Point end, const std::vector<GradientStop>& stops);
    // Recorded only. alignment: 0 left, 1 centre, 2 right.
    void drawText(const std::string& text, const Rect& rect, const Font& font, int alignment = 0);
    // The whole canvas back to transparent.
    void clear();

    // The pixel under a point (in points, no translation); clear outside the canvas.
    Color pixelAt(double x, double y) const;
    // The canvas as an image; the texts drawn so far travel with it (Image::drawnTexts).
    std::shared_ptr<Image> snapshot() const;
    const std::vector<Operation>& operations() const { return ops_; }
    void clearOperations() { ops_.clear(); }

private:
    struct P {
        double x, y;
    };
    using Polygon = std::vector<P>;
    struct State {
        Color fill = Color::black();
        Color stroke = Color::black();
        double lineWidth = 1;
        double alpha = 1;
        double tx = 0, ty = 0;
        std::shared_ptr<std::vector<std::uint8_t>> clip;  // pixel mask; none = everything
        std::optional<Color> shadowColor;
        Size shadowOffset;
        double shadowBlur = 0;
    };

    P toPixel(double x, double y) const { return {(x + state_.tx) * scale_, (y + state_.ty) * scale_}; }
    std::vector<std::uint8_t> rasterise(const std::vector<Polygon>& polys) const;
    void addStrokeCoverage(std::vector<std::uint8_t>& mask, const std::vector<Polygon>& polys, bool closed) const;
    void blendMask(const std::vector<std::uint8_t>& mask, const Color& c);
    void blendPixel(std::size_t index, const Color& c, double alpha);
    bool clipAllows(std::size_t index) const { return !state_.clip || (*state_.clip)[index]; }
    Rect pathBounds() const;
    void record(OpKind kind, const Rect& r, const Color& c, double lw = 0);
    std::vector<Polygon> ellipsePolygon(const Rect& r) const;

    Size size_;
    double scale_;
    int pw_, ph_;
    std::vector<std::uint8_t> pixels_;
    State state_;
    std::vector<State> saved_;
    std::vector<Polygon> path_;  // pixel space
    std::vector<bool> closed_;
    P userCurrent_{0, 0};  // current point in user space (for arcs)
    std::vector<Operation> ops_;
};

}  // namespace norvi
