#include "account/ChangeUserInfoController.h"
