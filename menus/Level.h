#pragma once
// A level cell of the selector: the stars won and a lock, following the
// profile's level table every frame. A click starts the level, or opens the
// locked-level window of the page manager above it.
#include <vector>

#include "platform/Component.h"

namespace wb {

class Level : public Component {
 public:
  int levelID = 1;  // 1-based; the profile entry is levels[levelID - 1]
  std::vector<Ref<GameObject>> starsHolder;
  Ref<GameObject> emptyStars;
  int starsAmount = 0;
  Ref<GameObject> lockHolder;
  bool isLocked = true;
  bool isComplete = false;

  void OnClick();

  void Start() override;
  void Update() override;

 private:
  void CopyFromProfile();
};

}  // namespace wb
