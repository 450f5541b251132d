#include "social/MyController.h"
