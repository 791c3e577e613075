#pragma once
// A gold text that plays its coin sound when its number changes, and puts a
// shine on request (the gold video's answer in a level). The most recently
// created one is `instance`.
#include "platform/Component.h"
#include "platform/Template.h"

namespace wb {

class AudioSource;
namespace ui {
class Text;
}

class SoundOnMoneyChange : public Component {
 public:
  static Ref<SoundOnMoneyChange> instance;
  Ref<AudioSource> source;
  Template shine;
  Ref<GameObject> g;  // where the shine goes
  int money = 0;

  void InstantiateCosa();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int Parsed() const;
  Ref<ui::Text> text_;
};

}  // namespace wb
