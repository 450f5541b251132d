#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace norvi {

class ProtocolRoutes;
class SampleShop;

// The rated comments members publish on goods (`type` "deal") and stores ("store"), kept with their pictures
// for the life of the routes:
// - "dp" "add_dp" (`type`, `data_id`, `point`, `content`, and the pictures as file parts "file[]", each a PNG or
//   a JPEG) keeps the comment of the member the request is signed in as, with the member's name and the date. Each
//   picture is served at an address the server names (ProtocolRoutes::keepPage), never after the part's file name.
//   A refusal keeps nothing and says why in `info` (`status` 0): a guest (`user_login_status` 0), no rating
//   (`point` not within 1 to 5), another kind of item, goods or a store the data set lacks (SampleData.h), a text
//   over kMaxCommentLength characters, more than kMaxCommentPictures pictures, a part that is no picture or one
//   over kMaxCommentPictureBytes, or pictures past kMaxKeptPictureBytes kept in all.
// - "dp" "index" (`type`, `data_id`, `page`) lists an item's kept comments first, the latest first, then the reply
//   file's comments (all its pages), at the file's first page's size; the summary counts them in (`message_count`,
//   `star_1` … `star_5`, `buy_dp_avg` to one decimal) where the file has it. An item without kept comments gets
//   the file's reply as it is.
// The addresses in the replies point at `origin()`. Install after the file routes, whose "dp" "index" this wraps.
void installSampleRatedCommentRoutes(ProtocolRoutes& routes, const std::shared_ptr<SampleShop>& shop,
                                     std::function<std::string()> origin);

inline constexpr std::size_t kMaxCommentLength = 140;
inline constexpr std::size_t kMaxCommentPictures = 9;
inline constexpr std::size_t kMaxCommentPictureBytes = 2u * 1024 * 1024;
inline constexpr std::size_t kMaxKeptPictureBytes = 32u * 1024 * 1024;

}  // namespace norvi
