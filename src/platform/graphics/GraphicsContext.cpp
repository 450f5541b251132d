/*
 * A software canvas. Path points are mapped from user points to device pixels as they are added,
 * and each fill, stroke or clip turns the subpaths into a one-byte-per-pixel mask by scanline
 * nonzero winding, where a pixel counts when its centre is inside. Masks are blended source-over
 * into the RGBA buffer, limited by the clip mask in the graphics state, and each draw also appends
 * an Operation record to ops_. Text is only recorded. fillPath, strokePath and clipToPath consume
 * the current path; the rectangle and ellipse draws and clipToRect leave it in place.
 */
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Image.h"

namespace norvi {
namespace {

constexpr double kPi = 3.14159265358979323846;

// One segment per π/32 of sweep, with at least four: a quarter turn gives 16 and a full turn 64.
int arcSegments(double sweep) { return std::max(4, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 32)))); }

// ORs the nonzero-winding coverage of the polygons (each implicitly closed) into mask.
void coverInto(std::vector<std::uint8_t>& mask, int pw, int ph, const std::vector<std::vector<double>>& xs,
               const std::vector<std::vector<double>>& ys) {
    double minY = 1e300, maxY = -1e300;
    for (auto& py : ys)
        for (double y : py) minY = std::min(minY, y), maxY = std::max(maxY, y);
    if (minY > maxY) return;
    // Covers only the rows whose centre (row + 0.5) can meet the polygons, clamped to the canvas;
    // with no points at all, nothing is covered.
    int row0 = std::max(0, static_cast<int>(std::floor(minY - 0.5)));
    int row1 = std::min(ph - 1, static_cast<int>(std::ceil(maxY)));
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> cs;
    for (int row = row0; row <= row1; ++row) {
        double yc = row + 0.5;
        cs.clear();
        for (std::size_t p = 0; p < xs.size(); ++p) {
            const auto& px = xs[p];
            const auto& py = ys[p];
            std::size_t n = px.size();
            // Fewer than three points enclose nothing.
            if (n < 3) continue;
            for (std::size_t i = 0; i < n; ++i) {
                std::size_t j = (i + 1) % n;
                double y0 = py[i], y1 = py[j];
                if (y0 == y1) continue;
                bool up = y0 < y1;
                double lo = up ? y0 : y1, hi = up ? y1 : y0;
                // An edge covers lo inclusive and hi exclusive, so a vertex shared by two edges
                // crosses the scanline once; horizontal edges never cross it.
                if (yc < lo || yc >= hi) continue;
                double t = (yc - y0) / (y1 - y0);
                cs.push_back({px[i] + t * (px[j] - px[i]), up ? 1 : -1});
            }
        }
        if (cs.empty()) continue;
        std::sort(cs.begin(), cs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        // Nonzero winding: the span between consecutive crossings is filled while the running sum
        // of directions is not zero, so opposite windings cancel.
        for (std::size_t k = 0; k + 1 < cs.size(); ++k) {
            winding += cs[k].dir;
            if (winding == 0) continue;
            // Pixels whose centre lies in [cs[k].x, cs[k+1].x).
            int c0 = std::max(0, static_cast<int>(std::ceil(cs[k].x - 0.5)));
            // Example: a span from x = 2.0 to 5.0 gives c0 = ceil(1.5) = 2 and c1 = ceil(4.5) - 1
            // = 4, the columns whose centres are 2.5, 3.5 and 4.5.
            int c1 = std::min(pw - 1, static_cast<int>(std::ceil(cs[k + 1].x - 0.5)) - 1);
            // Only ever sets pixels to 1, so repeated calls build the union of their shapes.
            for (int c = c0; c <= c1; ++c) mask[static_cast<std::size_t>(row) * pw + c] = 1;
        }
    }
}

}  // namespace

