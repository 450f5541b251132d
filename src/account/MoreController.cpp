#include "account/MoreController.h"
