#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Collect;
class CollectCellDelegate;
class Control;
class LoomImageButton;

// The members who liked a share: a grid of 30-point avatars, eight to a line, each opening its member. The
// row keeps its built height whatever the number of likers. A refill with other likers takes away the avatars
// of the ones before, so a reused row never shows or opens a former liker; a refill with the very likers it
// shows (the same members with the same avatar addresses, in order), as the table does at every reload, keeps
// its avatars and their picture loads as they are.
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
    // What the avatars show: each liker's member and avatar address.
    std::vector<std::pair<std::int32_t, std::string>> shown_;
    std::weak_ptr<CollectCellDelegate> delegate_;
};

}  // namespace norvi