// A scale of 0 or less is taken as 1. Example: 100 by 50 points at scale 2 gives 200 by 100
// pixels, 80,000 bytes.
GraphicsContext::GraphicsContext(Size size, double scale) : size_(size), scale_(scale > 0 ? scale : 1.0) {
    double w = size.width * scale_, h = size.height * scale_;
    // A canvas that could not be allocated (or a nonsensical size) is empty: draws do nothing.
    if (!(w >= 0.5 && h >= 0.5) || w * h > 64.0 * 1024 * 1024) w = h = 0;
    // The size test above is false for NaN too, so such a size also gives 0 by 0. The cap is 64 Mi
    // pixels, 256 MiB at four bytes each.
    pw_ = static_cast<int>(std::lround(w));
    ph_ = static_cast<int>(std::lround(h));
    pixels_.assign(static_cast<std::size_t>(pw_) * ph_ * 4, 0);
}

// The clip is shared, not copied; clipToPath() installs a new mask instead of changing the old
// one, so saved states keep theirs.
void GraphicsContext::saveGState() { saved_.push_back(state_); }

void GraphicsContext::restoreGState() {
    // A restore without a matching save is ignored.
    if (saved_.empty()) return;
    state_ = saved_.back();
    saved_.pop_back();
}

void GraphicsContext::clipToRect(const Rect& r) {
    // The current path is not part of clipping to a rectangle: keep it.
    auto path = std::move(path_);
    auto closed = std::move(closed_);
    // clipToPath() clears the path, so the caller's path, closed flags and current point are set
    // aside and put back afterwards.
    P current = userCurrent_;
    beginPath();
    addRect(r);
    clipToPath();
    path_ = std::move(path);
    closed_ = std::move(closed);
    userCurrent_ = current;
}

void GraphicsContext::beginPath() {
    path_.clear();
    closed_.clear();
}

void GraphicsContext::moveTo(double x, double y) {
    // Each subpath has a closed flag in closed_ at the same index; its points are stored in device
    // pixels.
    path_.push_back({toPixel(x, y)});
    closed_.push_back(false);
    userCurrent_ = {x, y};
}

void GraphicsContext::addLineTo(double x, double y) {
    // With no open subpath (none yet, or the last one closed), the point starts a new subpath
    // instead.
    if (path_.empty() || closed_.back()) {
        moveTo(x, y);
        return;
    }
    path_.back().push_back(toPixel(x, y));
    userCurrent_ = {x, y};
}

void GraphicsContext::addArc(double cx, double cy, double r, double a0, double a1, bool clockwise) {
    double sweep;
    // The end angle is moved by whole turns so that clockwise sweeps are zero or negative and the
    // others zero or positive. Example: a0 = 0 and a1 = π/2 clockwise gives a1 = -3π/2, a sweep of
    // -3π/2 and 48 segments.
    if (clockwise) {
        while (a1 > a0) a1 -= 2 * kPi;
        sweep = a1 - a0;
    } else {
        while (a1 < a0) a1 += 2 * kPi;
        sweep = a1 - a0;
    }
    int n = arcSegments(sweep);
    for (int i = 0; i <= n; ++i) {
        double a = a0 + sweep * i / n;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        // The first point joins the open subpath by a line, or starts a new subpath when none is
        // open.
        if (i == 0 && (path_.empty() || closed_.back()))
            moveTo(x, y);
        else
            addLineTo(x, y);
    }
}

