#pragma once
// A menu zombie: takes a random body, walks to the object tagged "Ballons"
// and goes back to its spawner's pool when it gets there; steps are heard
// louder the nearer it walks to the camera.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace wb {

class Animator;
class AudioSource;
class MeshRenderer;
class NavMeshAgent;

class SuchMoveZombie : public Component {
 public:
  std::vector<MeshPtr> aspects;
  Ref<MeshRenderer> meshRenderer;
  std::vector<AudioClipPtr> walking;
  MaterialPtr mat;
  Ref<GameObject> target;
  float walk = 0;
  float hearing = 40;  // units from the camera at which the steps fall silent

  void WalkSound();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  Ref<NavMeshAgent> agent_;
  Ref<Animator> animator_;
  Ref<AudioSource> source_;
  bool sent_ = false;  // the walk to `target` is planned
};

}  // namespace wb
