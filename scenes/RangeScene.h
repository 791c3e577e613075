#pragma once
// "Range": a shooting range to try the bow. The archer's rig on a wall,
// plain surfaces to stick arrows in, a ragdoll dummy whose head counts
// headshots, a board that counts its hits, a minimap in a corner and open sky.
// On a desktop the mouse aims (captured pointer; Escape frees it) and its
// buttons shoot (left) and zoom (right).
namespace wb {

void BuildRangeScene();

}  // namespace wb
