/*
 * Implements a segmented control as a row of buttons, rebuilt from segments_ by updateUI whenever
 * the frame, the segments or a background image change. Each button's tag is its segment index
 * plus one, and buttonForSegment, joinedBackground and segmentTapped map back through that tag. A
 * tap, or setSelectedSegmentIndex, goes through segmentTapped, which redraws the selection and
 * sends ValueChanged. Every segment edit clears the selection to -1 and reports it before the
 * rebuild. The control's height is always forced to the look's height.
 */
#include "widgets/PillbarControl.h"

#include "core/Theme.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace norvi {

namespace {

const Color kOrange = Theme::accent();

// The left cap is horizontal with a top cap of 0; a null image stays null.
std::shared_ptr<Image> capped(const std::shared_ptr<Image>& image, int leftCap) {
    return image ? image->stretchableImage(leftCap, 0) : nullptr;
}

// The whole number nearest to v, halves away from zero.
float nearest(float v) { return std::round(v); }

}  // namespace

// Built once on first use and shared by every control. The constructor reads the six names by
// position: normal left, middle, right, then selected left, middle, right.
const PillbarControl::Look& PillbarControl::pillbarLook() {
    static const Look look{30,
                           {"normal_left.png", "normal_middle.png", "normal_right.png", "selected_left.png",
                            "selected_middle.png", "selected_right.png"},
                           Color::white(),
                           kOrange};
    return look;
}

// The constructors never call updateUI, so no buttons exist until setFrame or a segment change
// rebuilds them.
PillbarControl::PillbarControl(std::vector<Segment> items) : PillbarControl(pillbarLook(), std::move(items), Rect()) {}

PillbarControl::PillbarControl(const Rect& frame) : PillbarControl(pillbarLook(), {}, frame) {}

PillbarControl::PillbarControl(const Look& look, std::vector<Segment> items, const Rect& frame)
    : look_(look), segments_(std::move(items)), btnHeight_(static_cast<std::int64_t>(look.height)) {
    normalImageLeft_ = Image::named(look.images[0]);
    normalImageMiddle_ = Image::named(look.images[1]);
    normalImageRight_ = Image::named(look.images[2]);
    selectedImageLeft_ = Image::named(look.images[3]);
    selectedImageMiddle_ = Image::named(look.images[4]);
    selectedImageRight_ = Image::named(look.images[5]);
    setBackgroundColor(Color::clear());
    // View::setFrame is called directly, bypassing the override, so no rebuild runs here. The
    // height always becomes the look's height.
    View::setFrame(Rect(frame.origin, Size(frame.width(), look_.height)));
}

// For example, a 320×44 frame with a look height of 30 becomes 320×30, and then the buttons are
// rebuilt.
void PillbarControl::setFrame(const Rect& frame) {
    View::setFrame(Rect(frame.origin, Size(frame.width(), look_.height)));
    updateUI();
}

std::shared_ptr<Button> PillbarControl::buttonForSegment(std::int64_t k) const {
    for (auto& v : subviews()) {
        // Segment k is found by tag k+1, so asking for -1 searches for tag 0, which updateUI never
        // gives.
        if (v->tag() == k + 1) {
            if (auto b = std::dynamic_pointer_cast<Button>(v)) return b;
        }
    }
    return nullptr;
}

std::shared_ptr<Image> PillbarControl::joinedBackground(std::int64_t tag, bool selected) const {
    // The first tag takes the left piece (cap 6), the tag equal to numberOfSegments_ takes the
    // right piece, and all others take the middle piece. With two segments, tag 1 is left and tag
    // 2 is right.
    if (tag == 1) return capped(selected ? selectedImageLeft_ : normalImageLeft_, 6);
    if (tag == static_cast<std::int64_t>(numberOfSegments_)) {
        return capped(selected ? selectedImageRight_ : normalImageRight_, 1);
    }
    return capped(selected ? selectedImageMiddle_ : normalImageMiddle_, 1);
}

