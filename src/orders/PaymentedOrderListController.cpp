#include "orders/PaymentedOrderListController.h"
