/*
 * Declares the nearby-member row: a cell 60 points high, whose views are exposed read-only and
 * filled by setCellContent, with a weak delegate for avatar and follow taps.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class FollowFans;
class ImageView;
class Label;
class LoomImageButton;
class NearbyUserCellDelegate;

// A row of the members-nearby list: avatar, name, sex icon, distance and when last located, introduction and
// the follow button.
class NearbyUserCell : public TableViewCell {
public:
    // The constructor's frame uses this height, so getCellHeight reports 60 unless the frame is
    // changed later.
    static constexpr double kRowHeight = 60;

    explicit NearbyUserCell(std::string reuseIdentifier = "NearbyUserCellIdentifier");
    std::string className() const override { return "NearbyUserCell"; }

    void setCellContent(const FollowFans& member);
    double getCellHeight() const { return frame().height(); }

    std::shared_ptr<NearbyUserCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NearbyUserCellDelegate> d) { delegate_ = std::move(d); }

    const std::string& userId() const { return userId_; }
    const std::shared_ptr<Label>& user_name() const { return user_name_; }
    const std::shared_ptr<Label>& distance() const { return distance_; }
    const std::shared_ptr<Label>& introduce() const { return introduce_; }
    const std::shared_ptr<ImageView>& img_sex() const { return img_sex_; }
    const std::shared_ptr<LoomImageButton>& user_avatar() const { return user_avatar_; }
    const std::shared_ptr<Button>& follow_btn() const { return follow_btn_; }

    void onGoUserAction();
    void followAction();

private:
    // Decimal text of the member's uid, for example 1024 gives "1024"; it is empty until
    // setCellContent runs.
    std::string userId_;
    std::shared_ptr<Label> user_name_;
    std::shared_ptr<Label> distance_;
    std::shared_ptr<Label> introduce_;
    std::shared_ptr<ImageView> img_sex_;
    std::shared_ptr<LoomImageButton> user_avatar_;
    std::shared_ptr<Button> follow_btn_;
    // Weak, so the row does not keep its delegate alive; delegate() returns null once the delegate
    // is destroyed, and the taps are then dropped.
    std::weak_ptr<NearbyUserCellDelegate> delegate_;
};

}  // namespace norvi
