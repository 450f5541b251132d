#include "affiliate/MarketDistributionController.h"
