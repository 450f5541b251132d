#include "home/HomeController.h"
