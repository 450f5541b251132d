#include "orders/NoTakeDeliveryController.h"
