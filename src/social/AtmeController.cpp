#include "social/AtmeController.h"
