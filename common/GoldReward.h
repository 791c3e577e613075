#pragma once
// A floating reward text over a killed zombie (its gold, gold-coloured, with
// a "HEADSHOT" label for a head hit) or a broken balloon, pig or apple (the
// arrows it gave, coloured by their number). Lives three seconds: it pops in
// past its size and settles, and shrinks and fades over its last moments.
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
  float popSeconds = 0.28f;           // from nothing, past full size, back to it
  float popOvershoot = 0.35f;         // how far past full size (0.6 for a headshot)
  float fadeSeconds = 0.6f;           // at the end of its life
  Color headshotColor{1, 0.36f, 0.22f, 1};
  // A text born where another still floats (a zombie's gold and its balloon's
  // arrows) moves this far to the side, so the two read apart.
  float crowdRadius = 3.5f;
  float crowdStep = 4.5f;
  // Sized to read 30 to 80 m out; nearer the camera it shrinks with the
  // distance (down to nearShrink of its size) so it never fills the screen.
  float nearDistance = 30;
  float nearShrink = 0.4f;

  float goldAmount = 0;
  bool headshot = false, arrow = false;
  Vector3 scaleO{1.0f};

  void Init(float g, bool hs, bool _arrow);

  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Tint(const Color& c);
  void Animate();
  void StandApart();
  bool started_ = false;
  float age_ = 0;
  Vector3 rootScale_{1.0f};
  float textAlpha_ = 1, labelAlpha_ = 1;
  float shownAmount_ = 0;
};

}  // namespace wb
