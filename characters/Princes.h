#pragma once
// The one the player protects: the princess, or the king when the profile
// says so. She waits behind the main door; once it falls she shows the apple
// on her head, runs about inside a rectangle around her place, steps away
// from zombies that come close and cries for help now and then. Her death
// loses the level (through the level's PrincesDead, a fifth of her death cry
// later); at the win she goes home, faces the win camera and blows kisses.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Mesh.h"

namespace wb {

class Animator;
class AudioSource;
class LevelLink;
class MeshRenderer;
class NavMeshAgent;
class RagdollController;
class Rigidbody;

struct PrincesConfig {
  float nearRange = 2;          // a zombie this close is stepped away from
  float arriveWithin = 0.5f;    // on x and on z, a random point counts as reached
  int helpMin = 200;            // frame steps between cries, inclusive
  int helpMax = 599;
  float loseWindowShare = 0.2f; // of the death cry's length before the loss window
};

class Princes : public Component {
 public:
  PrincesConfig config;

  // --- scene ---
  float health = 1;
  std::vector<AudioClipPtr> onHit;         // death cry: 0 princess, 1 king
  std::vector<AudioClipPtr> help, helpKing, kiss;
  Ref<GameObject> trailCamera;             // the win camera's point
  Template heart;
  Ref<GameObject> apple;                   // carries a Rigidbody
  Vector3 Offsets{3, 0, 2};                // half-size of her rectangle (x, z)
  Color princess{0.95f, 0.55f, 0.8f, 1}, King{0.35f, 0.35f, 0.85f, 1};
  Ref<MeshRenderer> sMesh;                 // takes the chosen look
  MeshPtr princessBody, kingBody;          // the two bodies, when sMesh is a figure

  // --- state ---
  bool dead = false;
  bool isPrinces = true;
  Ref<AudioSource> source;
  Ref<Animator> anim;
  Ref<RagdollController> ragdoll;
  Ref<NavMeshAgent> agent;
  Vector3 startPos{0.0f};
  std::vector<Ref<GameObject>> zombies;
  bool deadOnce = false;
  bool zombieNear = false;
  Ref<GameObject> nearestZombie;
  bool isMoving = false;
  Vector3 destination{0.0f};
  bool scream = true;
  int helpIndex = 0;
  int index = 0;
  bool appleOnce = true;

  void Kiss();             // the "Kiss" animation event
  void PopUpLoseWindow();  // the delayed end of her death

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void DeathSteps(LevelLink* level);
  void DoorBroken(LevelLink* level);
  void RunAbout();
  void LookForZombies();
  void Cry(LevelLink* level);
  void GoTo(const Vector3& point);
  const AudioClipPtr* DeathCry() const;
};

}  // namespace wb
