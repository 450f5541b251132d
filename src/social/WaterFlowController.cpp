/*
 * The album screen is set up entirely through the shared member-thumbnails screen.
 */
#include "social/WaterFlowController.h"

namespace norvi {

WaterFlowController::WaterFlowController()
    : MemberThumbsScreen({ServerCall::read("", "photolist"), "我的相册", "相册", NoReply::alert(), false}) {}

}  // namespace norvi