void PillbarControl::updateUI() {
    // This holds a strong reference to the control for the rest of the rebuild.
    auto keep = weak_from_this().lock();
    auto old = subviews();
    for (auto& v : old) v->removeFromSuperview();
    const std::size_t n = segments_.size();
    // With fewer than two segments nothing is drawn, and numberOfSegments_ keeps its previous
    // value.
    if (n < 2) return;
    numberOfSegments_ = n;
    // Both edges are rounded, and each button but the last gets one extra point that overlaps its
    // neighbour. For example, width 100 with 3 segments gives lefts 0, 33, 67 and widths 34, 35,
    // 33.
    const float s = static_cast<float>(frame().width()) / static_cast<float>(n);
    if (btnHeight_ == 0) btnHeight_ = static_cast<std::int64_t>(look_.height);
    const double controlHeight = frame().height();
    const double bh = static_cast<double>(btnHeight_);
    // The button is centred vertically; since the height is forced to the look's height, y is
    // normally 0.
    const double y = controlHeight != bh ? (controlHeight - bh) / 2 : 0;
    const double gap = static_cast<double>(intervalBtn_);
    float x = 0;
    for (std::size_t k = 0; k < n; ++k) {
        float next = x + s;
        double left = nearest(x);
        double w = nearest(next) - left + (k + 1 < n ? 1 : 0);
        auto button = std::make_shared<Button>(Rect(left + gap, y, w - gap, bh), Button::Type::Custom);
        const auto tag = static_cast<std::int64_t>(k) + 1;
        const bool selected = static_cast<std::int64_t>(k) == selectedSegmentIndex_;
        // A gap of at least 1 draws separate buttons with standalone images, each shifted right
        // and narrowed by the gap. A gap of 0 draws joined end pieces.
        if (intervalBtn_ >= 1) {
            button->setBackgroundImage(Image::named(selected ? "ico_btn_selected.png" : "ico_btn.png"),
                                       ControlState::Normal);
        } else {
            button->setBackgroundImage(joinedBackground(tag, selected), ControlState::Normal);
        }
        button->titleLabel()->setFont(Font::boldSystemFont(12));
        button->titleLabel()->setShadowOffset(Size(0, -1));
        button->setTag(tag);
        button->setAdjustsImageWhenHighlighted(false);
        if (auto* title = std::get_if<std::string>(&segments_[k])) {
            button->setTitle(*title, ControlState::Normal);
        } else if (auto* image = std::get_if<std::shared_ptr<Image>>(&segments_[k])) {
            button->setImage(*image, ControlState::Normal);
        }
        std::weak_ptr<View> weakSelf = weak_from_this();
        // The weak capture keeps buttons from owning the control. TouchDown selects on touch
        // rather than on release.
        button->addTarget(
            [weakSelf](Control& sender) {
                if (auto self = std::static_pointer_cast<PillbarControl>(weakSelf.lock())) {
                    self->segmentTapped(static_cast<Button&>(sender));
                }
            },
            ControlEvent::TouchDown);
        addSubview(button);
        x = next;
    }
    // The selected button is raised so that its one-point overlap draws over its neighbours.
    if (auto selected = buttonForSegment(selectedSegmentIndex_)) bringSubviewToFront(selected);
}

void PillbarControl::deselectAllSegments() {
    for (auto& v : subviews()) {
        auto b = std::dynamic_pointer_cast<Button>(v);
        if (!b) continue;
        b->setTitleColor(look_.clearedTitleColor, ControlState::Normal);
        // Only joined buttons get their background reset; separate buttons keep the images from
        // the last rebuild.
        if (intervalBtn_ == 0) b->setBackgroundImage(joinedBackground(b->tag(), false), ControlState::Normal);
    }
}

void PillbarControl::segmentTapped(Button& button) {
    auto keep = weak_from_this().lock();
    auto keepButton = button.weak_from_this().lock();
    deselectAllSegments();
    if (keepButton) bringSubviewToFront(keepButton);
    const std::int64_t index = button.tag() - 1;
    // ValueChanged fires on a new index, or after setSelectedSegmentIndex has already stored the
    // index. Without the flag, that equality would swallow the event.
    if (index != selectedSegmentIndex_ || programmaticIndexChange_) {
        selectedSegmentIndex_ = index;
        programmaticIndexChange_ = false;
        sendActions(ControlEvent::ValueChanged);
    }
    if (intervalBtn_ == 0) {
        button.setTitleColor(look_.selectedTitleColor.withAlpha(1), ControlState::Normal);
        button.setBackgroundImage(joinedBackground(button.tag(), true), ControlState::Normal);
    }
    // After 0.2 s every button is drawn unselected again, but selectedSegmentIndex_ keeps the
    // tapped index.
    if (momentary_) {
        std::weak_ptr<View> weakSelf = weak_from_this();
        momentaryClear_.start(0.2, [weakSelf] {
            if (auto self = std::static_pointer_cast<PillbarControl>(weakSelf.lock())) self->deselectAllSegments();
        });
    }
}

