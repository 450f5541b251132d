/*
 * Reads the steady clock, so changes to the wall clock never move the loop's time.
 */
#include "platform/foundation/Clock.h"

#include <chrono>

namespace norvi {

double RealClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace norvi
