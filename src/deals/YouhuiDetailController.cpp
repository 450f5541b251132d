#include "deals/YouhuiDetailController.h"
