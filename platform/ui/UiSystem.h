#pragma once
// The UI toolkit's engine system. Each frame, at its start: makes sure input
// is latched, lays every active canvas out for the current screen size,
// runs pointers and focus (EventSystem) and state tints. For the renderer it
// lays out again and builds the draw list (BuildDrawList). Headless runs lay
// out for 1920 x 1080 unless told another size, so tests can click controls.
#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiMeshBuilder.h"
#include "platform/ui/UiOverlaySource.h"

namespace wb::ui {

class Canvas;
class Font;
class Graphic;
class Selectable;

class UiSystem : public EngineSystem, public UiOverlaySource {
 public:
  UiSystem();
  ~UiSystem() override;
  // The engine's UI system, added (after the input system) on first use.
  static UiSystem& Get();
  static UiSystem* Find();  // null when none was added

  void BeginFrame() override;
  void OnSceneChanged() override;
  const UiDrawList& BuildDrawList(int width, int height) override;

  // Window size the UI lays out for (the renderer's last, or set here).
  void SetScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // The device's own edges (window pixels), kept clear by the canvases that ask for it.
  void SetSafeArea(const EdgeInsets& insets) { safeArea_ = insets; }
  const EdgeInsets& safeArea() const { return safeArea_; }
  // Lays every canvas out now (after building UI in a test, before reading rects).
  void LayoutNow();

  // Topmost raycast-target graphic's object under a point in reference pixels.
  GameObject* Raycast(Vector2 referencePoint) const;
  Vector2 ReferenceToWindow(Vector2 p) const;
  Vector2 WindowToReference(Vector2 p) const;

  EventSystem& eventSystem() { return events_; }
  Font& font();
  const std::vector<Selectable*>& selectables() const { return selectables_; }

  // Bookkeeping from the components themselves.
  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(Selectable* s);
  void Unregister(Selectable* s);
  void MarkFading(Graphic* g);

 private:
  struct Node {
    RectTransform* rect;
    Graphic* graphic;
    float alpha;
    bool blocksRaycasts;
    int clip;  // index into clips_, -1 none
  };
  struct Frame {
    Vector2 windowMin, unitScale, size;
    float alpha;
    bool blocks, interactable;
    int clip;
  };
  void LayoutAll();
  void LayoutChildren(Transform* t, RectTransform* owner, const Frame& frame);
  void LayoutNode(GameObject* go, RectTransform* rt, const Frame& parent);
  static void ApplyGroup(const RectTransform* rt, Frame& frame);
  void UpdateFades(float dt);

  int width_ = 1920, height_ = 1080;
  EdgeInsets safeArea_;
  int frame_ = 0;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> sorted_;
  std::vector<Selectable*> selectables_;
  std::vector<Ref<Graphic>> fading_;
  std::vector<Node> nodes_;
  std::vector<UiRect> clips_;
  EventSystem events_;
  std::unique_ptr<Font> font_;
  UiDrawList list_;
  UiMeshBuilder mesh_;
};

}  // namespace wb::ui
