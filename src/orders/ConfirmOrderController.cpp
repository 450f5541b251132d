#include "orders/ConfirmOrderController.h"
