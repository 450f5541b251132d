#include "home/MyWebViewController2.h"
