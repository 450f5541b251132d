#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace norvi {

class Image;

// The system segmented control: segments with a title or an image; a person's tap on another segment
// selects it and sends value-changed (selecting from code sends nothing).
class SegmentedControl : public Control {
public:
    struct Segment {
        std::optional<std::string> title;
        std::shared_ptr<Image> image;
        bool enabled = true;
        double width = 0;  // 0 = equal share
    };
    static constexpr int NoSegment = -1;

    SegmentedControl() = default;
    explicit SegmentedControl(const std::vector<std::string>& titles);
    std::string className() const override { return "SegmentedControl"; }

    int numberOfSegments() const { return static_cast<int>(segments_.size()); }
    const std::vector<Segment>& segments() const { return segments_; }
    void insertSegmentWithTitle(const std::string& title, int index, bool animated = false);
    void insertSegmentWithImage(std::shared_ptr<Image> image, int index, bool animated = false);
    void removeSegmentAtIndex(int index, bool animated = false);
    void removeAllSegments();
    void setTitle(const std::string& title, int index);
    std::optional<std::string> titleForSegmentAtIndex(int index) const;
    void setImage(std::shared_ptr<Image> image, int index);
    std::shared_ptr<Image> imageForSegmentAtIndex(int index) const;
    void setEnabled(bool enabled, int index);
    bool isEnabledForSegmentAtIndex(int index) const;
    void setWidth(double width, int index);
    using Control::setEnabled;

    int selectedSegmentIndex() const { return selected_; }
    // Out-of-range indexes select nothing (-1).
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool m) { momentary_ = m; }

    // A person's tap on the segment.
    void tapSegment(int index);
    // The frame of a segment in the control's coordinates.
    Rect segmentFrame(int index) const;

    bool touchesEnded(Point p) override;
    void describeState(std::vector<std::string>& parts) const override;

private:
    std::vector<Segment> segments_;
    int selected_ = NoSegment;
    bool momentary_ = false;
};

}  // namespace norvi
