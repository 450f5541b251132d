#include "affiliate/MyDistributionController.h"
