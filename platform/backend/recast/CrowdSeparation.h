#pragma once
// Keeps agents of different crowd groups from standing inside each other:
// each overlapping pair is pushed apart, half each, a few passes, the way a
// crowd resolves its own collisions. Plain positions in, pushed positions out;
// a hash grid finds the pairs, so the cost grows with the agents, not their square.
#include <cstdint>
#include <vector>

namespace wb {

class CrowdSeparation {
 public:
  struct Body {
    float x, z, radius;
    int group, index;  // who it is, for the caller
    bool pushed = false;
  };

  std::vector<Body>& bodies() { return bodies_; }
  // Pushes apart overlapping bodies of different groups; sets `pushed`.
  void Resolve(int passes = 2);

 private:
  void Bin();
  std::uint32_t Cell(int cx, int cz) const;

  std::vector<Body> bodies_;
  std::vector<int> head_, next_;  // per cell its first body, per body the next in its cell
  std::vector<float> dx_, dz_;
  float cell_ = 1;
  std::uint32_t mask_ = 0;
};

}  // namespace wb
