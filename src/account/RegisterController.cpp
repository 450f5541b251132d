#include "account/RegisterController.h"
