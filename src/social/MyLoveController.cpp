/*
 * Sets the shared thumbs screen to the liked-shares read, with its two titles and silent handling
 * of a missing reply.
 */
#include "social/MyLoveController.h"

namespace norvi {

MyLoveController::MyLoveController()
    : MemberThumbsScreen({ServerCall::read("", "favlist"), "我的喜欢", "喜欢", NoReply::silent(), true}) {}

}  // namespace norvi
