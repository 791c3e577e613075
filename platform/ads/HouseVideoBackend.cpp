/*
 * Plays the house video as a UI card built in code. Show starts the base class's showing, builds
 * the card and sets the countdown; Tick runs it down, guards the focus, and at zero posts the
 * reward and reveals the close button, whose click runs Close. The base class's showing_ and this
 * class's rewarded_ together give the phase: counting, paid and waiting for the close, or over.
 * Reports go out through showPost_, which the base Show stores.
 */
#include "platform/ads/HouseVideoBackend.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace wb {

namespace {

ui::RectTransform* Box(Transform* parent, const char* name, Vector2 pos, Vector2 size) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return rt;
}

ui::Text* Label(Transform* parent, const char* name, const std::string& s, Vector2 pos, Vector2 size, int fontSize,
                Color color) {
  auto* t = Box(parent, name, pos, size)->gameObject()->AddComponent<ui::Text>();
  t->text = s;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = ui::TextAnchor::MiddleCenter;
  // Text is no pointer target, so a press on the close button's label is left to the button's
  // face.
  t->raycastTarget = false;
  return t;
}

// Replaces only the first "{}": "Reward in {}" with 5 gives "Reward in 5". A pattern without it is
// returned unchanged.
std::string Format(const std::string& pattern, int seconds) {
  std::string out = pattern;
  if (auto at = out.find("{}"); at != std::string::npos) out.replace(at, 2, std::to_string(seconds));
  return out;
}

}  // namespace

HouseVideoBackend::HouseVideoBackend(AdsOptions options) : HeadlessVideoBackend(options) {}

HouseVideoBackend::~HouseVideoBackend() {
  // The card is destroyed only while an engine is current, since the backend may be torn down when
  // there is none.
  if (card_ && Engine::HasCurrent()) Destroy(card_.get());
}

GameObject* HouseVideoBackend::cardObject() const { return card_.get(); }

void HouseVideoBackend::Show(const Post& post) {
  // Has to run first: it stores showPost_ and sets showing_, which Tick and Close depend on.
  HeadlessVideoBackend::Show(post);
  left_ = options.watch;
  rewarded_ = false;
  // No countdown second is -1, so the first ShowCountdown after this always writes its text.
  shownSecond_ = -1;
  Build(card ? card() : HouseCard{});
  ShowCountdown();
}

void HouseVideoBackend::Build(const HouseCard& c) {
  // A card left from an earlier showing goes first, so that card_ refers to the only one.
  if (card_) Destroy(card_.get());
  Engine& engine = Engine::Current();
  engine.BeginBuild();
  ui::RectTransform* root = ui::RectTransform::Create(kCardName);
  root->gameObject()->AddComponent<ui::Canvas>()->sortOrder = kSortOrder;
  DontDestroyOnLoad(root->gameObject());
  // The backdrop takes every pointer: nothing under the video can be pressed.
  ui::RectTransform* back = ui::RectTransform::Create("Backdrop", root->transform());
  back->Stretch();
  back->gameObject()->AddComponent<ui::Image>()->color = {0.05f, 0.06f, 0.12f, 1};
  // Holds the focus while the video plays: a control that goes nowhere and
  // does nothing, so no one restores the focus to a control under the card.
  auto* hold = back->gameObject()->AddComponent<ui::Selectable>();
  hold->navigation.mode = ui::NavigationMode::None;
  hold_ = hold;
  Transform* t = back->transform();
  auto* panel = Box(t, "Card", {0, 0}, {1500, 620})->gameObject()->AddComponent<ui::Image>();
  panel->color = {0.2f, 0.32f, 0.22f, 1};
  panel->raycastTarget = false;
  Label(panel->transform(), "Title", c.title, {0, 170}, {1400, 150}, 110, {0.97f, 0.86f, 0.5f, 1})->fontStyle =
      ui::FontStyle::Bold;
  Label(panel->transform(), "Line", c.line, {0, -60}, {1360, 240}, 56, {0.95f, 0.95f, 0.9f, 1});
  countdownText_ = Label(t, "Countdown", "", {0, -400}, {1200, 90}, 56, {0.9f, 0.9f, 0.95f, 1});
  countdownFormat_ = c.countdown;
  auto* face = Box(t, kCloseName, {780, 465}, {300, 110})->gameObject()->AddComponent<ui::Image>();
  face->color = {0.95f, 0.82f, 0.5f, 1};
  auto* button = face->gameObject()->AddComponent<ui::Button>();
  Label(face->transform(), "Label", c.close, {0, 0}, {300, 110}, 44, {0.15f, 0.1f, 0.05f, 1})->fontStyle =
      ui::FontStyle::Bold;
  button->onClick.AddListener([this] { Close(); });
  button->navigation.mode = ui::NavigationMode::None;
  close_ = button;
  card_ = root->gameObject();
  engine.EndBuild();
  // Hidden until Tick has posted the reward; Close checks rewarded_ as well.
  face->gameObject()->SetActive(false);
  ui::EventSystem& events = ui::EventSystem::current();
  // Remembered before the focus moves to the backdrop, so that Close can give it back.
  focusBefore_ = events.currentSelectedGameObject();
  events.SetSelectedGameObject(back->gameObject());
}

void HouseVideoBackend::ShowCountdown() {
  if (!countdownText_) return;
  // Rounded up, so the text reaches 0 only when the time is over: 4.2 s left shows 5, and 4.0 s
  // shows 4. The text is rewritten only when this whole second changes.
  const int s = static_cast<int>(std::ceil(left_));
  if (s == shownSecond_) return;
  shownSecond_ = s;
  countdownText_->text = rewarded_ ? "" : Format(countdownFormat_, s);
}

void HouseVideoBackend::Tick(float dt) {
  // Runs even when no video is showing, because pending loads are answered there.
  HeadlessVideoBackend::Tick(dt);
  // Once rewarded, the focus is no longer pulled back to the backdrop, so the close button can
  // keep it.
  if (!showing_ || rewarded_) return;
  if (!card_) {  // the card went with its engine's objects: the video ends unpaid
    Abandon();
    return;
  }
  ui::EventSystem& events = ui::EventSystem::current();
  if (hold_ && events.currentSelectedGameObject() != hold_->gameObject()) events.SetSelectedGameObject(hold_->gameObject());
  left_ -= dt;
  if (left_ > 0) {
    ShowCountdown();
    return;
  }
  left_ = 0;
  // Set before ShowCountdown, which then blanks the text instead of writing a zero.
  rewarded_ = true;
  ShowCountdown();
  showPost_(AdReport::Make(AdReportKind::Rewarded));
  if (close_) {
    close_->gameObject()->SetActive(true);
    events.SetSelectedGameObject(close_->gameObject());
  }
}

void HouseVideoBackend::Close() {
  if (!showing_ || !rewarded_) return;
  // The showing is ended, the card removed and the focus restored before Closed is posted, so
  // whoever receives the report finds the video already gone.
  showing_ = false;
  if (card_) Destroy(card_.get());
  card_ = nullptr;
  ui::EventSystem::current().SetSelectedGameObject(focusBefore_.get());
  showPost_(AdReport::Make(AdReportKind::Closed));
}

}  // namespace wb
