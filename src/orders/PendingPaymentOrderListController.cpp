#include "orders/PendingPaymentOrderListController.h"
