#pragma once
// Creates the run-long service objects (remote values, analytics sender,
// crash reporter, connectivity flag) when they do not exist yet. The program
// calls it once before the first scene; they survive every scene change.
namespace wb {

void EnsureServiceObjects();

}  // namespace wb
