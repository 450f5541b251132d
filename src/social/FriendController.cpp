#include "social/FriendController.h"
