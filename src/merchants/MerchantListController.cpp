#include "merchants/MerchantListController.h"
