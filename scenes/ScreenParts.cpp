/*
 * Assembles interface objects from small steps: a local Place makes the positioned rectangle,
 * MakeText and MakeImage put a graphic on it, and MakeButton joins an image face with a text label
 * as its child. MakeFocusButton then adds what a controller needs to that button. Translate,
 * DarkEdge and FocusTints work on pieces already built, while Link and Column set the explicit
 * navigation between them. The objects belong to the hierarchy under the parent given, and the
 * returned pointers are only for further setup.
 */
#include "scenes/ScreenParts.h"

#include <tuple>

#include "menus/GamePad_SelectedButton.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Shadow.h"
#include "menus/DisclaimerTranslat.h"

namespace wb::screen {

ui::RectTransform* MakeCanvas(const std::string& name, int sortOrder) {
  ui::RectTransform* root = ui::RectTransform::Create(name);
  root->gameObject()->AddComponent<ui::Canvas>()->sortOrder = sortOrder;
  return root;
}

namespace {
// Sets no anchors or pivot; a caller that wants other ones changes them on the returned object, as
// the position then counts from the new anchor.
ui::RectTransform* Place(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}
}  // namespace

ui::Text* MakeText(Transform* parent, const std::string& name, const std::string& text, Vector2 pos, Vector2 size,
                   int fontSize, ui::TextAnchor alignment) {
  auto* t = Place(parent, name, pos, size)->gameObject()->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = alignment;
  // Texts let the pointer through, so a press on a button's label lands on the face behind it.
  t->raycastTarget = false;
  return t;
}

ui::Image* MakeImage(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, Color color) {
  auto* img = Place(parent, name, pos, size)->gameObject()->AddComponent<ui::Image>();
  img->color = color;
  return img;
}

// The face is the object that carries the Button, and the label is its child of the same size.
// Translate and MakeFocusButton find the label by searching the children, so it must stay below
// the button.
ui::Button* MakeButton(Transform* parent, const std::string& name, const std::string& label, Vector2 pos,
                       Vector2 size, std::function<void()> onClick) {
  ui::Image* face = MakeImage(parent, name, pos, size, {0.85f, 0.72f, 0.45f, 1});
  auto* button = face->gameObject()->AddComponent<ui::Button>();
  button->onClick.AddListener(std::move(onClick));
  ui::Text* text = MakeText(face->transform(), "Label", label, {0, 0}, size, 36);
  text->color = {0.15f, 0.1f, 0.05f, 1};
  return button;
}

// The button must already have a text below it. Both languages are stored on the component; the
// visible text is not changed here.
void Translate(ui::Button* button, const LanguageTable& table, std::string_view english) {
  auto* t = button->gameObject()->AddComponent<DisclaimerTranslat>();
  t->text = button->GetComponentInChildren<ui::Text>(true);
  std::tie(t->english, t->spanish) = table.Find(english);
}

void DarkEdge(ui::Text* text) {
  auto* edge = text->gameObject()->AddComponent<ui::Shadow>();
  edge->effectColor = {0.05f, 0.05f, 0.08f, 0.85f};
  // Negative y is down, so the edge falls to the lower right.
  edge->effectDistance = {2.5f, -2.5f};
}

void Translate(ui::Text* text, const LanguageTable& table, std::string_view english) {
  auto* t = text->gameObject()->AddComponent<DisclaimerTranslat>();
  t->text = text;
  std::tie(t->english, t->spanish) = table.Find(english);
}

// The selected tint is full white and the resting one 0.78, which makes the focused button the
// brightest. A button without an Image gets the tints alone.
void FocusTints(ui::Button& b) {
  if (auto* face = b.GetComponent<ui::Image>()) face->color = {1, 0.87f, 0.55f, 1};
  b.colors.normalColor = {0.78f, 0.78f, 0.78f, 1};
  b.colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
  b.colors.selectedColor = {1, 1, 1, 1};
  b.colors.pressedColor = {0.65f, 0.65f, 0.65f, 1};
}

ui::Button* MakeFocusButton(Transform* parent, const std::string& name, const std::string& label, Vector2 pos,
                            Vector2 size, std::function<void()> onClick) {
  ui::Button* b = MakeButton(parent, name, label, pos, size, std::move(onClick));
  b->GetComponentInChildren<ui::Text>(true)->fontStyle = ui::FontStyle::Bold;
  FocusTints(*b);
  b->gameObject()->AddComponent<GamePad_SelectedButton>()->pulse.percent = 8;
  return b;
}

// With either end null nothing changes, so an optional button can be passed unchecked. Explicit
// mode is set on both ends, so a direction nobody links leads nowhere; a later call for the same
// direction replaces the earlier neighbour.
void Link(ui::Selectable* a, ui::MoveDirection dir, ui::Selectable* b) {
  if (!a || !b) return;
  a->navigation.mode = ui::NavigationMode::Explicit;
  b->navigation.mode = ui::NavigationMode::Explicit;
  switch (dir) {
    case ui::MoveDirection::Right: a->navigation.selectOnRight = b, b->navigation.selectOnLeft = a; break;
    case ui::MoveDirection::Left: a->navigation.selectOnLeft = b, b->navigation.selectOnRight = a; break;
    case ui::MoveDirection::Down: a->navigation.selectOnDown = b, b->navigation.selectOnUp = a; break;
    case ui::MoveDirection::Up: a->navigation.selectOnUp = b, b->navigation.selectOnDown = a; break;
  }
}

void Column(const std::vector<ui::Button*>& column) {
  // Done for the whole list first because a column of one button gets no Link, and would otherwise
  // keep its former navigation mode. Entries must not be null here, although Link itself would
  // accept that.
  for (ui::Button* b : column) b->navigation.mode = ui::NavigationMode::Explicit;
  // Writing i + 1 < size() keeps an empty list out of the loop, where size() - 1 would wrap round.
  // The first button's up and the last one's down are left as they were.
  for (std::size_t i = 0; i + 1 < column.size(); ++i) Link(column[i], ui::MoveDirection::Down, column[i + 1]);
}

ui::Image* MakeOverlay(Transform* parent, const std::string& name, Color color) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
  rt->Stretch();
  auto* img = rt->gameObject()->AddComponent<ui::Image>();
  img->color = color;
  img->raycastTarget = false;
  return img;
}

}  // namespace wb::screen
