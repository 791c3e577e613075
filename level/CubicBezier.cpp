/*
 * Flies the camera object by distance travelled once canStart is set, using the path length and
 * initial speed that Start stores for the slowdown.
 */
#include "level/CubicBezier.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace wb {

void CubicBezier::Start() {
  if (_camera) _camera->SetActive(false);
  velocity = speed;
  initDist = path.length();
  lenght = path.NumPoints();
  if (lenght > 0) lastPoint = path.points().back();
}

void CubicBezier::Update() {
  if (!canStart) return;
  if (!_camera) {
    Log::Once("CubicBezier._camera", "win camera path has no camera");
    return;
  }
  Transform* cam = _camera->transform();
  if (initDist > 0 && dstTravelled > slowFrom * initDist && princesPos) {
    // The target speed shrinks with the distance to princesPos: on a 40 unit path with velocity 6,
    // being 10 units away gives 1.5.
    float near = Vec3::Distance(cam->position(), princesPos->transform()->position()) / initDist * velocity;
    speed = Mathf::Lerp(speed, near, Time::deltaTime() * slowRate);
  }
  if (!_camera->activeSelf()) _camera->SetActive(true);
  dstTravelled += speed * Time::deltaTime();
  cam->SetPositionAndRotation(path.GetPointAtDistance(dstTravelled, end), path.GetRotationAtDistance(dstTravelled, end));
}

}  // namespace wb
