/*
 * Turns object names into points in reference pixels and plays press and release pairs through the
 * input system, stepping the engine one frame after each half. Click and Tap give up before
 * injecting anything when the centre cannot be found or no UI graphic lies under it. Reading text
 * or focus back steps no frames.
 */
#include "platform/ui/UiTestDriver.h"

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace wb::ui {

GameObject* UiTestDriver::Find(std::string_view name) const { return GameObject::Find(name); }

bool UiTestDriver::CentreOf(std::string_view name, Vector2& out) {
  GameObject* go = Find(name);
  auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  if (!rt) return false;
  UiSystem& ui = UiSystem::Get();
  ui.LayoutNow();  // the test may have changed the UI since the frame began
  out = ui.WindowToReference(rt->windowRect().center());
  return true;
}

bool UiTestDriver::Click(std::string_view name) {
  Vector2 p;
  // The raycast only asks whether some graphic is there, not whose it is: if another control
  // covers the named one, the press goes to the cover and the result is still true.
  if (!CentreOf(name, p) || !UiSystem::Get().Raycast(p)) return false;
  InputSystem& in = InputSystem::Get();
  in.InjectMouseButton(0, true, p);
  // One frame sees the button held and the next sees it released.
  engine_.StepFrames(1);
  in.InjectMouseButton(0, false, p);
  engine_.StepFrames(1);
  return true;
}

bool UiTestDriver::Tap(std::string_view name, int fingerId) {
  Vector2 p;
  if (!CentreOf(name, p) || !UiSystem::Get().Raycast(p)) return false;
  InputSystem& in = InputSystem::Get();
  in.InjectTouch(fingerId, TouchPhase::Began, p);
  engine_.StepFrames(1);
  in.InjectTouch(fingerId, TouchPhase::Ended, p);
  engine_.StepFrames(1);
  return true;
}

void UiTestDriver::PressKey(KeyCode key) {
  InputSystem& in = InputSystem::Get();
  in.InjectKey(key, true);
  engine_.StepFrames(1);
  in.InjectKey(key, false);
  engine_.StepFrames(1);
}

std::string UiTestDriver::TextOf(std::string_view name) const {
  GameObject* go = Find(name);
  Text* t = go ? go->GetComponentInChildren<Text>() : nullptr;
  return t ? t->text : std::string();
}

std::string UiTestDriver::Focused() const {
  GameObject* go = EventSystem::current().currentSelectedGameObject();
  return go ? go->name() : std::string();
}

}  // namespace wb::ui