void GraphicsContext::addArcToPoint(double x1, double y1, double x2, double y2, double r) {
    // With no open subpath, starts one at the current point.
    if (path_.empty() || closed_.back()) moveTo(userCurrent_.x, userCurrent_.y);
    double x0 = userCurrent_.x, y0 = userCurrent_.y;
    double v1x = x0 - x1, v1y = y0 - y1, v2x = x2 - x1, v2y = y2 - y1;
    double l1 = std::hypot(v1x, v1y), l2 = std::hypot(v2x, v2y);
    // Falls back to a straight line to the corner for a zero radius, a zero-length leg, or legs
    // that run straight on or fold back onto each other.
    if (r <= 0 || l1 == 0 || l2 == 0) {
        addLineTo(x1, y1);
        return;
    }
    v1x /= l1, v1y /= l1, v2x /= l2, v2y /= l2;
    double cosT = std::clamp(v1x * v2x + v1y * v2y, -1.0, 1.0);
    double theta = std::acos(cosT);
    if (theta < 1e-9 || std::abs(theta - kPi) < 1e-9) {
        addLineTo(x1, y1);
        return;
    }
    // d is the distance from the corner to each tangent point, and h the distance from the corner
    // to the centre along the bisector. For a right angle and r = 10, d = 10 and h ≈ 14.14.
    double d = r / std::tan(theta / 2);
    double t1x = x1 + v1x * d, t1y = y1 + v1y * d;
    double t2x = x1 + v2x * d, t2y = y1 + v2y * d;
    double bx = v1x + v2x, by = v1y + v2y;
    double bl = std::hypot(bx, by);
    double h = r / std::sin(theta / 2);
    double cx = x1 + bx / bl * h, cy = y1 + by / bl * h;
    double a0 = std::atan2(t1y - cy, t1x - cx), a1 = std::atan2(t2y - cy, t2x - cx);
    // Wrapped into [-π, π] so that the arc goes the short way between the tangent points.
    double sweep = a1 - a0;
    while (sweep > kPi) sweep -= 2 * kPi;
    while (sweep < -kPi) sweep += 2 * kPi;
    addLineTo(t1x, t1y);
    int n = arcSegments(sweep);
    for (int i = 1; i <= n; ++i) {
        double a = a0 + sweep * i / n;
        addLineTo(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    // The next segment continues from the second tangent point.
    userCurrent_ = {t2x, t2y};
}

void GraphicsContext::addRect(const Rect& r) {
    moveTo(r.minX(), r.minY());
    addLineTo(r.maxX(), r.minY());
    addLineTo(r.maxX(), r.maxY());
    addLineTo(r.minX(), r.maxY());
    closePath();
}

void GraphicsContext::addEllipseInRect(const Rect& r) {
    // A 64-segment polygon, always added as a new closed subpath.
    int n = 64;
    for (int i = 0; i <= n; ++i) {
        double a = 2 * kPi * i / n;
        double x = r.midX() + r.width() / 2 * std::cos(a), y = r.midY() + r.height() / 2 * std::sin(a);
        if (i == 0)
            moveTo(x, y);
        else
            addLineTo(x, y);
    }
    closePath();
}

void GraphicsContext::addRoundedRect(const Rect& r, double radius) {
    // Keeps the radius between 0 and half the shorter side: 30 on a 100 by 40 rectangle becomes
    // 20.
    radius = std::max(0.0, std::min(radius, std::min(r.width(), r.height()) / 2));
    moveTo(r.minX(), r.midY());
    addArcToPoint(r.minX(), r.minY(), r.midX(), r.minY(), radius);
    addArcToPoint(r.maxX(), r.minY(), r.maxX(), r.midY(), radius);
    addArcToPoint(r.maxX(), r.maxY(), r.midX(), r.maxY(), radius);
    addArcToPoint(r.minX(), r.maxY(), r.minX(), r.midY(), radius);
    closePath();
}

void GraphicsContext::closePath() {
    if (!closed_.empty()) closed_.back() = true;
    if (!path_.empty() && !path_.back().empty()) {
        const P& first = path_.back().front();
        // The current point returns to the subpath's start, mapped back from pixels to user
        // points.
        userCurrent_ = {first.x / scale_ - state_.tx, first.y / scale_ - state_.ty};
    }
}

// Fills every subpath as if it were closed, whatever its closed flag says.
std::vector<std::uint8_t> GraphicsContext::rasterise(const std::vector<Polygon>& polys) const {
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(pw_) * ph_, 0);
    std::vector<std::vector<double>> xs, ys;
    for (auto& poly : polys) {
        xs.emplace_back();
        ys.emplace_back();
        for (auto& p : poly) xs.back().push_back(p.x), ys.back().push_back(p.y);
    }
    coverInto(mask, pw_, ph_, xs, ys);
    return mask;
}

void GraphicsContext::addStrokeCoverage(std::vector<std::uint8_t>& mask, const std::vector<Polygon>& polys,
                                        bool /*closed*/) const {
    // Half the line width, in pixels: a width of 2 at scale 2 gives 2, which is a 4-pixel band.
    double half = state_.lineWidth * scale_ / 2;
    if (half <= 0) return;
    for (std::size_t pi = 0; pi < polys.size(); ++pi) {
        const auto& poly = polys[pi];
        // Whether a subpath is closed comes from closed_ at the same index; a closed subpath is
        // also stroked from its last point back to its first.
        bool closed = pi < closed_.size() && closed_[pi];
        std::size_t n = poly.size();
        std::size_t segs = closed ? n : (n > 0 ? n - 1 : 0);
        for (std::size_t i = 0; i < segs; ++i) {
            P a = poly[i], b = poly[(i + 1) % n];
            double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            if (len == 0) continue;
            // Covers each segment as a rectangle reaching half the width to each side of it; open
            // ends get no cap.
            double nx = -dy / len * half, ny = dx / len * half;
            coverInto(mask, pw_, ph_, {{a.x + nx, b.x + nx, b.x - nx, a.x - nx}},
                      {{a.y + ny, b.y + ny, b.y - ny, a.y - ny}});
        }
        // Round joins where the direction turns by more than a flattening step.
        for (std::size_t i = 0; i < n && n > 2; ++i) {
            if (!closed && (i == 0 || i + 1 == n)) continue;
            P prev = poly[(i + n - 1) % n], cur = poly[i], next = poly[(i + 1) % n];
            double ax = cur.x - prev.x, ay = cur.y - prev.y, bx = next.x - cur.x, by = next.y - cur.y;
            double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
            if (la == 0 || lb == 0) continue;
            // Skips turns of π/16 or less; a sharper turn gets a 16-sided disc of half the width
            // around the vertex.
            if ((ax * bx + ay * by) / (la * lb) > std::cos(kPi / 16)) continue;
            std::vector<double> dxs, dys;
            for (int k = 0; k < 16; ++k) {
                double t = 2 * kPi * k / 16;
                dxs.push_back(cur.x + half * std::cos(t));
                dys.push_back(cur.y + half * std::sin(t));
            }
            coverInto(mask, pw_, ph_, {dxs}, {dys});
        }
    }
}

// Source-over with straight, not premultiplied, colour: out alpha = sa + da(1 - sa), and each
// channel is the alpha-weighted mix divided by it. Example: half-transparent red on opaque white
// gives 255, 128, 128, 255.
void GraphicsContext::blendPixel(std::size_t index, const Color& c, double alpha) {
    double sa = std::clamp(c.a * alpha, 0.0, 1.0);
    // A fully transparent source leaves the pixel as it was.
    if (sa <= 0) return;
    std::uint8_t* d = &pixels_[index * 4];
    double da = d[3] / 255.0;
    double oa = sa + da * (1 - sa);
    auto mix = [&](double sc, std::uint8_t dc) {
        double v = oa > 0 ? (sc * sa + dc / 255.0 * da * (1 - sa)) / oa : 0;
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    d[0] = mix(c.r, d[0]);
    d[1] = mix(c.g, d[1]);
    d[2] = mix(c.b, d[2]);
    d[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
}

// The mask is a union, so a pixel covered twice, as by overlapping stroke bands or joins, is
// blended only once.
void GraphicsContext::blendMask(const std::vector<std::uint8_t>& mask, const Color& c) {
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i] && clipAllows(i)) blendPixel(i, c, state_.alpha);
}

Rect GraphicsContext::pathBounds() const {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (auto& poly : path_)
        for (auto& p : poly) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    if (x0 > x1) return {};
    // Bounds of the flattened points, in user points; an empty path gives an empty rectangle.
    return {x0 / scale_ - state_.tx, y0 / scale_ - state_.ty, (x1 - x0) / scale_, (y1 - y0) / scale_};
}

// Appends a record of the draw, taking the state's alpha and shadow at the time of the call.
void GraphicsContext::record(OpKind kind, const Rect& r, const Color& c, double lw) {
    Operation op;
    op.kind = kind;
    op.rect = r;
    op.color = c;
    op.lineWidth = lw;
    op.alpha = state_.alpha;
    op.shadowColor = state_.shadowColor;
    op.shadowOffset = state_.shadowOffset;
    op.shadowBlur = state_.shadowBlur;
    ops_.push_back(std::move(op));
}

void GraphicsContext::fillPath() {
    record(OpKind::FillPath, pathBounds(), state_.fill);
    blendMask(rasterise(path_), state_.fill);
    // Filling consumes the current path.
    beginPath();
}

void GraphicsContext::strokePath() {
    record(OpKind::StrokePath, pathBounds(), state_.stroke, state_.lineWidth);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(pw_) * ph_, 0);
    addStrokeCoverage(mask, path_, false);
    blendMask(mask, state_.stroke);
    beginPath();
}

