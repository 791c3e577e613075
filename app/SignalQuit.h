#pragma once
// SIGTERM, SIGHUP and SIGINT end the run the way closing the window does: the
// handler only notes the signal; a run-long component sees it in its frame
// step and asks the engine to quit, so the frame loop ends, the profile saves
// on quit and the store finishes its last write. A second signal ends the
// program at once (the handlers are one-shot). A signal that was already
// ignored when the program started (nohup) stays ignored.
#include "platform/Component.h"

namespace wb {

class SignalQuit : public Component {
 public:
  // Installs the handlers and places the watcher (survives scene changes).
  static void Install();
  // The signal that asked the run to end, or 0.
  static int Received();

  void Update() override;
};

}  // namespace wb
