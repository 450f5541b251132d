#include "home/MyWebViewController3.h"
