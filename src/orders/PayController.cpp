#include "orders/PayController.h"
