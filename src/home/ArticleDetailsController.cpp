#include "home/ArticleDetailsController.h"
