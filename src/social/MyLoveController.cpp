#include "social/MyLoveController.h"
