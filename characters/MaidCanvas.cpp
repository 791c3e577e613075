/*
 * Runs a small state machine for one maid's panel. Init binds the panel to an obstacle and a maid
 * and lets Update start; from then on Update runs one handler a frame. Held mirrors the obstacle's
 * health until nothing holds her, Free glides the name and blackens hearts, and Saved swaps in the
 * star. A missing or dead maid ends the panel from whichever state it is in.
 */
#include "characters/MaidCanvas.h"

#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "characters/ZombieObjective.h"
#include "platform/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {
bool English() { return !Game_Manager::instance || Game_Manager::instance->EN; }
// Acts only on a change, since the handlers ask for the same state every frame.
void Show(const Ref<GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
// Only the picture: the panel's own background is an image on the panel itself.
void ShowImage(const Ref<ui::Image>& img, bool on) {
  if (img && img->enabled() != on) img->SetEnabled(on);
}
}  // namespace

void MaidCanvas::Start() {
  // A heart list filled beforehand is kept; the search only serves an empty one.
  if (hearts && corazones.empty())
    for (ui::Image* i : hearts->GetComponentsInChildren<ui::Image>(true)) corazones.emplace_back(i);
}

void MaidCanvas::Init(Obstacle* obstacle, PeasantController* m, const std::string& name) {
  container = obstacle;
  maid = m;
  if (nombre) name_ = nombre->GetComponentInChildren<ui::Text>(true);
  if (name_) name_->text = name;
  // Update does nothing before this, so a panel never paired stays as it was placed.
  canStart = true;
  if (m && m->meshHolder) m->meshHolder->color = material;
}

void MaidCanvas::SetName(const char* text) {
  if (name_ && name_->text != text) name_->text = text;
}

void MaidCanvas::MoveToward(const Ref<GameObject>& what, const Ref<GameObject>& where, float t) {
  if (!what || !where) return;
  Transform* w = what->transform();
  // Covers a share of the way left: at 60 frames a second and moveRate 5, t is about 0.083, so the
  // motion slows as it nears the goal.
  w->SetPosition(Vec3::Lerp(w->position(), where->transform()->position(), t));
}

void MaidCanvas::Update() {
  if (!canStart) return;
  PeasantController* m = maid;
  // Checked ahead of the handlers because Free reads the maid without testing her.
  if (!m || m->health <= 0) {
    state = STATES::DEAD;
    gameObject()->SetActive(false);
    return;
  }
  switch (state) {
    case STATES::OBSTACLE: Held(); break;
    case STATES::FREE: Free(); break;
    case STATES::SAVED: Saved(); break;
    case STATES::DEAD: gameObject()->SetActive(false); break;
  }
}

void MaidCanvas::Held() {
  Obstacle* o = container;
  // An obstacle has maxHealth 0 until its Start has run, so the division is guarded.
  if (o && obstacleFill) obstacleFill->fillAmount = o->maxHealth > 0 ? o->health / o->maxHealth : 0.0f;
  Show(hearts, false);
  Show(fondoCorazones, false);
  const bool fell = !o || o->health <= 0 || !o->gameObject()->activeInHierarchy();
  if (!fell) return;
  // A house with a barricade before its door still holds her: the panel follows the door.
  if (maid && !maid->isFree)
    if (auto* group = maid->GetComponentInParent<ZombieObjective>(); group && !group->obstacles.empty()) {
      // While the fallen obstacle is still the group's front, the panel simply waits; she counts
      // as free once isFree is set or the group has no obstacles left.
      if (Obstacle* front = group->obstacles.front(); front && front != o) container = front;
      return;
    }
  state = STATES::FREE;
}

void MaidCanvas::Free() {
  const float t = Time::deltaTime() * moveRate;
  MoveToward(nombre, nombrePositionCorazones, t);
  // The glide only approaches its goal, so the hearts appear within a small distance instead of on
  // arrival.
  if (nombre && nombrePositionCorazones &&
      Vec3::Distance(nombre->transform()->position(), nombrePositionCorazones->transform()->position()) <
          showHeartsWithin) {
    Show(hearts, true);
    Show(fondoCorazones, true);
  }
  ShowImage(fondo, false);
  ShowImage(obstacleFill, false);
  Show(fillBackground, false);
  // Hearts blacken from the last one.
  const int health = maid->health;
  // With three hearts and health 2, index 2 turns black. Nothing here restores a heart's colour.
  for (int i = 0; i < static_cast<int>(corazones.size()); ++i)
    if (corazones[i] && i >= health) corazones[i]->color = lostHeart;
  SetName(English() ? "CAREFUL!" : "¡CUIDADO!");
  if (maid->health <= 0) state = STATES::DEAD;
  else if (maid->haveReachDoor) state = STATES::SAVED;
}

void MaidCanvas::Saved() {
  SetName(English() ? "SAVED" : "SALVADA");
  ShowImage(fondo, false);
  ShowImage(obstacleFill, false);
  Show(fillBackground, false);
  Show(hearts, false);
  Show(fondoCorazones, false);
  Show(portrait, false);
  Show(savedMark, true);
  if (maidImage && star && maidImage->sprite != star) maidImage->sprite = star;
  const float t = Time::deltaTime() * moveRate;
  MoveToward(nombre, nombrePositionSalvada, t);
  if (maidImage) MoveToward(Ref<GameObject>(maidImage->gameObject()), posicionEstrella, t);
}

}  // namespace wb
