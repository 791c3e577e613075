#pragma once
// The dancer (tag "TheBeauty"): switched on by the power-up manager, she comes
// in with a light and an explosion, and for the length of her music every
// zombie of the level, those not yet released too, walks to her; one that
// touches her trigger volume dies. At the end the zombies go back to their
// own objectives and she is switched off. A won level does not cut her short.
#include "platform/Component.h"
#include "platform/Template.h"

namespace wb {

class DancerPowerUp : public Component {
 public:
  Ref<GameObject> body;        // her visible body
  Template light, explosion;
  Ref<GameObject> columnPos, explosionPos;
  float timeIndex = 0;         // s of her time left
  float entryStep = 0.3f;      // s between the steps of her entry

  void End();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;

 private:
  Routine BasicCourutine();
  void Lure(bool on);
  void Make(const Template& t, GameObject* at);
  RoutineId entry_ = 0;
};

}  // namespace wb
