#include "orders/ShopCartController.h"
