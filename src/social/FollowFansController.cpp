#include "social/FollowFansController.h"
