#include "widgets/MyZBarController.h"