void GraphicsContext::fillAndStrokePath() {
    // fillPath() clears the path, so it is copied here for the stroke.
    auto path = path_;
    auto closed = closed_;
    fillPath();
    path_ = std::move(path);
    closed_ = std::move(closed);
    strokePath();
}

void GraphicsContext::clipToPath() {
    auto mask = rasterise(path_);
    if (state_.clip) {
        // Intersects with the clip already in force; with no clip yet, the path's own coverage
        // becomes the clip.
        for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = mask[i] && (*state_.clip)[i];
    }
    state_.clip = std::make_shared<std::vector<std::uint8_t>>(std::move(mask));
    beginPath();
}

void GraphicsContext::fillRect(const Rect& r) {
    record(OpKind::FillRect, r, state_.fill);
    // Drawing a rectangle leaves the caller's current path and closed flags as they were.
    auto path = std::move(path_);
    auto closed = std::move(closed_);
    beginPath();
    addRect(r);
    blendMask(rasterise(path_), state_.fill);
    path_ = std::move(path);
    closed_ = std::move(closed);
}

void GraphicsContext::strokeRect(const Rect& r) {
    record(OpKind::StrokeRect, r, state_.stroke, state_.lineWidth);
    auto path = std::move(path_);
    auto closed = std::move(closed_);
    beginPath();
    addRect(r);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(pw_) * ph_, 0);
    addStrokeCoverage(mask, path_, true);
    blendMask(mask, state_.stroke);
    path_ = std::move(path);
    closed_ = std::move(closed);
}

