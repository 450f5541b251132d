#include "social/WaterFlowController.h"
