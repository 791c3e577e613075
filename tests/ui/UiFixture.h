/*
 * Sets up the canvas that the UI tests share and turns canvas positions into injected input. The
 * constructor makes the canvas first, because MakeRect parents to it by default, and MakeImage and
 * MakeButton build on MakeRect. Touch only injects, so a test calls Step before it checks the
 * result, while Key runs its own frames.
 */
#pragma once
// A headless engine with one 1920 x 1080 canvas and helpers to put controls
// on it. Positions are canvas units from the screen centre.
#include <string>

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace wb::ui::test {

class UiTest : public wb::test::EngineTest {
 protected:
  UiTest() : ui(UiSystem::Get()), input(InputSystem::Get()) {
    canvasRect = RectTransform::Create("Canvas");
    canvas = canvasRect->gameObject()->AddComponent<Canvas>();
  }

  RectTransform* MakeRect(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    RectTransform* rt = RectTransform::Create(name, parent ? parent : canvasRect->transform());
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }
  Image* MakeImage(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    return MakeRect(name, pos, size, parent)->gameObject()->AddComponent<Image>();
  }
  Button* MakeButton(const std::string& name, Vector2 pos, Vector2 size = {200, 80}, Transform* parent = nullptr) {
    GameObject* go = MakeImage(name, pos, size, parent)->gameObject();
    auto* b = go->AddComponent<Button>();
    // Makes tints change at once. A test about fading has to set its own duration.
    b->colors.fadeDuration = 0;
    return b;
  }
  // Canvas units from the centre -> reference pixels (the canvas scale is 1 here).
  static Vector2 At(Vector2 canvasPos) { return canvasPos + Vector2(960, 540); }

  // Leaves stepping to the caller, so several fingers can change within one frame.
  void Touch(int finger, TouchPhase phase, Vector2 canvasPos) { input.InjectTouch(finger, phase, At(canvasPos)); }
  // Runs two frames, one with the key down and one with it up, so the same key can be pressed
  // again straight away.
  void Key(KeyCode k) {
    input.InjectKey(k, true);
    Step();
    input.InjectKey(k, false);
    Step();
  }
  GameObject* Selected() { return EventSystem::current().currentSelectedGameObject(); }

  UiSystem& ui;
  InputSystem& input;
  RectTransform* canvasRect;
  Canvas* canvas;
};

}  // namespace wb::ui::test
