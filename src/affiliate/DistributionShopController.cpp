#include "affiliate/DistributionShopController.h"
