#include "merchants/NearbyMapController.h"
