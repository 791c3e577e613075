#pragma once
// The win camera: once the level starts it (`canStart`), the camera object is
// switched on and flies along the path, slowing over the last quarter as it
// nears the princess.
#include "platform/BezierPath.h"
#include "platform/Component.h"

namespace wb {

class CubicBezier : public Component {
 public:
  Ref<GameObject> _camera;      // the camera object flown along the path
  Ref<GameObject> princesPos;
  BezierPath path;
  EndOfPathInstruction end = EndOfPathInstruction::Stop;
  float speed = 6;              // units per second along the path
  float slowFrom = 0.75f;       // share of the path after which it slows
  float slowRate = 4;           // per second, of the way to the slower speed

  float velocity = 0;
  float dstTravelled = 0;
  float initDist = 0;
  bool canStart = false;
  int lenght = 0;
  Vector3 lastPoint{0.0f};

  void Start() override;
  void Update() override;
};

}  // namespace wb
