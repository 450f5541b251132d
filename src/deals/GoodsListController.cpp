#include "deals/GoodsListController.h"
