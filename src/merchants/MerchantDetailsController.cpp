#include "merchants/MerchantDetailsController.h"
