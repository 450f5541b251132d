#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "social/FollowFans.h"
#include "widgets/PagedRows.h"

namespace norvi {

class Button;
class LoomImageButton;
class TableView;
class ViewController;
struct Rect;

// The parts the member rows share. The follow button's look follows the row's `is_follow`, kept in the
// button's tag.
namespace MemberRow {
// The follow button at the frame, white titles, telling `tapped` on a touch.
std::shared_ptr<Button> followButton(const Rect& frame, std::function<void()> tapped);
// 0 "加关注" on "ico_gz_a.png", 1 "取消关注" on "ico_gz_c.png", -1 "自己" on "ico_gz_c.png", each in bold 12;
// any other state keeps the button's title, font and picture.
void showFollow(Button& button, std::int32_t isFollow);
// A tap on the button. The member's own row does nothing (false: the row tells no one). Signed in, the button
// turns to the other state at once; signed out it stays, and the list opens the sign-in screen.
bool followTapped(Button& button);
// The member's avatar on a row: bordered, the picture as the button's background.
void showAvatar(LoomImageButton& avatar, const std::string& address);
}  // namespace MemberRow

// The list side of the follow button, shared by the member lists. Signed in, each tap sends "followuser" (the
// server turns the follow over) on a request object of its own, so neither a page request nor a second tap
// ends it. The row's record takes the new state with the tap, so the row drawn again shows what the button
// shows. A follow that gets no reply puts the record (and with it the button) back and says
// "服务器访问失败"; any reply leaves the new state in the record, written again in case a reload has brought
// older rows meanwhile. Of several taps on one member, the last one decides.
class FollowToggle {
public:
    // The records of the member's rows in the list, and the list drawn again from the records.
    using RecordsOf = std::function<std::vector<FollowFans*>(std::int32_t uid)>;
    using Redraw = std::function<void()>;

    FollowToggle(RecordsOf recordsOf, Redraw redraw);
    // Over a list's rows, drawn again in its table. The list outlives the toggle (the screen owns both).
    FollowToggle(PagedRows<FollowFans>& rows, std::weak_ptr<TableView> table);
    ~FollowToggle();
    FollowToggle(const FollowToggle&) = delete;
    FollowToggle& operator=(const FollowToggle&) = delete;

    // The row's report after its button was tapped: the follow, or the sign-in screen over the list.
    void followAction(std::int32_t uid, const std::shared_ptr<ViewController>& screen);
    std::size_t followsInFlight() const { return follows_.size(); }

private:
    class Follow;
    void finished(const Follow& follow, bool replied);
    void write(std::int32_t uid, std::int32_t isFollow);

    RecordsOf recordsOf_;
    Redraw redraw_;
    std::vector<std::shared_ptr<Follow>> follows_;
    // The last tap on each member whose follow is still out.
    std::map<std::int32_t, unsigned> lastTap_;
    unsigned taps_ = 0;
    // Follows reach the toggle through this, so a reply after the list has gone changes nothing.
    std::shared_ptr<FollowToggle*> alive_;
};

}  // namespace norvi
