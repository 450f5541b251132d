#pragma once

// The money texts live in core, where every feature reaches them; the checkout and order sources that
// include them from here keep building unchanged.
#include "core/MoneyText.h"
