#include "affiliate/DistributionWithdrawalsController.h"
