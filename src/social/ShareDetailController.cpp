#include "social/ShareDetailController.h"
