#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Collect;
class CollectCellDelegate;
class Control;
class LoomImageButton;

// The members who liked a share: a grid of 30-point avatars, eight to a line, each opening its member. The
// row keeps its built height whatever the number of likers. A refill takes away the avatars of the one before,
// so a reused row never shows or opens a former liker.
class CollectCell : public TableViewCell {
public:
    static constexpr double kRowHeight = 80;
    static constexpr double kAvatar = 30;

    explicit CollectCell(std::string reuseIdentifier = "CollectCell");
    std::string className() const override { return "CollectCell"; }

    double setCellContent(const std::vector<Collect>& collects);
    double getCellHeight() const { return frame().height(); }
    // The height setCellContent answers on a row as built, whatever the likers.
    static double rowHeight(const std::vector<Collect>&) { return kRowHeight; }

    std::shared_ptr<CollectCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CollectCellDelegate> d) { delegate_ = std::move(d); }

    const std::vector<std::shared_ptr<LoomImageButton>>& avatars() const { return avatars_; }

    void onGoUserAction(Control& avatar);

private:
    std::vector<std::shared_ptr<LoomImageButton>> avatars_;
    std::weak_ptr<CollectCellDelegate> delegate_;
};

}  // namespace norvi
