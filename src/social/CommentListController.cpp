#include "social/CommentListController.h"
