#include "social/MyCommentListController.h"