void GraphicsContext::clearRect(const Rect& r) {
    record(OpKind::ClearRect, r, Color::clear());
    auto path = std::move(path_);
    auto closed = std::move(closed_);
    beginPath();
    addRect(r);
    auto mask = rasterise(path_);
    // Clearing ignores alpha and does not blend: every allowed pixel inside the rectangle becomes
    // all zero.
    for (std::size_t i = 0; i < mask.size(); ++i)
        if (mask[i] && clipAllows(i)) std::fill_n(&pixels_[i * 4], 4, 0);
    path_ = std::move(path);
    closed_ = std::move(closed);
}

void GraphicsContext::fillEllipseInRect(const Rect& r) {
    record(OpKind::FillEllipse, r, state_.fill);
    auto path = std::move(path_);
    auto closed = std::move(closed_);
    beginPath();
    addEllipseInRect(r);
    blendMask(rasterise(path_), state_.fill);
    path_ = std::move(path);
    closed_ = std::move(closed);
}

void GraphicsContext::strokeLine(Point from, Point to) {
    // Replaces any current path and consumes the line.
    beginPath();
    moveTo(from.x, from.y);
    addLineTo(to.x, to.y);
    strokePath();
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect) {
    Operation op;
    op.kind = OpKind::DrawImage;
    op.rect = rect;
    op.imageName = image.name();
    op.alpha = state_.alpha;
    op.shadowColor = state_.shadowColor;
    ops_.push_back(op);
    // The draw is recorded even when nothing is painted.
    if (rect.isEmpty()) return;
    P a = toPixel(rect.minX(), rect.minY()), b = toPixel(rect.maxX(), rect.maxY());
    double w = b.x - a.x, h = b.y - a.y;
    // Drawn smaller than its pixels, a picture need not be decoded at full size.
    const Image::DrawPixels source = image.pixelsForDrawing(static_cast<int>(std::ceil(std::min(w, 1e9))),
                                                            static_cast<int>(std::ceil(std::min(h, 1e9))));
    if (!source.rgba || source.rgba->empty()) return;
    // Selects the pixels whose centres fall inside the rectangle, by the same rule as coverInto().
    int c0 = std::max(0, static_cast<int>(std::ceil(a.x - 0.5))),
        c1 = std::min(pw_ - 1, static_cast<int>(std::ceil(b.x - 0.5)) - 1);
    int r0 = std::max(0, static_cast<int>(std::ceil(a.y - 0.5))),
        r1 = std::min(ph_ - 1, static_cast<int>(std::ceil(b.y - 0.5)) - 1);
    for (int row = r0; row <= r1; ++row) {
        // Takes the nearest sample under the pixel centre. With a.x = 0, a 10-pixel-wide draw of a
        // 20-pixel source reads source column 1 for canvas column 0, since 0.5 / 10 × 20 = 1. The
        // clamp keeps edge rounding inside the source.
        int sy = std::clamp(static_cast<int>((row + 0.5 - a.y) / h * source.height), 0, source.height - 1);
        for (int col = c0; col <= c1; ++col) {
            std::size_t idx = static_cast<std::size_t>(row) * pw_ + col;
            if (!clipAllows(idx)) continue;
            int sx = std::clamp(static_cast<int>((col + 0.5 - a.x) / w * source.width), 0, source.width - 1);
            blendPixel(idx, source.at(sx, sy), state_.alpha);
        }
    }
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect, const Rect& clip) {
    // The clip lasts for this draw only.
    saveGState();
    clipToRect(clip);
    drawImage(image, rect);
    restoreGState();
}

