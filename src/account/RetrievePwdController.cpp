#include "account/RetrievePwdController.h"
