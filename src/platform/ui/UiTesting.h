#pragma once

namespace norvi {

// Puts every shared piece of the UI toolkit back to its first state, so tests in one process start clean:
// the application object, the screen, the keyboard and first responder, visible alerts, action sheets and
// the alert queue, bar appearances and the animation log.
void resetUiStateForTesting();

}  // namespace norvi
