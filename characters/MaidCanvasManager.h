#pragma once
// Pairs the maid panels with the maids of the level, in the order the
// guarded houses handed them in. Fewer than three houses with maids leave
// the panels unpaired.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace wb {

class MaidCanvas;
class Obstacle;
class PeasantController;

class MaidCanvasManager : public Component {
 public:
  static Ref<MaidCanvasManager> instance;

  std::vector<Ref<MaidCanvas>> canvas;
  std::vector<Ref<Obstacle>> obstacles;
  std::vector<Ref<PeasantController>> maids;
  std::vector<std::string> nombre;
  int minimumHouses = 3;
  bool start = true;

  // A guarded house hands in its first obstacle, its first maid and her name.
  void Add(Obstacle* obstacle, PeasantController* maid, std::string name);

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
};

}  // namespace wb
