#include "home/NewsListController.h"
