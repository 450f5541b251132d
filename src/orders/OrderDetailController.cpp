#include "orders/OrderDetailController.h"
