#pragma once
// The real-time run: a window, the GPU renderer, device input, and frames
// stepped with the measured frame time.
#include "app/CommandLine.h"

namespace wb {

class Engine;
class StartupReport;

// Runs until the window closes, the game quits or --frames have passed, then
// saves --screenshot. False (after one log line) when no window can be made;
// the caller then runs headless.
bool RunWindowed(Engine& engine, const CommandLine& commandLine, StartupReport& startup);

}  // namespace wb
