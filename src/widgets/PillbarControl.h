#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/ui/Control.h"

namespace norvi {

class Button;
class Image;

// A segmented control: one button per segment (a title or an image), at most one selected; selecting
// another segment sends the value-changed event. Joined style (intervalBtn 0): buttons overlap by one point
// on stretchable left, middle and right backgrounds. Spaced style (intervalBtn >= 1): each button has its
// own background and a gap on its left. The control is always 30 high.
class PillbarControl : public Control {
public:
    // A segment: a title, an image, or something else (shown as neither).
    using Segment = std::variant<std::monostate, std::string, std::shared_ptr<Image>>;

    explicit PillbarControl(std::vector<Segment> items);
    explicit PillbarControl(const Rect& frame);
    std::string className() const override { return "PillbarControl"; }

    void setFrame(const Rect& frame) override;

    std::int64_t selectedSegmentIndex() const { return selectedSegmentIndex_; }
    void setSelectedSegmentIndex(std::int64_t index);
    std::uint64_t numberOfSegments() const { return numberOfSegments_; }

    void insertSegmentWithTitle(const std::string& title, std::uint64_t index);
    void insertSegmentWithImage(std::shared_ptr<Image> image, std::uint64_t index);
    void insertSegmentWithObject(Segment segment, std::uint64_t index);
    void setTitle(const std::string& title, std::uint64_t index);
    void setImage(std::shared_ptr<Image> image, std::uint64_t index);
    void setObject(Segment segment, std::uint64_t index);
    void removeSegmentAtIndex(std::uint64_t index);
    void removeAllSegments();
    std::optional<std::string> titleForSegmentAtIndex(std::uint64_t index) const;
    std::shared_ptr<Image> imageForSegmentAtIndex(std::uint64_t index) const;

    const std::shared_ptr<Image>& normalImageLeft() const { return normalImageLeft_; }
    const std::shared_ptr<Image>& normalImageMiddle() const { return normalImageMiddle_; }
    const std::shared_ptr<Image>& normalImageRight() const { return normalImageRight_; }
    const std::shared_ptr<Image>& selectedImageLeft() const { return selectedImageLeft_; }
    const std::shared_ptr<Image>& selectedImageMiddle() const { return selectedImageMiddle_; }
    const std::shared_ptr<Image>& selectedImageRight() const { return selectedImageRight_; }
    void setNormalImageLeft(std::shared_ptr<Image> image);
    void setNormalImageMiddle(std::shared_ptr<Image> image);
    void setNormalImageRight(std::shared_ptr<Image> image);
    void setSelectedImageLeft(std::shared_ptr<Image> image);
    void setSelectedImageMiddle(std::shared_ptr<Image> image);
    void setSelectedImageRight(std::shared_ptr<Image> image);

    const std::vector<Segment>& segments() const { return segments_; }
    void setSegments(std::vector<Segment> segments) { segments_ = std::move(segments); }
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool v) { momentary_ = v; }
    std::int64_t intervalBtn() const { return intervalBtn_; }
    void setIntervalBtn(std::int64_t v) { intervalBtn_ = v; }
    std::int64_t btnHeight() const { return btnHeight_; }
    void setBtnHeight(std::int64_t v) { btnHeight_ = v; }
    std::int32_t imgType() const { return imgType_; }
    void setImgType(std::int32_t v) { imgType_ = v; }
    bool programmaticIndexChange() const { return programmaticIndexChange_; }

    // The button of segment k (tag k + 1), if built.
    std::shared_ptr<Button> buttonForSegment(std::int64_t k) const;

    void updateUI();
    void deselectAllSegments();
    void segmentTapped(Button& button);
    void resetSegments();

protected:
    // What differs between the two twins of this control.
    struct Look {
        double height;
        const char* images[6];  // normal left, middle, right; selected left, middle, right
        Color clearedTitleColor;
        Color selectedTitleColor;
    };
    static const Look& pillbarLook();
    PillbarControl(const Look& look, std::vector<Segment> items, const Rect& frame);

private:
    void setStoredImage(std::shared_ptr<Image>& slot, std::shared_ptr<Image> image);
    std::shared_ptr<Image> joinedBackground(std::int64_t tag, bool selected) const;
    std::uint64_t boundForChanges() const;

    const Look& look_;
    std::vector<Segment> segments_;
    std::shared_ptr<Image> normalImageLeft_, normalImageMiddle_, normalImageRight_;
    std::shared_ptr<Image> selectedImageLeft_, selectedImageMiddle_, selectedImageRight_;
    std::uint64_t numberOfSegments_ = 0;
    std::int64_t selectedSegmentIndex_ = -1;
    bool programmaticIndexChange_ = false;
    bool momentary_ = false;
    std::int64_t intervalBtn_ = 0;
    std::int32_t imgType_ = 0;
    std::int64_t btnHeight_;
    DelayedCall momentaryClear_;
};

}  // namespace norvi
