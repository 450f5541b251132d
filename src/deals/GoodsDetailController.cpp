#include "deals/GoodsDetailController.h"
