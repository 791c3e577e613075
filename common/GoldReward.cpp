/*
 * Shows a reward number that turns with the camera and is destroyed after lifeTime. Init stores
 * the amount and picks the label, icon and colour for an arrow reward or a gold one. Update then
 * writes the number, reveals the label, lifts gold texts and halves the number's size for a
 * headshot.
 */
#include "common/GoldReward.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {

bool English() { return !Game_Manager::instance || Game_Manager::instance->EN; }

void Show(const Ref<GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void GoldReward::Start() {
  // Hiding the label here does not lose what Init chose: Update switches it on again when headshot
  // or arrow is set.
  if (hshot) hshot->gameObject()->SetActive(false);
  if (text) scaleO = text->transform()->localScale();
  started_ = true;
}

void GoldReward::Tint(const Color& c) {
  if (text) text->color = c;
  if (hshot) hshot->color = c;
  if (imageHolder.size() > 0 && imageHolder[0])
    if (auto* r = imageHolder[0]->GetComponent<MeshRenderer>()) r->color = c;
}

void GoldReward::Init(float g, bool hs, bool _arrow) {
  goldAmount = g;
  headshot = hs;
  arrow = _arrow;
  Destroy(gameObject(), lifeTime);
  if (headshot) {
    Show(headshotIcon, true);
    if (hshot) hshot->SetText(English() ? "HEADSHOT" : "TIRO EN LA CABEZA");
  }
  if (arrow) {
    if (hshot) hshot->SetText(English() ? "BALLOON!" : "¡GLOBO!");
    if (imageHolder.size() > 0) Show(imageHolder[0], true);
    if (imageHolder.size() > 1) Show(imageHolder[1], false);
    // Rounded so the colour can be chosen by whole number: 3.6 becomes 4 and is tinted blue.
    // Amounts other than 2, 4 and 6 take the piggy colour and replace the balloon label.
    const int n = static_cast<int>(std::lround(g));
    if (n == 2) {
      Tint(arrowColorRed);
    } else if (n == 4) {
      Tint(arrowColorBlue);
    } else if (n == 6) {
      Tint(arrowColorGreen);
    } else {
      Tint(piggyColor);
      if (hshot) hshot->SetText(English() ? "NICE!" : "¡GENIAL!");
    }
  } else {
    if (imageHolder.size() > 1) Show(imageHolder[1], true);
    if (imageHolder.size() > 0) Show(imageHolder[0], false);
    if (text) text->color = gold;
  }
}

void GoldReward::Update() {
  Transform* t = transform();
  // Rebuilt only when the amount changes: a reward text is built once.
  if (goldAmount != 0 && text && shownAmount_ != goldAmount) {
    // Remembers the amount just written, so later frames skip the string work; 25 is shown as +25.
    // A zero amount never gets here and leaves the text as it was.
    shownAmount_ = goldAmount;
    std::string shown = std::to_string(static_cast<int>(std::lround(goldAmount)));
    shown.insert(shown.begin(), '+');
    text->SetText(shown);
  }
  if (!arrow) t->Translate(Vector3(0, riseSpeed * Time::deltaTime(), 0), true);
  if ((headshot || arrow) && hshot && !hshot->gameObject()->activeSelf()) hshot->gameObject()->SetActive(true);
  if (Camera* cam = Camera::main()) {
    Vector3 look = t->position() - cam->transform()->position();
    // A camera at the text's own position gives no direction to look along, so the old rotation is
    // kept when the squared distance is 1e-8 or less, that is within 0.0001 units.
    if (glm::dot(look, look) > 1e-8f) t->SetRotation(Quat::LookRotation(look));
  }
  // Computed from the size saved in Start, so it stays at half instead of halving again every
  // frame.
  if (headshot && text) text->transform()->SetLocalScale(0.5f * scaleO);
}

}  // namespace wb
