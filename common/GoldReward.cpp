/*
 * Shows a short-lived "+N" text in the world for gold earned, with an optional headshot or balloon
 * label and a picture. Init sets the amount and look and schedules the object's destruction; Start
 * records the base scales and alphas and finds a clear spot; Update then scales, fades and turns
 * the text toward the camera. Running rewards find each other through a shared roster, so that new
 * ones can step aside.
 */
#include "common/GoldReward.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ComponentRoster.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {

// Without a profile the labels are in English.
bool English() { return !Game_Manager::instance || Game_Manager::instance->EN; }

void Show(const Ref<GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void GoldReward::Start() {
  if (hshot) hshot->gameObject()->SetActive(false);
  if (text) scaleO = text->transform()->localScale();
  rootScale_ = transform()->localScale();
  if (Camera* cam = Camera::main(); cam && nearDistance > 0) {
    const float d = Vec3::Distance(cam->transform()->position(), transform()->position());
    // Shrinks a reward close to the camera: at half of nearDistance it gets half its size, but
    // never less than nearShrink.
    rootScale_ *= Mathf::Clamp(d / nearDistance, nearShrink, 1.0f);
  }
  // Animate multiplies these base alphas by the fade, so they must be read before its first run;
  // Init has to come earlier for its colours' alphas to count.
  if (text) textAlpha_ = text->color.a;
  if (hshot) labelAlpha_ = hshot->color.a;
  transform()->SetLocalScale(Vector3(0.0f));  // grows in from its first frame
  StandApart();
  started_ = true;
  ComponentRoster<GoldReward>::Join(this);
}

// The roster holds raw pointers that StandApart follows, so a destroyed reward must leave it.
void GoldReward::OnDestroy() { ComponentRoster<GoldReward>::Leave(this); }

// Once, when it first runs: rewards are few and short-lived.
void GoldReward::StandApart() {
  Camera* cam = Camera::main();
  if (!cam) return;
  const Vector3 side = cam->transform()->right() * crowdStep;
  const std::vector<GoldReward*>& others = ComponentRoster<GoldReward>::Get().all;
  // Takes at most three steps to the camera's right; the spot after the third is accepted
  // unchecked.
  for (int tries = 0; tries < 3; ++tries) {
    const Vector3 here = transform()->position();
    const bool crowded = std::any_of(others.begin(), others.end(), [&](const GoldReward* o) {
      return o != this && o->started_ && o->gameObject()->activeInHierarchy() &&
             Vec3::Distance(o->transform()->position(), here) < crowdRadius;
    });
    if (!crowded) return;
    transform()->SetPosition(here + side);
  }
}

// Back-out ease: 0 to 1 + overshoot at two thirds of the pop, then down to 1.
void GoldReward::Animate() {
  age_ += Time::deltaTime();
  const float over = headshot ? 0.6f : popOvershoot;
  float k = 1;
  // With over = 0.6 the scale reaches 1.6 at u = 2/3, where both curves meet, and is back at 1
  // when u = 1.
  if (age_ < popSeconds) {
    const float u = age_ / popSeconds, peak = 2.0f / 3.0f;
    k = u < peak ? (1 + over) * std::sin(u / peak * Mathf::PI * 0.5f)
                 : 1 + over * std::cos((u - peak) / (1 - peak) * Mathf::PI * 0.5f);
  }
  const float left = lifeTime - age_;
  const float fade = fadeSeconds > 0 ? Mathf::Clamp01(left / fadeSeconds) : 1.0f;
  // The last fadeSeconds also shrink it, down to 0.6 of its size as the alpha reaches 0.
  transform()->SetLocalScale(rootScale_ * (k * Mathf::Lerp(0.6f, 1, fade)));
  if (text) text->color.a = textAlpha_ * fade;
  if (hshot) hshot->color.a = labelAlpha_ * fade;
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
    if (hshot) {
      hshot->SetText(English() ? "HEADSHOT" : "TIRO EN LA CABEZA");
      hshot->color = headshotColor;
    }
  }
  if (arrow) {
    if (hshot) hshot->SetText(English() ? "BALLOON!" : "¡GLOBO!");
    if (imageHolder.size() > 0) Show(imageHolder[0], true);
    if (imageHolder.size() > 1) Show(imageHolder[1], false);
    // The rounded amount picks the balloon colour, so 3.6 counts as 4 and turns blue; other
    // amounts get the piggy look.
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
  Animate();
  // Rebuilt only when the amount changes: a reward text is built once.
  if (goldAmount != 0 && text && shownAmount_ != goldAmount) {
    shownAmount_ = goldAmount;
    std::string shown = std::to_string(static_cast<int>(std::lround(goldAmount)));
    shown.insert(shown.begin(), '+');
    text->SetText(shown);
  }
  if (!arrow) t->Translate(Vector3(0, riseSpeed * Time::deltaTime(), 0), true);
  // Start hides the label even when Init ran first, so it is switched on here.
  if ((headshot || arrow) && hshot && !hshot->gameObject()->activeSelf()) hshot->gameObject()->SetActive(true);
  if (Camera* cam = Camera::main()) {
    Vector3 look = t->position() - cam->transform()->position();
    // Forward points away from the camera; the length check avoids a rotation from a zero vector.
    if (glm::dot(look, look) > 1e-8f) t->SetRotation(Quat::LookRotation(look));
  }
  // Computed from the saved scale, so the halving does not build up frame after frame.
  if (headshot && text) text->transform()->SetLocalScale(0.5f * scaleO);
}

}  // namespace wb
