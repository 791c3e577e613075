#pragma once
// A headless engine with the archer's rig (no HUD unless asked) at the origin
// facing +Z, plus helpers for walls, ragdoll dummies and shots. Input goes in
// through the input system's injection calls, as devices do.
#include <vector>

#include <gtest/gtest.h>

#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RagdollBuilder.h"
#include "platform/render/Camera.h"
#include "common/ArcheryLinks.h"
#include "player/Arrow.h"
#include "player/CameraController.h"
#include "common/Inputs.h"
#include "player/ShootArrow.h"
#include "scenes/PlayerTemplates.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

class ArcheryTest : public EngineTest {
 protected:
  ArcheryTest() : input(InputSystem::Get()), links(ArcheryLinks::Get()) {}

  ArcheryRig MakeRig(Vector3 position = {0, 0, 0}, bool hud = false) {
    engine.BeginBuild();
    ArcheryRig r = BuildArcheryRig(position, 0, {hud, true});
    engine.EndBuild();
    rig = r;
    return r;
  }
  // Turns the rig (before its first frame) so the camera looks at `point`.
  void LookAt(const Vector3& point) {
    Vector3 from = rig.camera->transform()->position();
    rig.rig->transform()->SetRotation(Quat::LookRotation(point - from));
  }

  GameObject* Wall(const Vector3& center, const Vector3& size, const char* tag = "collisionable") {
    GameObject* go = GameObject::Create("Wall");
    go->SetTag(tag);
    go->transform()->SetPosition(center);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }

  // A ragdoll dummy standing at `feet` with a zombie on its root.
  GameObject* Dummy(const Vector3& feet, bool active = true) {
    engine.BeginBuild();
    GameObject* root = GameObject::Create("Zombie");
    root->transform()->SetPosition(feet);
    RagdollBuilder::Humanoid(root);
    root->AddComponent<RagdollController>();
    root->AddComponent<ZombieController>();
    root->SetActive(active);
    engine.EndBuild();
    return root;
  }
  static GameObject* Tagged(GameObject* root, const char* tag) {
    if (root->CompareTag(tag)) return root;
    for (Transform* c : root->transform()->children())
      if (GameObject* found = Tagged(c->gameObject(), tag)) return found;
    return nullptr;
  }
  static Vector3 HeadOf(GameObject* dummy) { return Tagged(dummy, "Head")->transform()->position(); }

  void Press() { input.InjectMouseButton(0, true, {960, 540}); }
  void Release() { input.InjectMouseButton(0, false, {960, 540}); }
  // Shoot held for `frames` frames, then released (the release frame is stepped).
  void Tap(int frames = 1) {
    Press();
    Step(frames);
    Release();
    Step();
  }
  // Steps until `done` holds, at most `seconds`; the seconds taken, or -1.
  template <class F>
  float StepUntil(float seconds, F done) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return i / 60.0f;
      Step();
    }
    return -1;
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  std::vector<Arrow*> Arrows() { return engine.FindObjectsOfType<Arrow>(true); }

  InputSystem& input;
  ArcheryLinks& links;
  ArcheryRig rig;
};

}  // namespace wb::test
