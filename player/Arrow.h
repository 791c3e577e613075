#pragma once
// An arrow shot by the bow: flies straight to the aim point at the bow's
// speed, glides on slowly past it, sweeps a short capsule ahead of itself each
// frame and decides what the first collider it meets was (a ragdoll, a plain
// surface, a special target, ...). Stuck arrows go 2 s after sticking; free
// ones when their life passes 2 s. The dynamite arrow also blasts its
// surroundings.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class ArcheryLinks;
class AudioSource;
class Collider;
struct RaycastHit;

struct ArrowConfig {
  float sweepRadius = 0.15f;   // m, radius of the hit capsule
  float sweepLength = 6;       // m, how far ahead the capsule looks each frame
  float arriveDistance = 0.3f; // m, this close to the aim point counts as arrived
  float glideSpeed = 10;       // m/s past the aim point
  float lifeTime = 2;          // s without a hit
  float stuckTime = 2;         // s a stuck arrow stays
  float backOff = 0.8f;        // m the arrow stops short of what it hit
  float strikePush = 25;       // ragdoll push along the arrow
  float trailDelay = 0.0205f;  // s before the trail shows
};

class Arrow : public Component {
 public:
  ArrowConfig config;

  Ref<GameObject> trail;               // child; also the rear end of the hit capsule
  float velocity = 0;                  // m/s, from Init
  Ref<AudioSource> source;             // its flight sound
  Ref<GameObject> SphereCastPostioon;  // tip marker; the capsule's front end is 1 m behind it
  float timeLife = 0;
  bool isExplosive = false;
  float radius = 2;                    // m, blast radius of the dynamite arrow
  Template explosionTemplate;
  AudioClipPtr explosion;
  Ref<GameObject> globe;               // decoration shown only in minigames
  float blastShake = 1;                // camera shake of the blast, 0..1
  Vector3 pointToGo{0, 0, 0};
  Ref<Collider> point;                 // the body part it stuck in
  bool hitted = false;
  bool arriveObjective = false;
  bool hshot = false;

  // Called by the bow right after creating the arrow.
  void Init(const Vector3& aimPoint, float speed, GameObject* from);
  void ActiveTrail();
  // The blast of the dynamite arrow.
  void Dinamite();

  void Start() override;
  void Update() override;

 private:
  void Fly();
  void SolidHit(const RaycastHit& hit);
  void RagdollHit(const RaycastHit& hit);
  void StickTo(Collider* collider);
  void ShowTrail(bool on);

  ArcheryLinks* links_ = nullptr;
};

}  // namespace wb
