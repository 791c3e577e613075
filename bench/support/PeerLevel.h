#pragma once
// The stock-engine comparison workload inside a real archery level: the
// heaviest level's village filled up to 40 obstacles, a crowd released at
// once from its spawn points and walking in, limp ragdolls dropped in front
// of the wall, and 50 aiming rays plus 50 arrow sweeps a frame from the
// archer into the crowd. It matches /work/shared/peers/godot3 (main.gd).
#include <cstddef>
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace wb {

class GameObject;

namespace bench {

struct PeerWorkload {
  int zombies = 100;
  int ragdolls = 20;
  int rays = 50;
  int sweeps = 50;
  int obstacles = 40;       // in the field beyond the courtyard fence
  float sweepLength = 6;    // units an arrow capsule is swept
  float arrowRadius = 0.15f;
  float arrowLength = 0.8f;  // total, caps included
  unsigned seed = 20240601;
  int threads = 1;           // the engine's worker threads, the frame's own included
};

// Per frame, from the archer: rays at a jittered point of a zombie (round
// robin over the crowd) reaching 1.15 x its distance, and arrow capsules
// swept along the aim line from 2-10 units short of a zombie.
class PeerQueries : public Component {
 public:
  PeerWorkload workload;
  Vector3 archer{0.0f};
  std::vector<GameObject*> crowd;
  int rayHits = 0, sweepHits = 0, zombieHits = 0;

  void Update() override;

 private:
  Vector3 AimPoint(std::size_t zombie);
  RandomGenerator rng_{1};
  std::size_t next_ = 0;
};

// The level with the workload in it, stepped frame by frame; per-frame wall
// times are kept for the median and 99th percentile.
class PeerLevel {
 public:
  explicit PeerLevel(const PeerWorkload& workload);
  ~PeerLevel();

  void Step();                       // one frame of 1/60 s, timed
  void Warm(int frames);             // frames not kept in the statistics
  double MedianMs() const;
  double PercentileMs(double p) const;
  void ClearTimes() { times_.clear(); }
  std::size_t samples() const { return times_.size(); }

  int walking() const;               // zombies on their way (not at a slot)
  int fieldObstacles() const { return fieldObstacles_; }
  int agentsInCrowd() const;
  const PeerQueries& queries() const { return *queries_; }
  Engine& engine() { return engine_; }

 private:
  void AddSheds(RandomGenerator& rng);
  void DropRagdolls(RandomGenerator& rng);
  void ReleaseCrowd();

  PeerWorkload workload_;
  Engine engine_;
  PeerQueries* queries_ = nullptr;
  int fieldObstacles_ = 0;
  std::vector<double> times_;
  mutable std::vector<double> sorted_;
};

}  // namespace bench
}  // namespace wb
