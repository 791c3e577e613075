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

// Arrow geometry, along its forward axis from its origin (m). A stuck arrow
// rests 0.8 m short of its aim point, so the head reaches just into the
// surface. The sweep marker sits well behind the head: resting on its aim
// point, the hit capsule (from 1 m behind the marker to the trail, radius
// 0.15) must start clear of the surface, or the sweep would not report it;
// 0.85 m clear meets surfaces down to about 10 degrees from the flight.
struct ArrowShape {
  float head = 0.85f;   // the point of the arrowhead
  float marker = 0.15f; // the sweep marker (the arrow's SphereCastPostioon)
  float tail = -0.8f;   // the trail, rear end of the hit capsule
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
  GameObject* hud = nullptr;  // the canvas of the crosshair and touch controls
};

// Builds the rig at `position`, facing `yawDegrees`, and makes sure the run's
// input singleton exists.
ArcheryRig BuildArcheryRig(const Vector3& position, float yawDegrees, const ArcheryRigOptions& options = {});

}  // namespace wb
