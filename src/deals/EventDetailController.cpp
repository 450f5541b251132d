#include "deals/EventDetailController.h"
