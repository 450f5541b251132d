#include "social/CommentController.h"
