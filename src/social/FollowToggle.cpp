/*
 * Holds the follow button's look and the follow requests behind it. MemberRow draws the button
 * from an is_follow value kept in its tag and flips it on a tap. FollowToggle then writes the
 * asked state into every record of that member and sends one Follow per tap on its own
 * NetworkManager. When a Follow reports, only the member's latest tap writes its result and
 * redraws. Follows stay in follows_ until they report, and they reach the toggle through a shared
 * pointer it owns.
 */
#include "social/FollowToggle.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "core/GlobalVariables.h"
#include "core/HttpDelegate.h"
#include "core/NetworkManager.h"
#include "core/NorviLoginState.h"
#include "core/NorviMessage.h"
#include "core/ServerCall.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "social/FollowFans.h"
#include "widgets/LoomImageButton.h"

namespace norvi {

namespace {

// The same request follows and unfollows; act only.
constexpr auto kMemberFollowCall = ServerCall::action("", "followuser");

// Shared by the three drawn states; only the Normal state's title and picture are set.
void showFollowLook(Button& button, const char* title, const char* picture) {
    button.setTitle(std::string(title), ControlState::Normal);
    button.titleLabel()->setFont(Font::boldSystemFont(12));
    button.setBackgroundImage(Image::named(picture), ControlState::Normal);
}

}  // namespace

std::shared_ptr<Button> MemberRow::followButton(const Rect& frame, std::function<void()> tapped) {
    auto button = std::make_shared<Button>(frame);
    button->setTitleColor(Color::white(), ControlState::Normal);
    button->addTarget([tapped = std::move(tapped)](Control&) { tapped(); }, ControlEvent::TouchUpInside);
    return button;
}

void MemberRow::showAvatar(LoomImageButton& avatar, const std::string& address) {
    avatar.setHasBorder(true);
    avatar.setGb_image(true);
    avatar.setImageURL(address);
}

void MemberRow::showFollow(Button& button, std::int32_t isFollow) {
    // The tag keeps the value even when no look is drawn for it, so followTapped reads it back.
    button.setTag(isFollow);
    switch (isFollow) {
        case 0:
            showFollowLook(button, "加关注", "ico_gz_a.png");
            break;
        case 1:
            showFollowLook(button, "取消关注", "ico_gz_c.png");
            break;
        case -1:
            showFollowLook(button, "自己", "ico_gz_c.png");
            break;
        default:
            break;
    }
}

bool MemberRow::followTapped(Button& button) {
    // Any negative tag stops here, not only -1.
    if (button.tag() < 0) return false;
    // Tag 0 becomes 1 (取消关注); any other non-negative tag becomes 0.
    if (GlobalVariables::sharedInstance().is_login()) showFollow(button, button.tag() == 0 ? 1 : 0);
    return true;
}

// One follow on its own request object, alive until its reply or failure has been told.
class FollowToggle::Follow : public HttpDelegate, public std::enable_shared_from_this<Follow> {
public:
    Follow(std::weak_ptr<FollowToggle*> toggle, std::int32_t uid, std::int32_t before, std::int32_t asked, unsigned tap)
        : uid(uid), before(before), asked(asked), tap(tap), toggle_(std::move(toggle)) {}

    void send() {
        // The manager holds this Follow only weakly; follows_ in the toggle is what keeps it
        // alive.
        manager_.setDelegate(weak_from_this());
        char text[16];
        std::snprintf(text, sizeof text, "%d", uid);
        nlohmann::json dict = kMemberFollowCall.request({{"uid", text}});
        manager_.startAsynchronous(dict, true, kMemberFollowCall.usesCache());
    }

    void requestDone(const nlohmann::json* reply, const NetworkError*) override {
        // Only a null reply counts as a failure; any reply object, whatever it says, keeps the
        // asked state.
        if (auto toggle = toggle_.lock()) (*toggle)->finished(*this, reply != nullptr);
    }

    bool isRequestInFlight() const { return manager_.isRequestInFlight(); }

    const std::int32_t uid;
    const std::int32_t before;
    const std::int32_t asked;
    const unsigned tap;

private:
    std::weak_ptr<FollowToggle*> toggle_;
    NetworkManager manager_;
};

FollowToggle::FollowToggle(RecordsOf recordsOf, Redraw redraw)
    : recordsOf_(std::move(recordsOf)), redraw_(std::move(redraw)), alive_(std::make_shared<FollowToggle*>(this)) {}

FollowToggle::FollowToggle(PagedRows<FollowFans>& rows, std::weak_ptr<TableView> table)
    : FollowToggle(
          [&rows](std::int32_t uid) {
              std::vector<FollowFans*> records;
              // Every row with this uid is collected, not just the first, so repeated rows stay in
              // step.
              for (int i = 0; i < static_cast<int>(rows.rowCount()); ++i) {
                  FollowFans* record = rows.row(i);
                  if (record->uid() == uid) records.push_back(record);
              }
              return records;
          },
          [table = std::move(table)] {
              if (auto t = table.lock()) t->reloadData();
          }) {}

FollowToggle::~FollowToggle() = default;

void FollowToggle::followAction(std::int32_t uid, const std::shared_ptr<ViewController>& screen) {
    if (!GlobalVariables::sharedInstance().is_login()) {
        NorviLoginState::pushSignIn(screen);
        return;
    }
    const std::vector<FollowFans*> records = recordsOf_ ? recordsOf_(uid) : std::vector<FollowFans*>{};
    // The row's button was drawn from its record, so the record's state is the one the tap turned over.
    const std::int32_t before = records.empty() ? 0 : records.front()->is_follow();
    // The member's own row sends nothing; a member with no record counts as not followed and is
    // asked to follow.
    if (before < 0) return;
    const std::int32_t asked = before == 0 ? 1 : 0;
    // The records take the asked state before the request goes out, so a redraw meanwhile still
    // matches the flipped button.
    write(uid, asked);
    const unsigned tap = ++taps_;
    // Taps are numbered in order. Two quick taps on uid 7 numbered 3 and 4 leave lastTap_[7] at 4,
    // so only the second Follow's answer is written.
    lastTap_[uid] = tap;
    auto follow = std::make_shared<Follow>(alive_, uid, before, asked, tap);
    follows_.push_back(follow);
    follow->send();
}

void FollowToggle::finished(const Follow& follow, bool replied) {
    const auto last = lastTap_.find(follow.uid);
    // An earlier tap's answer still ends its Follow and may alert, but it changes no record.
    const bool decides = last != lastTap_.end() && last->second == follow.tap;
    if (decides) {
        lastTap_.erase(last);
        // With taps 3 then 4 on a followed member, tap 4 read before 0 and asked 1. If tap 4
        // fails, 0 is written back.
        write(follow.uid, replied ? follow.asked : follow.before);
        if (redraw_) redraw_();
    }
    if (!replied) NorviMessage::alert("服务器访问失败");
    const auto it = std::find_if(follows_.begin(), follows_.end(),
                                 [&follow](const std::shared_ptr<Follow>& f) { return f.get() == &follow; });
    if (it == follows_.end()) return;
    // The follow's request object is still on the stack that reports: let it go once that has returned.
    RunLoop::main().post([done = std::move(*it)] {});
    follows_.erase(it);
}

void FollowToggle::write(std::int32_t uid, std::int32_t isFollow) {
    if (!recordsOf_) return;
    for (FollowFans* record : recordsOf_(uid)) record->setIs_follow(isFollow);
}

}  // namespace norvi