void GraphicsContext::drawImageRotated(const Image& image, const Rect& rect, double degrees) {
    Operation op;
    op.kind = OpKind::DrawImage;
    op.rect = rect;
    op.imageName = image.name();
    op.alpha = state_.alpha;
    op.shadowColor = state_.shadowColor;
    ops_.push_back(op);
    // A non-finite angle draws nothing, though the draw is still recorded.
    if (rect.isEmpty() || !std::isfinite(degrees)) return;
    const P a = toPixel(rect.minX(), rect.minY()), b = toPixel(rect.maxX(), rect.maxY());
    const double w = b.x - a.x, h = b.y - a.y;
    const Image::DrawPixels source = image.pixelsForDrawing(static_cast<int>(std::ceil(std::min(w, 1e9))),
                                                            static_cast<int>(std::ceil(std::min(h, 1e9))));
    if (!source.rgba || source.rgba->empty()) return;
    const double theta = std::fmod(degrees, 360.0) * kPi / 180.0;
    const double cosT = std::cos(theta), sinT = std::sin(theta);
    const double cx = a.x + w / 2, cy = a.y + h / 2;
    // Every canvas pixel is tested, since the turned picture can reach beyond rect.
    for (int row = 0; row < ph_; ++row) {
        for (int col = 0; col < pw_; ++col) {
            const std::size_t idx = static_cast<std::size_t>(row) * pw_ + col;
            if (!clipAllows(idx)) continue;
            // Turned back by the angle, the canvas pixel shows the picture's pixel under it.
            const double dx = col + 0.5 - cx, dy = row + 0.5 - cy;
            // Turns back about the rectangle's centre: at 90 degrees, ux = dy + w/2 and uy = -dx +
            // h/2. Points outside the unturned rectangle are skipped.
            const double ux = cosT * dx + sinT * dy + w / 2, uy = -sinT * dx + cosT * dy + h / 2;
            if (ux < 0 || uy < 0 || ux >= w || uy >= h) continue;
            const int sx = std::clamp(static_cast<int>(ux / w * source.width), 0, source.width - 1);
            const int sy = std::clamp(static_cast<int>(uy / h * source.height), 0, source.height - 1);
            blendPixel(idx, source.at(sx, sy), state_.alpha);
        }
    }
}

std::shared_ptr<Image> GraphicsContext::rotatedImage(const Image& image, double degrees) {
    const int pw = image.pixelWidth(), ph = image.pixelHeight();
    // A canvas the size of the picture at scale 1, so the picture turns about its centre and
    // corners turned outside it are cut off.
    GraphicsContext context(Size(pw, ph), 1.0);
    context.drawImageRotated(image, Rect(0, 0, pw, ph), degrees);
    // A picture without pixels gives a blank image of the same size.
    if (!image.hasPixels()) return Image::withSize(Size(pw, ph), 1.0);
    return context.snapshot();
}

