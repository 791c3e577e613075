/*
 * Keeps three figures for one barrier: damageCounter gathers blows, actualHealth drops when they
 * are applied, and health is the shown value that eases after it. GetDamage schedules ApplyDamage,
 * Update draws the bars and moves health, and Init, called by the group, breaks the obstacle once
 * the shown health is spent. Break then hands control back to the group through NextObjective.
 */
#include "characters/Obstacle.h"

#include <algorithm>

#include "characters/ObstacleDebris.h"
#include "characters/ZombieObjective.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

namespace wb {

namespace {
constexpr float kApplyDelay = 1;   // seconds from a blow to its effect on the health
constexpr float kFollowRate = 4;   // how fast the shown health eases to the applied one
}  // namespace

void Obstacle::Start() {
  // Whatever health was set before Start becomes the full length of both bars.
  maxHealth = actualHealth = health;
  if (!source) source = GetComponent<AudioSource>();
  if (!debris) debris = FindObjectOfType<ObstacleDebris>();
  if (healthFill) healthLook_ = healthFill->GetComponent<MeshRenderer>();
  if (isDoor)
    if (LevelLink* level = ArcheryLinks::Level()) level->door = this;
}

void Obstacle::Update() {
  // Without a group the bars are hidden and the shown health stands still; applied damage shows
  // only once a group is set.
  if (!zObjtive) {
    if (canvas && canvas->activeSelf()) canvas->SetActive(false);
    return;
  }
  if (canvas && !canvas->activeSelf()) canvas->SetActive(true);
  if (maxHealth > 0) {
    // A blow of 20 on 100 drops this fill to 0.8 at once. Applying it moves the 20 from
    // damageCounter into actualHealth, so the fill does not jump.
    if (healthBar) healthBar->fillAmount = (actualHealth - damageCounter) / maxHealth;
    if (damageBar) damageBar->fillAmount = health / maxHealth;
    if (healthFill) ShowFill(healthFill, (actualHealth - damageCounter) / maxHealth);
    if (healthLook_) healthLook_->color = HealthColor((actualHealth - damageCounter) / maxHealth);
    if (damageFill) ShowFill(damageFill, health / maxHealth);
  }
  // Once the shown health has passed zero, a factor of 1 brings it to actualHealth in one step.
  time = health > 0 ? Time::deltaTime() * kFollowRate : 1;
  health = Mathf::Lerp(health, actualHealth, time);
}

void Obstacle::ShowFill(GameObject* bar, float fraction) const {
  Transform* fill = bar->transform();
  fraction = Mathf::Clamp01(fraction);
  Vector3 scale = fill->localScale();
  // The small minimum keeps the box from getting a zero scale.
  scale.x = std::max(1e-4f, fraction * fillWidth);
  fill->SetLocalScale(scale);
  Vector3 place = fill->localPosition();
  // Shifts the centred box so its left edge stays put: at fraction 0.5 and fillWidth 2 it is 1
  // wide, centred at -0.5, and still starts at -1.
  place.x = (fraction - 1.0f) * fillWidth * 0.5f;
  fill->SetLocalPosition(place);
}

Color Obstacle::HealthColor(float fraction) const {
  fraction = Mathf::Clamp01(fraction);
  // Two blends meeting at halfColor: 0.75 lies midway between half and full, 0.25 midway between
  // low and half.
  return fraction >= 0.5f ? Color::Lerp(halfColor, fullColor, (fraction - 0.5f) * 2)
                          : Color::Lerp(lowColor, halfColor, fraction * 2);
}

void Obstacle::GetDamage(int damage) {
  damageCounter += static_cast<float>(damage);
  Invoke(&Obstacle::ApplyDamage, kApplyDelay);
  // Blows landing while a hit sound plays add damage but no new sound.
  if (source && !source->isPlaying() && !hits.empty()) {
    source->clip = hits[Random::Range(0, static_cast<int>(hits.size()))];
    source->Play();
  }
}

void Obstacle::ApplyDamage() {
  // Takes the whole sum, so a further call from a second blow in the same second finds 0 and
  // changes nothing.
  actualHealth -= damageCounter;
  damageCounter = 0;
}

void Obstacle::Init(ZombieObjective* group) {
  zObjtive = group;
  // Tests the shown health, not actualHealth, so the bar runs down before the obstacle goes.
  if (health <= 0) Break(group);
}

void Obstacle::Break(ZombieObjective* group) {
  AudioSource* player = nullptr;
  // Uses the nearest AudioSource, from the obstacle itself up through its parents; with none, the
  // break is silent.
  for (Transform* t = transform(); t && !player; t = t->parent()) player = t->gameObject()->GetComponent<AudioSource>();
  if (player && breakObstacle) player->PlayOneShot(breakObstacle);
  // exploteOnce is a plain switch for the effect; Break does not clear it.
  if (exploteOnce && breakEffect) {
    auto spawn = [&](const Vector3& at) {
      GameObject* fx = Instantiate(breakEffect, at, Quat::identity);
      if (modifyScale) fx->transform()->SetLocalScale(Vector3(scaleModifier));
      for (ParticleSystem* p : fx->GetComponentsInChildren<ParticleSystem>()) p->settings.startColor = explosioncolor;
    };
    if (positions.empty())
      spawn(transform()->position());
    else
      for (const Vector3& p : positions) spawn(p);
  }
  if (!debris) debris = FindObjectOfType<ObstacleDebris>();  // made after this started
  if (!debris) {
    Log::Once("obstacle.debris", "no debris holder in the scene; obstacles break without pieces");
  } else if (Transform* body = transform()->Find("Body")) {
    debris->Burst(transform()->position(), transform()->rotation(), body->localScale(), explosioncolor);
  }
  // Goes inactive before the group moves on; MaidCanvas::Held also reads an inactive obstacle as
  // fallen.
  gameObject()->SetActive(false);
  if (group) group->NextObjective();
}

}  // namespace wb
