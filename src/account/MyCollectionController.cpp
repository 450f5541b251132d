#include "account/MyCollectionController.h"
