#pragma once
// One head-up panel following one maid: her house's health while she is
// held, her hearts while she runs ("CAREFUL!"), a star once she reaches a
// house ("SAVED"); the panel goes when she dies.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"

namespace wb {

class Obstacle;
class PeasantController;
namespace ui {
class Image;
class Text;
}

class MaidCanvas : public Component {
 public:
  enum class STATES { OBSTACLE = 0, FREE = 1, DEAD = 2, SAVED = 3 };

  Ref<Obstacle> container;
  Ref<PeasantController> maid;
  Ref<ui::Image> obstacleFill, fondo, maidImage;
  Ref<GameObject> fillBackground, hearts, fondoCorazones;
  Ref<GameObject> portrait;               // her face inside maidImage; gives way to the star
  std::vector<Ref<ui::Image>> corazones;  // found among `hearts`
  Ref<GameObject> nombre;                 // carries the name text
  ImagePtr star;
  Ref<GameObject> savedMark;             // a star over her ring once saved: her state by shape, not by tint alone
  Ref<GameObject> posicionEstrella, nombrePositionCorazones, nombrePositionSalvada;
  Color material{1, 1, 1, 1};             // the maid's body takes the panel's colour
  Color lostHeart{0, 0, 0, 1};
  float moveRate = 5;                     // per second, of the way left
  float showHeartsWithin = 0.25f;
  bool canStart = false;
  STATES state = STATES::OBSTACLE;

  void Init(Obstacle* obstacle, PeasantController* m, const std::string& name);

  void Start() override;
  void Update() override;

 private:
  void Held();
  void Free();
  void Saved();
  void MoveToward(const Ref<GameObject>& what, const Ref<GameObject>& where, float t);
  void SetName(const char* text);
  ui::Text* name_ = nullptr;
};

}  // namespace wb