void PillbarControl::setSelectedSegmentIndex(std::int64_t index) {
    if (index == selectedSegmentIndex_) return;
    selectedSegmentIndex_ = index;
    // An out-of-range index is still stored with the flag set. For example, 5 with three segments
    // sends no event, and the next tap then fires one even on an unchanged index.
    programmaticIndexChange_ = true;
    if (index < 0 || static_cast<std::uint64_t>(index) >= numberOfSegments_) return;
    // After removals the buttons may be fewer than the last count: nothing to select then.
    if (auto button = buttonForSegment(index)) segmentTapped(*button);
}

std::uint64_t PillbarControl::boundForChanges() const {
    // numberOfSegments keeps its value when a rebuild draws nothing; never reach past the segments.
    return std::min<std::uint64_t>(numberOfSegments_, segments_.size());
}

void PillbarControl::insertSegmentWithTitle(const std::string& title, std::uint64_t index) {
    insertSegmentWithObject(title, index);
}

void PillbarControl::insertSegmentWithImage(std::shared_ptr<Image> image, std::uint64_t index) {
    insertSegmentWithObject(std::move(image), index);
}

void PillbarControl::insertSegmentWithObject(Segment segment, std::uint64_t index) {
    // Insertion accepts the bound itself, which appends. A control that has never drawn still has
    // a count of 0, so only index 0 is accepted.
    if (index > boundForChanges()) return;
    segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(index), std::move(segment));
    resetSegments();
}

void PillbarControl::setTitle(const std::string& title, std::uint64_t index) { setObject(title, index); }

void PillbarControl::setImage(std::shared_ptr<Image> image, std::uint64_t index) {
    if (index >= boundForChanges()) return;
    // Made in place, not assigned from a segment made for it: GCC 12 under the sanitizers wrongly takes the
    // assignment's string branch, never taken here, for a read of uninitialized memory.
    segments_[index].emplace<std::shared_ptr<Image>>(std::move(image));
    resetSegments();
}

void PillbarControl::setObject(Segment segment, std::uint64_t index) {
    if (index >= boundForChanges()) return;
    segments_[index] = std::move(segment);
    resetSegments();
}

void PillbarControl::removeSegmentAtIndex(std::uint64_t index) {
    if (index >= boundForChanges()) return;
    segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(index));
    resetSegments();
}

void PillbarControl::removeAllSegments() {
    segments_.clear();
    // Unlike resetSegments, this clears the selection without sending ValueChanged.
    selectedSegmentIndex_ = -1;
    updateUI();
}

std::optional<std::string> PillbarControl::titleForSegmentAtIndex(std::uint64_t index) const {
    if (index >= segments_.size()) return std::nullopt;
    // An out-of-range index or an image segment gives nullopt.
    if (auto* title = std::get_if<std::string>(&segments_[index])) return *title;
    return std::nullopt;
}

std::shared_ptr<Image> PillbarControl::imageForSegmentAtIndex(std::uint64_t index) const {
    if (index >= segments_.size()) return nullptr;
    if (auto* image = std::get_if<std::shared_ptr<Image>>(&segments_[index])) return *image;
    return nullptr;
}

void PillbarControl::resetSegments() {
    auto keep = weak_from_this().lock();
    selectedSegmentIndex_ = -1;
    // Listeners see index -1 before the buttons are rebuilt.
    sendActions(ControlEvent::ValueChanged);
    updateUI();
}

void PillbarControl::setStoredImage(std::shared_ptr<Image>& slot, std::shared_ptr<Image> image) {
    // Setting the same image again does not trigger a rebuild.
    if (slot == image) return;
    slot = std::move(image);
    updateUI();
}

void PillbarControl::setNormalImageLeft(std::shared_ptr<Image> i) { setStoredImage(normalImageLeft_, std::move(i)); }
void PillbarControl::setNormalImageMiddle(std::shared_ptr<Image> i) {
    setStoredImage(normalImageMiddle_, std::move(i));
}
void PillbarControl::setNormalImageRight(std::shared_ptr<Image> i) { setStoredImage(normalImageRight_, std::move(i)); }
void PillbarControl::setSelectedImageLeft(std::shared_ptr<Image> i) {
    setStoredImage(selectedImageLeft_, std::move(i));
}
void PillbarControl::setSelectedImageMiddle(std::shared_ptr<Image> i) {
    setStoredImage(selectedImageMiddle_, std::move(i));
}
void PillbarControl::setSelectedImageRight(std::shared_ptr<Image> i) {
    setStoredImage(selectedImageRight_, std::move(i));
}

}  // namespace norvi
