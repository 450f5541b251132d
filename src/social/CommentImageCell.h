#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class CommentImageDelegate;
class Control;
class Image;

// A row of the composer's photo grid: three photo slots, left to right, each with a remove button. At first only
// the first slot shows, as the add slot. setAsset fills the next free slot with a photo: its remove button shows,
// tagged with the photo's index in the selection, and the slot after it shows as the add slot while the row has
// room. A tap on any slot asks the delegate for the picker; a remove button asks it to remove its photo.
class CommentImageCell : public TableViewCell {
public:
    static constexpr double kHeight = 100;

    explicit CommentImageCell(std::string reuseIdentifier = "");
    std::string className() const override { return "CommentImageCell"; }

    // Fills the next free slot with the photo at `index` of the selection; a full row takes no more.
    void setAsset(const std::shared_ptr<Image>& photo, std::int32_t index);

    std::shared_ptr<CommentImageDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CommentImageDelegate> d) { delegate_ = std::move(d); }

    // The number of filled slots.
    std::int32_t indexTag() const { return indexTag_; }
    // Slot k (0 ... 2) and its remove button.
    const std::shared_ptr<Button>& loadImageBtn(int k) const { return slots_[static_cast<std::size_t>(k)]; }
    const std::shared_ptr<Button>& closeImageBtn(int k) const { return removers_[static_cast<std::size_t>(k)]; }

private:
    void loadImageAction();
    void closeImageAction(Control& button);

    std::array<std::shared_ptr<Button>, 3> slots_;
    std::array<std::shared_ptr<Button>, 3> removers_;
    std::int32_t indexTag_ = 0;
    std::weak_ptr<CommentImageDelegate> delegate_;
};

}  // namespace norvi
