/*
 * Lays out the canvases, feeds input to the controls and turns the visible graphics into one draw
 * list. BeginFrame latches input, lays out, processes events, then updates tints and fades;
 * BuildDrawList lays out again for the window being drawn. Each layout rebuilds nodes_, the
 * graphics in drawing order, and clips_, the mask rectangles they refer to by index. Drawing walks
 * nodes_ forwards and Raycast walks it backwards, so what is seen on top is hit first.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Shadow.h"

namespace wb::ui {

namespace {
UiRect Intersect(const UiRect& a, const UiRect& b) {
  Vector2 mn = glm::max(a.min, b.min);
  Vector2 mx = glm::max(mn, glm::min(a.max(), b.max()));
  return {mn, mx - mn};
}

// The search starts at the parent, so a canvas does not find itself. A nested canvas is reached
// through the outer one's tree; treating it as a root too would lay it out twice.
bool HasCanvasAbove(Canvas* c) {
  for (Transform* t = c->transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return true;
  return false;
}
}  // namespace

UiSystem::UiSystem() {
  nodes_.reserve(256);
  clips_.reserve(16);
  list_.vertices.reserve(4096);
  list_.indices.reserve(6144);
  list_.batches.reserve(64);
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() {
  Engine& engine = Engine::Current();
  if (auto* s = engine.GetSystem<UiSystem>()) return *s;
  InputSystem::Get();  // first, so input is latched before the UI reads it
  return *engine.AddSystem(std::make_unique<UiSystem>());
}

UiSystem* UiSystem::Find() { return Engine::HasCurrent() ? Engine::Current().GetSystem<UiSystem>() : nullptr; }

Font& UiSystem::font() {
  if (!font_) {
    font_ = std::make_unique<Font>();
    font_->LoadDefault();
  }
  return *font_;
}

// --- Registration -----------------------------------------------------------

void UiSystem::Register(Canvas* c) {
  // Registration order matters: canvases with equal sortOrder are drawn in this order.
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiSystem::Unregister(Canvas* c) { std::erase(canvases_, c); }
void UiSystem::Register(Selectable* s) {
  if (std::find(selectables_.begin(), selectables_.end(), s) == selectables_.end()) selectables_.push_back(s);
}
void UiSystem::Unregister(Selectable* s) { std::erase(selectables_, s); }
void UiSystem::MarkFading(Graphic* g) {
  // One entry per graphic, so a fade restarted midway does not advance twice in a frame.
  for (const auto& f : fading_)
    if (f.get() == g) return;
  fading_.emplace_back(g);
}

// --- Frame --------------------------------------------------------------------

void UiSystem::BeginFrame() {
  InputSystem::Get().Latch();
  // Must come before the events, so that they are tested against this frame's rectangles.
  LayoutAll();
  events_.Process(*this);
  // Copy-free walk: a state change never adds or removes selectables.
  for (Selectable* s : selectables_) s->RefreshState();
  UpdateFades(Engine::Current().unscaledDeltaTime());
}

void UiSystem::OnSceneChanged() {
  events_.Reset();
  std::erase_if(fading_, [](const Ref<Graphic>& g) { return !g; });
}

void UiSystem::UpdateFades(float dt) {
  for (auto& g : fading_)
    if (Graphic* graphic = g.get()) graphic->UpdateTint(dt);
  // Runs after the update, so a finished fade has had its last tint step before it leaves the
  // list.
  std::erase_if(fading_, [](const Ref<Graphic>& g) { return !g || !g->fading(); });
}

void UiSystem::SetScreenSize(int width, int height) {
  // An empty size is ignored and the previous one kept, since WindowToReference divides by it.
  if (width > 0 && height > 0) width_ = width, height_ = height;
}

void UiSystem::LayoutNow() { LayoutAll(); }

const UiDrawList& UiSystem::BuildDrawList(int width, int height) {
  SetScreenSize(width, height);
  LayoutAll();
  // Uses the stored size, not the arguments, so the mesh matches the layout even when the
  // arguments were rejected.
  mesh_.Begin(&list_, width_, height_, &font().atlas());
  for (const Node& n : nodes_) {
    mesh_.SetClip(n.clip >= 0 ? &clips_[n.clip] : nullptr);
    if (Shadow* s = n.rect->shadow(); s && s->isActiveAndEnabled()) {
      // The distance is in canvas units: (1, -1) at a scale of 2 moves the shadow 2 pixels right
      // and 2 down. The effect has to be switched off again before the graphic itself is drawn.
      mesh_.SetEffect(s->effectDistance * n.rect->unitScale(), &s->effectColor, s->useGraphicAlpha);
      n.graphic->Populate(mesh_, n.alpha);
      mesh_.SetEffect({0, 0}, nullptr, true);
    }
    n.graphic->Populate(mesh_, n.alpha);
  }
  mesh_.End();
  return list_;
}

// --- Layout -------------------------------------------------------------------

void UiSystem::LayoutAll() {
  // Layouts within one engine frame share its number; without an engine the count advances per
  // layout.
  frame_ = Engine::HasCurrent() ? Engine::Current().frameCount() : frame_ + 1;
  nodes_.clear();
  clips_.clear();
  sorted_.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && !HasCanvasAbove(c)) sorted_.push_back(c);
  // Insertion sort: stable, and unlike std::stable_sort it needs no scratch buffer.
  for (std::size_t i = 1; i < sorted_.size(); ++i)
    for (std::size_t j = i; j > 0 && sorted_[j]->sortOrder < sorted_[j - 1]->sortOrder; --j) std::swap(sorted_[j], sorted_[j - 1]);
  // Lower sortOrder goes first and so ends up underneath.
  for (Canvas* c : sorted_) {
    float sf = c->ComfortScaleFor(width_, height_, safeArea_);
    const EdgeInsets e = c->InsetsFor(width_, height_, safeArea_);
    c->scaleFactor_ = sf;
    c->inset_ = e;
    c->window_ = {static_cast<float>(width_), static_cast<float>(height_)};
    const Vector2 inner{width_ - e.left - e.right, height_ - e.top - e.bottom};
    // The root starts at the inset corner, in canvas units. A 1000 x 500 window with insets of 100
    // left and 50 bottom leaves 900 x 450 pixels; at a scale of 2 the children see 450 x 225.
    Frame root{{e.left, e.bottom}, {sf, sf}, inner / sf, 1, true, true, -1};
    // The canvas object's own rect is the whole screen.
    RectTransform* rt = c->GetComponent<RectTransform>();
    if (rt) {
      rt->size_ = root.size;
      // Covers the window less the insets, so anchors at the edges stay clear of them.
      rt->windowRect_ = {{e.left, e.bottom}, inner};
      rt->unitScale_ = root.unitScale;
      rt->laidOutAnchored_ = rt->anchoredPosition;
      rt->layoutFrame_ = frame_;
      ApplyGroup(rt, root);
      rt->interactableInLayout_ = root.interactable;
      if (Graphic* gr = rt->graphic_; gr && gr->isActiveAndEnabled()) nodes_.push_back({rt, gr, root.alpha, root.blocks, -1});
    }
    LayoutChildren(c->transform(), rt, root);
  }
}

void UiSystem::ApplyGroup(const RectTransform* rt, Frame& frame) {
  CanvasGroup* g = rt->group_;
  if (!g || !g->isActiveAndEnabled()) return;
  // Alphas multiply down the tree, 0.5 inside 0.5 giving 0.25, while a flag switched off above
  // cannot be switched on again below.
  frame.alpha *= g->alpha;
  frame.blocks = frame.blocks && g->blocksRaycasts;
  frame.interactable = frame.interactable && g->interactable;
}

// Children's RectTransforms are cached on their parent's and looked up again
// only when the children change: the walk does no component searches.
void UiSystem::LayoutChildren(Transform* t, RectTransform* owner, const Frame& frame) {
  const auto& children = t->children();
  if (!owner) {
    for (std::size_t i = 0; i < children.size(); ++i)
      LayoutNode(children[i]->gameObject(), children[i]->gameObject()->GetComponent<RectTransform>(), frame);
    return;
  }
  auto& links = owner->childLinks_;
  bool same = links.size() == children.size();
  // Compares by position as well as identity, so reordered siblings also rebuild the links.
  for (std::size_t i = 0; same && i < children.size(); ++i) same = links[i].transform == children[i];
  if (!same) {
    links.clear();
    for (Transform* c : children) links.push_back({c, c->gameObject()->GetComponent<RectTransform>()});
  }
  for (std::size_t i = 0; i < links.size(); ++i) {
    RectTransform::ChildLink& link = links[i];
    if (!link.rect) link.rect = link.transform->gameObject()->GetComponent<RectTransform>();  // added later, or plain
    LayoutNode(link.transform->gameObject(), link.rect.get(), frame);
    if (links.size() != children.size()) return;  // a callback changed the tree; next frame rebuilds
  }
}

void UiSystem::LayoutNode(GameObject* go, RectTransform* rt, const Frame& parent) {
  // The whole subtree is skipped, and its rects keep the values of their last layout.
  if (!go->activeInHierarchy()) return;
  if (!rt) {
    LayoutChildren(go->transform(), nullptr, parent);  // a plain object passes its parent's rect on
    return;
  }
  // Anchor box in the parent's units, then size and pivot (see RectTransform.h).
  Vector2 aMin = parent.size * rt->anchorMin;
  Vector2 aMax = parent.size * rt->anchorMax;
  // With anchors 0..1 in a 400 x 200 parent, a sizeDelta of (-20, -20) gives 380 x 180; with a
  // central pivot and no offset that is a margin of 10 on each side.
  Vector2 size = (aMax - aMin) + rt->sizeDelta;
  Vector2 pivot = aMin + (aMax - aMin) * rt->pivot + rt->anchoredPosition;
  Vector3 ls = go->transform()->localScale();
  Vector2 scale = parent.unitScale * Vector2(ls.x, ls.y);
  // Placed with the parent's scale, so the object's own localScale grows it around its pivot
  // without moving the pivot.
  Vector2 pivotWindow = parent.windowMin + pivot * parent.unitScale;
  Vector2 windowMin = pivotWindow - size * rt->pivot * scale;
  rt->size_ = size;
  rt->unitScale_ = scale;
  // A negative scale puts windowMin on the far side; the stored rect is normalized for hit tests,
  // while the frame below keeps the signed values so children are mirrored too.
  rt->windowRect_ = {glm::min(windowMin, windowMin + size * scale), glm::abs(size * scale)};
  rt->laidOutAnchored_ = rt->anchoredPosition;
  rt->layoutFrame_ = frame_;

  Frame frame{windowMin, scale, size, parent.alpha, parent.blocks, parent.interactable, parent.clip};
  ApplyGroup(rt, frame);
  rt->interactableInLayout_ = frame.interactable;
  // Added before the children, so they draw over it. It takes the parent's clip: a mask on this
  // object limits its children, not its own graphic.
  if (Graphic* gr = rt->graphic_; gr && gr->isActiveAndEnabled())
    nodes_.push_back({rt, gr, frame.alpha, frame.blocks, parent.clip});
  if (RectMask2D* mask = rt->mask_; mask && mask->isActiveAndEnabled()) {
    UiRect r = rt->windowRect_;
    // Intersecting with the outer clip lets one index stand for the whole chain of masks.
    if (parent.clip >= 0) r = Intersect(r, clips_[parent.clip]);
    clips_.push_back(r);
    frame.clip = static_cast<int>(clips_.size()) - 1;
  }
  LayoutChildren(go->transform(), rt, frame);
}

// --- Pointers -------------------------------------------------------------------

Vector2 UiSystem::ReferenceToWindow(Vector2 p) const {
  // Each axis scales on its own, so the middle of the reference screen maps to the middle of a
  // window of another shape.
  return {p.x / kReferenceScreen.x * width_, p.y / kReferenceScreen.y * height_};
}

Vector2 UiSystem::WindowToReference(Vector2 p) const {
  return {p.x / width_ * kReferenceScreen.x, p.y / height_ * kReferenceScreen.y};
}

GameObject* UiSystem::Raycast(Vector2 referencePoint) const {
  Vector2 p = ReferenceToWindow(referencePoint);
  for (std::size_t i = nodes_.size(); i-- > 0;) {
    const Node& n = nodes_[i];
    // Active state is checked again because a handler may have switched the graphic off since the
    // layout.
    if (!n.blocksRaycasts || !n.graphic->raycastTarget || !n.graphic->isActiveAndEnabled()) continue;
    if (!n.rect->windowRect().Contains(p)) continue;
    if (n.clip >= 0 && !clips_[n.clip].Contains(p)) continue;
    return n.graphic->gameObject();
  }
  return nullptr;
}

}  // namespace wb::ui
