#pragma once
// A floating reward text over a killed zombie (its gold, gold-coloured, with
// a "HEADSHOT" label for a head hit) or a broken balloon, pig or apple (the
// arrows it gave, coloured by their number). Lives three seconds.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class TextMesh;

class GoldReward : public Component {
 public:
  Ref<TextMesh> text;                 // the number
  Ref<TextMesh> hshot;                // the label
  std::vector<Ref<GameObject>> imageHolder;  // 0 arrow icon, 1 coin icon
  Ref<GameObject> headshotIcon;
  Color gold{1, 0.82f, 0.2f, 1};
  Color arrowColorGreen{0.3f, 0.9f, 0.3f, 1}, arrowColorBlue{0.3f, 0.6f, 1, 1}, arrowColorRed{1, 0.3f, 0.3f, 1};
  Color piggyColor{1, 0.5f, 0.75f, 1};
  float lifeTime = 3;                 // seconds
  float riseSpeed = 1;                // units per second, gold texts only

  float goldAmount = 0;
  bool headshot = false, arrow = false;
  Vector3 scaleO{1.0f};

  void Init(float g, bool hs, bool _arrow);

  void Start() override;
  void Update() override;

 private:
  void Tint(const Color& c);
  bool started_ = false;
  float shownAmount_ = 0;
};

}  // namespace wb
