/*
 * Keeps an ordered list of segments, each holding either a title or an image, plus an enabled flag
 * and a width. It also keeps a selected index, which insertions and removals shift so it stays on
 * the same segment. segmentFrame lays segments out from left to right. touchesEnded uses those
 * frames to find which segment a touch landed on and passes it to tapSegment, the only path here
 * that sends value-changed.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>

#include "platform/ui/Label.h"

namespace norvi {

// Each title becomes an enabled, equal-share segment, and the frame gets 60 points per segment, so
// three titles give a width of 180.
SegmentedControl::SegmentedControl(const std::vector<std::string>& titles) : Control(Rect(0, 0, 0, 29)) {
    for (auto& t : titles) segments_.push_back({t, nullptr, true, 0});
    setFrame(Rect(0, 0, 60.0 * titles.size(), 29));
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, int index, bool) {
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment{title, nullptr, true, 0});
    // Keeps the same segment selected: with selected 2, an insert at 1 gives 3. NoSegment (-1) is
    // never at or after a clamped index, so an empty selection stays empty.
    if (selected_ >= index) ++selected_;
}

void SegmentedControl::insertSegmentWithImage(std::shared_ptr<Image> image, int index, bool) {
    index = std::clamp(index, 0, numberOfSegments());
    segments_.insert(segments_.begin() + index, Segment{std::nullopt, std::move(image), true, 0});
    if (selected_ >= index) ++selected_;
}

void SegmentedControl::removeSegmentAtIndex(int index, bool) {
    if (index < 0 || index >= numberOfSegments()) return;
    segments_.erase(segments_.begin() + index);
    // Removing the selected segment clears the selection; removing one before it shifts it down,
    // so selected 2 becomes 1 when index 0 is removed.
    if (selected_ == index)
        selected_ = NoSegment;
    else if (selected_ > index)
        --selected_;
}

void SegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = NoSegment;
}

void SegmentedControl::setTitle(const std::string& title, int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    segments_[index].title = title;
    // A segment shows a title or an image, so setting one clears the other; setImage does the
    // reverse.
    segments_[index].image = nullptr;
}

std::optional<std::string> SegmentedControl::titleForSegmentAtIndex(int index) const {
    if (index < 0 || index >= numberOfSegments()) return std::nullopt;
    return segments_[index].title;
}

void SegmentedControl::setImage(std::shared_ptr<Image> image, int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    segments_[index].image = std::move(image);
    segments_[index].title.reset();
}

std::shared_ptr<Image> SegmentedControl::imageForSegmentAtIndex(int index) const {
    if (index < 0 || index >= numberOfSegments()) return nullptr;
    return segments_[index].image;
}

void SegmentedControl::setEnabled(bool enabled, int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    segments_[index].enabled = enabled;
}

bool SegmentedControl::isEnabledForSegmentAtIndex(int index) const {
    return index >= 0 && index < numberOfSegments() && segments_[index].enabled;
}

void SegmentedControl::setWidth(double width, int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    // Negative widths become 0, which puts the segment back into the equal share.
    segments_[index].width = std::max(0.0, width);
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    selected_ = index >= 0 && index < numberOfSegments() ? index : NoSegment;
}

Rect SegmentedControl::segmentFrame(int index) const {
    if (index < 0 || index >= numberOfSegments()) return {};
    double fixed = 0;
    int flexible = 0;
    for (auto& s : segments_) {
        if (s.width > 0)
            fixed += s.width;
        else
            ++flexible;
    }
    // Fixed widths are taken first, and what is left (never below 0) is split among the width-0
    // segments. Frame width 300 with widths [0, 100, 0] gives fixed 100, two flexible and a share
    // of 100, so segment 2 starts at x 200 and is 100 wide.
    double share = flexible > 0 ? std::max(0.0, frame().width() - fixed) / flexible : 0;
    double x = 0;
    for (int i = 0; i < index; ++i) x += segments_[i].width > 0 ? segments_[i].width : share;
    double w = segments_[index].width > 0 ? segments_[index].width : share;
    return Rect(x, 0, w, frame().height());
}

void SegmentedControl::tapSegment(int index) {
    if (!isEnabled() || index < 0 || index >= numberOfSegments() || !segments_[index].enabled) return;
    // Keeps the control alive while action targets run.
    auto keep = weak_from_this().lock();
    // A momentary control never keeps a selection and sends value-changed on every tap, even a
    // repeat tap on the same segment.
    if (momentary_) {
        selected_ = NoSegment;
        sendActions(ControlEvent::ValueChanged);
        return;
    }
    if (index == selected_) return;
    selected_ = index;
    sendActions(ControlEvent::ValueChanged);
}

bool SegmentedControl::touchesEnded(Point p) {
    for (int i = 0; i < numberOfSegments(); ++i)
        if (segmentFrame(i).contains(p)) {
            tapSegment(i);
            break;
        }
    return Control::touchesEnded(p);
}

void SegmentedControl::describeState(std::vector<std::string>& parts) const {
    std::string items = "[";
    for (int i = 0; i < numberOfSegments(); ++i) {
        if (i) items += ", ";
        // Titled segments print quoted and image segments print as image; the selection prints as
        // its index, -1 for none.
        items += segments_[i].title ? quotedText(*segments_[i].title) : std::string("image");
    }
    parts.push_back("segments=" + items + "]");
    parts.push_back("selected=" + std::to_string(selected_));
    Control::describeState(parts);
}

}  // namespace norvi
