#include "account/LoginController.h"
