/*
 * Declares the row cell of the member lists. It reports avatar and follow taps to a delegate it
 * holds only weakly. uid keeps the member last shown, so a reused cell reports the member it now
 * shows.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class FollowFans;
class FollowFansCellDelegate;
class Label;
class LoomImageButton;

// A row of the follows, fans or experts list: avatar, name, fan count, introduction and the follow button.
class FollowFansCell : public TableViewCell {
public:
    // The constructor sizes the frame to this height, so getCellHeight gives 70 unless the frame
    // is changed later.
    static constexpr double kRowHeight = 70;

    explicit FollowFansCell(std::string reuseIdentifier = "FollowFansCellIdentifier");
    std::string className() const override { return "FollowFansCell"; }

    void setCellContent(const FollowFans& member);
    double getCellHeight() const { return frame().height(); }

    std::shared_ptr<FollowFansCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<FollowFansCellDelegate> d) { delegate_ = std::move(d); }

    std::int32_t uid() const { return uid_; }
    const std::shared_ptr<Label>& user_name() const { return user_name_; }
    const std::shared_ptr<Label>& fans() const { return fans_; }
    const std::shared_ptr<Label>& introduce() const { return introduce_; }
    const std::shared_ptr<LoomImageButton>& user_avatar() const { return user_avatar_; }
    const std::shared_ptr<Button>& follow_btn() const { return follow_btn_; }

    void onGoUserAction();
    void followAction();

private:
    std::int32_t uid_ = 0;
    std::shared_ptr<Label> user_name_;
    std::shared_ptr<Label> fans_;
    std::shared_ptr<Label> introduce_;
    std::shared_ptr<LoomImageButton> user_avatar_;
    std::shared_ptr<Button> follow_btn_;
    // Weak, so delegate() gives null once the delegate is gone, and the cell's taps then report
    // nothing.
    std::weak_ptr<FollowFansCellDelegate> delegate_;
};

}  // namespace norvi
