#include "social/AllShareController.h"
