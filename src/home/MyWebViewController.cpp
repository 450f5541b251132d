#include "home/MyWebViewController.h"
