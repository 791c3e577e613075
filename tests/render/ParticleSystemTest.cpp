/*
 * Runs particle systems frame by frame at 60 steps a second and checks how many particles live,
 * when they appear and when they die. Each test starts from plain settings, switches on the one or
 * two features it is about, and hands them to a stopped system that it then plays. Counts are
 * therefore exact or within one particle.
 */
#include "fx/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "tests/render/RenderTestScene.h"

namespace wb::test {
namespace {

class Particles : public RenderTest {
 protected:
  ParticleSystem* Make(ParticleSettings s) {
    GameObject* go = GameObject::Create("Effect");
    go->transform()->SetPosition({0, 0, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->settings = s;
    return ps;
  }
  // No emission and no spread in lifetime: what a test sees comes from the settings it adds
  // itself.
  static ParticleSettings Plain() {
    ParticleSettings s;
    s.startLifetime = 1;
    s.lifetimeRandom = 0;
    s.emissionRate = 0;
    s.maxParticles = 500;
    return s;
  }
};

TEST_F(Particles, BurstComesAtTheFirstStepAndDiesAfterItsLifetime) {
  ParticleSettings s = Plain();
  s.burstCount = 30;
  ParticleSystem* ps = Make(s);
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 0) << "the burst waits for the step, so colours set after Play apply";
  Step();
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_EQ(world.stats().particles, 30);
  Step(57);  // 58 frames: 0.967 s
  EXPECT_EQ(ps->particleCount(), 30);
  Step(3);  // 1.017 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, EmissionRateOverOneSecond) {
  const float rates[] = {10, 33, 60, 125};
  for (float rate : rates) {
    ParticleSettings s = Plain();
    s.emissionRate = rate;
    // Longer than the second measured, as is the duration, so nothing dies or stops early and the
    // live count equals the number emitted.
    s.startLifetime = 5;
    s.duration = 2;
    ParticleSystem* ps = Make(s);
    ps->Play();
    Step(60);
    // The fraction left over in a frame must carry to the next: 33 a second is 0.55 a frame, which
    // would give 0 if each frame were cut to a whole number, and 125 would give 120.
    EXPECT_NEAR(ps->particleCount(), rate, 1.0f) << rate;
    Destroy(ps->gameObject());
    Step();
  }
}

TEST_F(Particles, StopEndsEmissionAndCapHoldsStorage) {
  ParticleSettings s = Plain();
  s.emissionRate = 600;
  s.maxParticles = 50;
  s.loop = true;
  ParticleSystem* ps = Make(s);
  ps->Play();
  Step(30);
  // 30 frames at 600 a second ask for 300 particles; the cap leaves 50.
  EXPECT_EQ(ps->particleCount(), 50);
  ps->Stop();
  // One frame more than the lifetime of 1 s, so even the youngest particle is gone.
  Step(61);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Emit(7);
  EXPECT_EQ(ps->particleCount(), 7) << "Emit works while stopped";
}

TEST_F(Particles, LoopingSystemBurstsEveryCycle) {
  ParticleSettings s = Plain();
  s.loop = true;
  s.duration = 0.5f;
  s.burstCount = 10;
  s.startLifetime = 0.2f;
  ParticleSystem* ps = Make(s);
  ps->Play();
  int bursts = 0, last = 0;
  for (int f = 0; f < 110; ++f) {
    Step();
    // Particles live 0.2 s of a 0.5 s cycle, so the count is back at 0 before the next burst and a
    // rise marks exactly one. The 110 frames end at 1.83 s, short of a fifth burst at 2.0 s.
    if (ps->particleCount() > last) ++bursts;
    last = ps->particleCount();
  }
  EXPECT_EQ(bursts, 4);  // at 0, 0.5, 1.0 and 1.5 s
}

TEST_F(Particles, GravityPullsDownAndEachSystemRepeatsWithItsSeed) {
  ParticleSettings s = Plain();
  s.burstCount = 20;
  s.gravity = 1;
  s.startSpeed = 0;
  s.seed = 42;
  ParticleSystem* a = Make(s);
  ParticleSystem* b = Make(s);
  a->Play();
  b->Play();
  Step(30);
  ASSERT_EQ(a->particleCount(), 20);
  for (int i = 0; i < 20; ++i) {
    // After half a second, a fall faster than 4 means a pull above 8 units per second squared:
    // gravity = 1 is a multiplier, not the acceleration itself.
    EXPECT_LT(a->particles()[i].velocity.y, -4.0f);
    // Exact equality is meant: same seed, same settings and same steps must give the same random
    // numbers.
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
  }
}

TEST_F(Particles, PresetsProduceVisibleParticles) {
  const ParticleSettings presets[] = {ParticlePresets::Explosion(), ParticlePresets::Puff(), ParticlePresets::Pop(),
                                      ParticlePresets::Fireworks(), ParticlePresets::Sparkles(),
                                      ParticlePresets::Hearts()};
  for (const auto& p : presets) {
    ParticleSystem* ps = Make(p);
    ps->Play();
    Step(20);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LE(ps->particleCount(), p.maxParticles);
  }
  Step();
  EXPECT_GT(world.mainView().spriteIndices.size(), 0u);
}

}  // namespace
}  // namespace wb::test
