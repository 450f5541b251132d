#include "affiliate/RecommendController.h"
