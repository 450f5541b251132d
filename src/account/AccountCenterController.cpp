#include "account/AccountCenterController.h"

#include "account/LoginOutDelegate.h"
