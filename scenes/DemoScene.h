#pragma once

namespace wb {

// A small scene of objects wandering between random points under timed
// routines: the run used before the game's own scenes exist, and the
// determinism check of the engine.
void BuildDemoScene();

}  // namespace wb
