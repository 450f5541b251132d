#include "orders/RefundController.h"
