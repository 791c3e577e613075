#pragma once
// The player's pieces built from primitives: the arrow and the dynamite arrow
// (trail, tip marker), the explosion, and the aiming rig (camera with its two
// zoom placements, the bow, the crosshair and the touch controls for shoot,
// zoom and power-ups, with the quiver count and refill ring).
#include "platform/Math.h"
#include "platform/Template.h"

namespace wb {

class Camera;
class CameraController;
class GameObject;
class ShootArrow;

// Arrow geometry, along its forward axis from its origin (m).
struct ArrowShape {
  float tip = 0.8f;    // the tip marker
  float tail = -0.8f;  // the trail, rear end of the hit capsule
};

Template ArrowTemplate();
Template DinamiteArrowTemplate();
Template ExplosionTemplate();

struct ArcheryRigOptions {
  bool hud = true;      // crosshair and touch controls on a canvas
  bool testPC = false;  // mouse buttons also shoot and zoom (desktop)
};

struct ArcheryRig {
  GameObject* rig = nullptr;
  CameraController* aim = nullptr;
  Camera* camera = nullptr;
  ShootArrow* bow = nullptr;
};

// Builds the rig at `position`, facing `yawDegrees`, and makes sure the run's
// input singleton exists.
ArcheryRig BuildArcheryRig(const Vector3& position, float yawDegrees, const ArcheryRigOptions& options = {});

}  // namespace wb
