// Cost of the UI per frame: a menu screen of buttons with labels, a scroll
// view and HUD counters, laid out, run through pointers and focus, and built
// into the renderer's draw list. Also counts heap allocations per frame
// (the goal is none once the screen is steady).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Counting replacements of the global allocator (GCC cannot see that new and
// delete below pair malloc with free).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace wb;
using namespace wb::ui;

RectTransform* Rect(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

Text* Label(Transform* parent, const std::string& s, int size) {
  RectTransform* rt = Rect("Label", parent, {0, 0}, {0, 0});
  rt->Stretch();
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  return t;
}

// 40 menu buttons with labels, a scroll view of 20 entries, 3 HUD counters.
struct MenuScreen {
  std::vector<Text*> hud;
  explicit MenuScreen() {
    RectTransform* root = RectTransform::Create("Canvas");
    root->gameObject()->AddComponent<Canvas>();
    for (int i = 0; i < 40; ++i) {
      RectTransform* b = Rect("Button", root->transform(), {(i % 8) * 220.0f - 770, (i / 8) * 110.0f - 100}, {200, 90});
      b->gameObject()->AddComponent<ui::Image>();
      b->gameObject()->AddComponent<Button>();
      Label(b->transform(), "Level " + std::to_string(i + 1), 28);
    }
    RectTransform* view = Rect("View", root->transform(), {0, -400}, {600, 200});
    view->gameObject()->AddComponent<ui::Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Rect("Content", view->transform(), {0, 0}, {0, 20 * 60.0f});
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    scroll->content = content;
    for (int i = 0; i < 20; ++i) {
      RectTransform* e = Rect("Entry", content->transform(), {0, -30.0f - i * 60}, {560, 50});
      e->SetAnchors({0.5f, 1}, {0.5f, 1});
      e->gameObject()->AddComponent<ui::Image>();
      Label(e->transform(), "<b>Entry</b> <size=20>" + std::to_string(i) + "</size>", 24);
    }
    for (int i = 0; i < 3; ++i) {
      RectTransform* h = Rect("Hud", root->transform(), {-800.0f + i * 300, 480}, {280, 60});
      hud.push_back(Label(h->transform(), "0", 40));
    }
  }
};

void BM_UiMenuFrame(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  UiSystem& ui = UiSystem::Get();
  MenuScreen screen;
  engine.StepFrames(3);
  ui.BuildDrawList(1920, 1080);
  long before = g_allocations;
  std::size_t vertices = 0;
  for (auto _ : state) {
    engine.Step(engine.config().fixedFrameTime);
    vertices = ui.BuildDrawList(1920, 1080).vertices.size();
  }
  state.counters["allocs/frame"] = static_cast<double>(g_allocations - before) / state.iterations();
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["batches"] = static_cast<double>(ui.BuildDrawList(1920, 1080).batches.size());
}
BENCHMARK(BM_UiMenuFrame);

// The same with the HUD counters changing every frame (gold, arrows, score).
void BM_UiHudCountersChanging(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  UiSystem& ui = UiSystem::Get();
  MenuScreen screen;
  std::vector<std::string> numbers;
  for (int i = 0; i < 1000; ++i) numbers.push_back(std::to_string(i * 7));
  engine.StepFrames(3);
  std::size_t i = 0;
  for (auto _ : state) {
    for (Text* t : screen.hud) t->text = numbers[i % numbers.size()];
    ++i;
    engine.Step(engine.config().fixedFrameTime);
    benchmark::DoNotOptimize(ui.BuildDrawList(1920, 1080).vertices.size());
  }
}
BENCHMARK(BM_UiHudCountersChanging);

// Input latch with a few touches and a held controller stick.
void BM_InputLatch(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  InputSystem& in = InputSystem::Get();
  in.InjectControllerAdded(1, "Pad");
  in.InjectControllerAxis(1, 0, 0.7f);
  engine.StepFrames(1);
  float x = 0;
  long before = g_allocations;
  for (auto _ : state) {
    in.InjectTouch(0, x == 0 ? TouchPhase::Began : TouchPhase::Moved, {100 + x, 200});
    in.InjectTouch(1, x == 0 ? TouchPhase::Began : TouchPhase::Moved, {900, 200 + x});
    x += 1;
    engine.Step(engine.config().fixedFrameTime);
    benchmark::DoNotOptimize(in.GetAxis("Horizontal"));
  }
  state.counters["allocs/frame"] = static_cast<double>(g_allocations - before) / state.iterations();
}
BENCHMARK(BM_InputLatch);

}  // namespace
