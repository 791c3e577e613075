#pragma once
// Every tunable of the navigation facility, with its unit and limits. One
// mesh is built for one agent size; agents of another radius still keep apart
// from each other, but walls are kept at the built radius.

namespace wb {

struct NavMeshBuildSettings {
  // How floor is split into regions before polygons: watershed gives the
  // roundest polygons but takes twice as long on a village (bench
  // navigation_build); monotone gives longer, thinner ones, which the
  // corridor's shortcuts absorb; layers suits stacked floors.
  enum class Partition { Watershed, Monotone, Layers };

  float agentRadius = 0.5f;     // units; walls and obstacles are eroded by this much [> 0]
  float agentHeight = 2.0f;     // units; lower ceilings are not walkable [> 0]
  float agentMaxClimb = 0.4f;   // units; highest step walked up [>= 0]
  float agentMaxSlope = 45.0f;  // degrees from level ground [0, 90)
  float cellSize = 0.3f;        // units; voxel width: smaller is finer and slower [> 0]
  float cellHeight = 0.2f;      // units; voxel height [> 0]
  float regionMinSize = 8.0f;   // cells (square side); smaller islands are dropped
  float regionMergeSize = 20.0f;  // cells (square side); smaller regions merge into neighbours
  float edgeMaxLength = 12.0f;  // units; long border edges are split [>= 0, 0 = no limit]
  float edgeMaxError = 1.3f;    // cells; how far a simplified border may stray [> 0]
  int vertsPerPoly = 6;         // [3, 6]; more gives fewer, larger polygons
  float detailSampleDistance = 6.0f;  // cells; height detail spacing [>= 0.9]
  float detailSampleMaxError = 1.0f;  // cell heights; height detail tolerance [>= 0]
  Partition partition = Partition::Monotone;
};

// Steering of the crowd. The defaults are tuned for about a hundred agents in
// well under half a millisecond per frame (see bench/navigation_crowd.cpp).
struct CrowdSettings {
  // Agents walking at once: the crowd is sized at each build for every agent
  // of the scene, pooled ones too, and never smaller than maxAgents nor larger
  // than agentLimit; one more than it holds rebuilds it larger, up to the limit.
  int maxAgents = 256;          // [1, agentLimit]
  int agentLimit = 1000;        // beyond it agents are refused with a log line
  float maxAgentRadius = 2.0f;  // units; largest agent radius accepted
  // A crowd step is shared out in this many jobs, which the engine's worker
  // threads take; every agent steers round every other whatever the count,
  // and neither the count nor the threads change the result.
  int jobs = 16;  // [1, 16]
  // Neighbours and walls nearer than this many agent radii are steered around.
  float collisionQueryRadii = 8.0f;
  // Path shortcuts are looked for up to this many agent radii ahead, by each
  // agent once every `shortcutEveryFrames` frames (agents take turns).
  float pathOptimizationRadii = 16.0f;
  int shortcutEveryFrames = 4;  // [1, ...]; 1 = every frame
  float separationWeight = 2.0f;  // push between neighbours [>= 0]
  // Velocity sampling of the avoidance: directions x rings, refined `depth`
  // times. Fewer samples are cheaper and a little less smooth.
  int avoidanceDivisions = 5;   // [1, 32]
  int avoidanceRings = 2;       // [1, 4]
  int avoidanceDepth = 1;       // [1, 5]
  float avoidanceHorizon = 2.0f;  // seconds looked ahead for collisions
  // Skip avoidance for agents standing or on the last two radii to their goal:
  // it costs nothing there and would make them dither before a goal by a wall.
  bool avoidOnlyOnTheWay = true;
  bool optimizeTopology = true;   // re-plan the corridor now and then (one agent per frame)
  bool anticipateTurns = true;    // start turning before a corner
};

struct NavigationConfig {
  NavMeshBuildSettings build;
  CrowdSettings crowd;
  // Rebuild the mesh before the next step whenever walkable sources or
  // obstacles come or go, or the scene changes (only if any source exists).
  bool autoBuild = true;
  // Units; how far around a point the mesh is searched when snapping
  // destinations, warps and new agents (grows up to the whole mesh for destinations).
  float snapDistance = 2.0f;
};

}  // namespace wb
