// Cost of the animation and audio facilities in a crowded level: 200
// characters with an Animator (events, transitions, root motion) and a limb
// pose, 100 skinned figures posed from clips, 200 audio sources with overlapping one-shots, and the start-up
// synthesis of every clip.
#include <benchmark/benchmark.h>

#include <string>

#include "fx/GameSounds.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Figure.h"
#include "platform/animation/FigureLibrary.h"
#include "platform/animation/ProceduralPose.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

namespace {

using namespace wb;

// Receives the animation events; the body is tiny so that the timing shows the cost of delivering
// them.
struct Blows : Component {
  int hits = 0;
  void Hit() { ++hits; }
};

EngineConfig Headless() {
  Log::Configure({}, "warn");
  return EngineConfig{};
}

// One controller for all the characters. Only isHitting moves a character between the two states,
// and both carry a Hit event, so events keep coming whichever state it is in.
AnimatorControllerPtr Zombie() {
  auto c = std::make_shared<AnimatorController>("zombie");
  c->AddFloat("walk", 1);
  c->AddBool("isHitting");
  c->AddState("Walk", {.length = 1.0f, .forwardSpeed = 1.0f, .pose = PoseStyle::ZombieWalk});
  c->AddState("Attack", {.length = 0.8f, .pose = PoseStyle::Attack});
  c->AddEvent("Attack", "Hit", 0.4f);
  c->AddEvent("Walk", "Hit", 0.5f);
  c->AddTransition("Walk", "Attack", {IfTrue("isHitting")});
  c->AddTransition("Attack", "Walk", {IfFalse("isHitting")});
  return c;
}

// The timed loop both crowds share: every third animator strikes for half a
// second in each second.
void StepWhileHitting(Engine& engine, const std::vector<Animator*>& animators, benchmark::State& state) {
  engine.StepFrames(2);
  AnimationSystem& system = AnimationSystem::Get();
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0)
      for (std::size_t i = 0; i < animators.size(); i += 3) animators[i]->SetBool("isHitting", frame % 60 == 0);
    system.Simulate(1.0f / 60.0f);
  }
}

void BM_Animate200Characters(benchmark::State& state) {
  Engine engine(Headless());
  AnimatorControllerPtr controller = Zombie();
  std::vector<Animator*> animators;
  for (int i = 0; i < 200; ++i) {
    GameObject* go = engine.CreateObject("Zombie");
    for (const char* limb : ProceduralPose::kLimbNames) engine.CreateObject(limb, go->transform());
    auto* blows = go->AddComponent<Blows>();
    auto* a = go->AddComponent<Animator>();
    a->SetController(controller);
    a->applyRootMotion = true;
    a->Bind("Hit", blows, &Blows::Hit);
    a->speed = 0.8f + 0.002f * i;
    go->AddComponent<ProceduralPose>();
    animators.push_back(a);
  }
  StepWhileHitting(engine, animators, state);
  state.SetLabel("200 animators + limb poses, one Simulate");
}
BENCHMARK(BM_Animate200Characters);

// 100 skinned figures on bare rigs walking and striking with the figures'
// clips: sampling, blending and writing eleven joints each.
void BM_Pose100Figures(benchmark::State& state) {
  Engine engine(Headless());
  auto c = std::make_shared<AnimatorController>("zombie");
  c->AddBool("isHitting");
  c->AddState("Walk", {.clip = FigureLibrary::Get().Clip("ZombieWalk")});
  c->AddState("Attack", {.clip = FigureLibrary::Get().Clip("Strike")});
  c->AddTransition("Walk", "Attack", {IfTrue("isHitting")}, {.duration = 0.2f});
  c->AddTransition("Attack", "Walk", {IfFalse("isHitting")}, {.duration = 0.2f});
  MeshPtr body = FigureLibrary::Get().Mesh("Zombie");
  std::vector<Animator*> animators;
  for (int i = 0; i < 100; ++i) {
    GameObject* go = engine.CreateObject("Zombie");
    go->transform()->SetPosition({float(i % 10), 0, float(i / 10)});
    Figure::Dress(go, body, 1.0f);
    auto* a = go->AddComponent<Animator>();
    a->SetController(c);
    a->speed = 0.8f + 0.004f * i;
    animators.push_back(a);
  }
  for (Animator* a : animators) a->BindCall("Hit", a, [] {});
  for (Animator* a : animators) a->BindCall("HandHit", a, [] {});
  for (Animator* a : animators) a->BindCall("FootHit", a, [] {});
  StepWhileHitting(engine, animators, state);
  state.SetLabel("100 animators + skinned figures, one Simulate");
}
BENCHMARK(BM_Pose100Figures);

void BM_Audio200Sources(benchmark::State& state) {
  Engine engine(Headless());
  AudioClipPtr groan = GameSounds::Get("zombie_groan_1");
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 200; ++i) {
    auto* s = engine.CreateObject("Zombie")->AddComponent<AudioSource>();
    s->spatialBlend = 1;
    // Lays the sources out on a grid 20 wide and 10 deep: source 47 stands at x 7, z 2.
    s->transform()->SetPosition({float(i % 20), 0, float(i / 20)});
    sources.push_back(s);
  }
  AudioSystem& audio = AudioSystem::Get();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    sources[frame % 200]->PlayOneShot(groan, 0.8f);
    // The step of 7 shares no factor with 200, so the volume changes visit every source in turn.
    // Frame 3 sets source 21 to 1.0, frame 4 sets source 28 to 0.5.
    sources[(frame * 7) % 200]->volume = 0.5f + 0.5f * ((frame & 1) != 0);
    engine.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(audio.freeVoices());
  }
  state.SetLabel("200 spatial sources, a one-shot each frame, whole engine frame");
}
BENCHMARK(BM_Audio200Sources);

void BM_SynthesiseAllClips(benchmark::State& state) {
  for (auto _ : state) {
    // A new library for each iteration, so no clip kept by the previous one can stand in for the
    // work being timed.
    AudioLibrary library(1, 22050);
    for (const SoundRecipe& r : GameSounds::Table()) benchmark::DoNotOptimize(library.Find(r)->Realise().samples.data());
  }
  state.SetLabel("every effect and music loop at 22050 Hz");
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

// What one clip costs to make: on a device, paid by the frame that first plays
// it unless the level made it while loading (clips of 1 s and more).
void BM_MakeOneClip(benchmark::State& state) {
  // The benchmark's argument is an index into the sound table, so each recipe gets its own result
  // line, labelled with its name and length.
  const SoundRecipe& recipe = GameSounds::Table()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    AudioLibrary library(1, 22050);
    benchmark::DoNotOptimize(library.Find(recipe)->Realise().samples.data());
  }
  state.SetLabel(std::string(recipe.name) + ", " + std::to_string(recipe.seconds) + " s");
}
// DenseRange includes both ends, hence the minus one. The table is read while the benchmarks
// register, before main runs, so it must be usable that early.
BENCHMARK(BM_MakeOneClip)->DenseRange(0, static_cast<int>(GameSounds::Table().size()) - 1)->Unit(benchmark::kMillisecond);

}  // namespace