void GraphicsContext::drawLinearGradient(Point start, Point end, const std::vector<GradientStop>& stops) {
    // Recorded with the box spanned by the two points and the first stop's colour.
    record(
        OpKind::DrawGradient,
        Rect(std::min(start.x, end.x), std::min(start.y, end.y), std::abs(end.x - start.x), std::abs(end.y - start.y)),
        stops.empty() ? Color::clear() : stops.front().color);
    if (stops.empty()) return;
    P a = toPixel(start.x, start.y), b = toPixel(end.x, end.y);
    double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // A zero-length axis draws nothing.
    if (len2 == 0) return;
    auto sorted = stops;
    // Stable, so stops at the same location keep their given order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GradientStop& l, const GradientStop& r) { return l.location < r.location; });
    for (int row = 0; row < ph_; ++row) {
        for (int col = 0; col < pw_; ++col) {
            std::size_t idx = static_cast<std::size_t>(row) * pw_ + col;
            if (!clipAllows(idx)) continue;
            // The pixel centre's position along the axis, 0 at start and 1 at end; pixels beyond
            // either end are left alone.
            double t = ((col + 0.5 - a.x) * dx + (row + 0.5 - a.y) * dy) / len2;
            if (t < 0 || t > 1) continue;
            // Before the first stop the first colour holds; from the last stop on, the last colour
            // holds.
            Color c = sorted.front().color;
            if (t >= sorted.back().location) {
                c = sorted.back().color;
            } else {
                for (std::size_t k = 0; k + 1 < sorted.size(); ++k) {
                    if (t >= sorted[k].location && t <= sorted[k + 1].location) {
                        double span = sorted[k + 1].location - sorted[k].location;
                        // Interpolates linearly in each component, alpha included: red at 0 and
                        // blue at 1 give 0.75, 0, 0.25 at t = 0.25. A zero span gives the lower
                        // stop's colour.
                        double f = span > 0 ? (t - sorted[k].location) / span : 0;
                        const Color &p = sorted[k].color, &q = sorted[k + 1].color;
                        c = {p.r + (q.r - p.r) * f, p.g + (q.g - p.g) * f, p.b + (q.b - p.b) * f,
                             p.a + (q.a - p.a) * f};
                        break;
                    }
                }
            }
            blendPixel(idx, c, state_.alpha);
        }
    }
}

void GraphicsContext::drawText(const std::string& text, const Rect& rect, const Font& font, int alignment) {
    Operation op;
    op.kind = OpKind::DrawText;
    op.rect = rect;
    op.color = state_.fill;
    op.text = text;
    op.font = font;
    // Text is recorded, never rasterised; the alignment is stored in lineWidth.
    op.lineWidth = alignment;
    op.alpha = state_.alpha;
    op.shadowColor = state_.shadowColor;
    ops_.push_back(std::move(op));
}

void GraphicsContext::clear() {
    record(OpKind::Clear, Rect(0, 0, size_.width, size_.height), Color::clear());
    // Clears every pixel, ignoring the clip.
    std::fill(pixels_.begin(), pixels_.end(), 0);
}

Color GraphicsContext::pixelAt(double x, double y) const {
    // Multiplies the user point by the scale and floors it, with no translation: (1.3, 2.7) at
    // scale 2 reads pixel (2, 5). A point outside the canvas gives a clear colour.
    int px = static_cast<int>(std::floor(x * scale_)), py = static_cast<int>(std::floor(y * scale_));
    if (px < 0 || py < 0 || px >= pw_ || py >= ph_) return Color::clear();
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(py) * pw_ + px) * 4];
    return {p[0] / 255.0, p[1] / 255.0, p[2] / 255.0, p[3] / 255.0};
}

std::shared_ptr<Image> GraphicsContext::snapshot() const {
    auto image = Image::withPixels(pw_, ph_, pixels_, scale_);
    std::vector<std::string> texts;
    for (auto& op : ops_)
        if (op.kind == OpKind::DrawText) texts.push_back(op.text);
    // Attaches the texts drawn so far, in draw order; when withPixels() gives no image, that empty
    // pointer is returned.
    return image ? image->withDrawnTexts(std::move(texts)) : image;
}

}  // namespace norvi
