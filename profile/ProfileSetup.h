#pragma once
// Creates the run-long profile objects (Game_Manager, LeadScreenHolder) from
// the game's data when they do not exist yet. Every scene builder that can
// be the first scene of a run calls it.
namespace wb {

void EnsureProfileObjects();

}  // namespace wb
