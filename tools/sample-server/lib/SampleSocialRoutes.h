#pragma once

#include <functional>
#include <memory>
#include <string>

namespace norvi {

class ProtocolRoutes;
class SampleShop;

// The social layer of the sample data (SampleSocial.h), answered from what each request sends, for the member it
// is signed in as (the shop's accounts, SampleShop.h):
// - "login" (the social home) and "u" (a member's page, by `uid`, paged) show the member with counts that agree;
//   "u" lists the member's shares. A member the data does not know gets `return` 0.
// - "share" (by `share_id`) answers the share for the member; with `act_2` "collect" it likes the share or takes
//   the like back, with "follow" it follows the author or stops, then answers the share as it is now.
//   "commentlist" pages its replies; "addcomment" adds a reply to the share (`share_id`), to one of its replies
//   or to a comment on the member's shares (`parent_id`), which "ucommentlist" then lists too; "delcomment" takes
//   a comment of that list away. "save_youhui_comment" (`yh_id`) and "addeventcomment" (`event_id`) add a reply
//   that the coupon's or the event's detail then shows first among its comments.
// - "followuser" (by `uid`) follows a member or stops; "followlist" and "fanslist" (by `uid`) list whom a member
//   follows and who follows them, and every member row ("darens", "nearbyuser" too) shows the fans and the
//   member's follow of now. The timelines "ufollow" and "atmelist" show their shares' counts of now.
// - "message" answers the member's mailbox, paged; "msgview" (by `mid`) one of the member's conversations, paged,
//   or the system message "msgview/<mid>.json" of the data folder; "sendmsg" keeps a message (`message`) to the
//   member named `user_name` in the conversation `mid` ("" for theirs or a new one), which that conversation and
//   both members' mailboxes then show (SampleMessages.h).
// A guest who asks for a change, or for a mailbox, is told to sign in. The addresses in the replies point at
// `origin()`.
void installSampleSocialRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                               std::function<std::string()> origin);

}  // namespace norvi
