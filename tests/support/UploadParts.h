#pragma once

#include <gtest/gtest.h>

#include "RecordedRequest.h"

namespace norvi {

// Whether a recorded upload part declares the type of the bytes it carries: a JPEG image/jpeg, a PNG image/png,
// a GIF image/gif. The signatures are read here on their own, apart from the client's, so one mistake cannot
// hide on both sides. A failure names the declared type and the first bytes.
::testing::AssertionResult declaresItsBytes(const RecordedFilePart& part);

}  // namespace norvi
