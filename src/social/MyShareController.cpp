#include "social/MyShareController.h"
