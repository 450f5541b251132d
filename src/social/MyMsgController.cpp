#include "social/MyMsgController.h"
