/*
 * Runs the tutorial as a state machine. Each frame Update calls the handler of the current state,
 * which shows its objects, sets what the player may do in `link`, and leaves `next` and `haveText`
 * for NextState to use. Text lessons queue their lines once and move on when the dialogue box
 * reports an empty queue; most play lessons count frames or balloons and call NextState
 * themselves. Zooming is taught before shooting, and the princess lesson ends the tutorial through
 * NextLevel.
 */
#include "tutorial/TutorialStates.h"

#include "fx/DisableOnTime.h"
#include "minigames/MiniGameManager.h"
#include "menus/PingPongScale.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "player/CameraController.h"
#include "player/ShootArrow.h"
#include "profile/Game_Manager.h"
#include "tutorial/PrincessTutorial.h"
#include "tutorial/SistemaDialogo.h"

namespace wb {

Ref<TutorialStates> TutorialStates::instance;

const char* TutorialStateName(tutorialStates s) {
  switch (s) {
    case tutorialStates::TEXTOMOVER: return "TEXTOMOVER";
    case tutorialStates::MOVER: return "MOVER";
    case tutorialStates::TEXTODISPARO: return "TEXTODISPARO";
    case tutorialStates::INVOCAR: return "INVOCAR";
    case tutorialStates::TEXTOGLOBO: return "TEXTOGLOBO";
    case tutorialStates::GLOBOS: return "GLOBOS";
    case tutorialStates::TEXTOZOOM: return "TEXTOZOOM";
    case tutorialStates::EVENTOZOOM: return "EVENTOZOOM";
    case tutorialStates::DONCELLATEXTO: return "DONCELLATEXTO";
    case tutorialStates::PRINCESATEXTO: return "PRINCESATEXTO";
  }
  return "?";
}

namespace {
bool SoundOn() { return ArcheryLinks::sound(); }
}  // namespace

void TutorialStates::Awake() {
  instance = this;
  // Nothing is allowed until a lesson grants it.
  link.canMove = link.canshoot = link.canzoom = false;
  // The bow and the camera step the dialogue when the player does what its
  // last line asks.
  link.onAiming = [this] {
    // Only the last line reacts to aiming. NextText completes a line still being typed and passes
    // one that is whole.
    if (states == tutorialStates::TEXTODISPARO && Lines() <= 1)
      if (SistemaDialogo* d = Dialogue()) d->NextText();
  };
  link.onZooming = [this] {
    if (states == tutorialStates::TEXTOZOOM && Lines() <= 1)
      if (SistemaDialogo* d = Dialogue()) d->NextText();
  };
  ArcheryLinks::Get().tutorial = &link;
}

void TutorialStates::OnDestroy() {
  // The registered pointer leads to a member of this object, so it must not outlive it; the check
  // spares a link that another instance has registered since.
  if (ArcheryLinks::Get().tutorial == &link) ArcheryLinks::Get().tutorial = nullptr;
  if (instance.get() == this) instance = nullptr;
}

void TutorialStates::Start() {
  if (MiniGameManager* game = Game()) game->canStart = true;
  if (player) {
    InitRotation = player->transform()->rotation();
    bow_ = player->GetComponentInChildren<ShootArrow>(true);
    camera_ = player->GetComponentInChildren<CameraController>(true);
  }
  if (!source) source = GetComponent<AudioSource>();
  // This callback is what carries a text lesson forward: passing its last line empties the queue
  // and leads to NextState.
  if (SistemaDialogo* d = Dialogue()) d->onQueueEmpty = [this] { NextState(); };
  for (const Ref<GameObject>* go : {&target, &zoomButton, &shootButton, &moveObject, &star, &starsHolder, &globosSummon,
                                    &ammunition, &recharging})
    Show(*go, false);
}

SistemaDialogo* TutorialStates::Dialogue() const {
  SistemaDialogo* d = dialogo ? dialogo.get() : SistemaDialogo::instance.get();
  if (!d) Log::Once("TutorialStates.dialogue", "tutorial without a dialogue box: no lesson can be read");
  return d;
}

void TutorialStates::FillReport(Json& report) const {
  report["tutorialState"] = TutorialStateName(states);
  report["tutorialStatesPassed"] = passedStates_;
}

MiniGameManager* TutorialStates::Game() const {
  if (!MiniGameManager::instance) Log::Once("TutorialStates.game", "tutorial without a minigame controller: its window stays shut");
  return MiniGameManager::instance.get();
}

// Repeats the lookup of Dialogue without its log line. No dialogue box counts as no lines, which
// LastLine takes for the last line.
std::size_t TutorialStates::Lines() const {
  SistemaDialogo* d = dialogo ? dialogo.get() : SistemaDialogo::instance.get();
  return d ? d->textQueue.size() : 0;
}

bool TutorialStates::LastLine() const { return Lines() < 2; }

void TutorialStates::Show(const Ref<GameObject>& go, bool on) {
  // Only a real change reaches SetActive, so handlers can ask for the same state every frame.
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void TutorialStates::FlagsOff() { link.canMove = link.canshoot = link.canzoom = false; }

void TutorialStates::HitFlash() { DisableOnTime::Flash(hitMarker.get()); }

void TutorialStates::PassTexts(const textoToTranslate& record) {
  SistemaDialogo* d = Dialogue();
  if (!d) return;
  d->sprites.clear();
  const bool en = !Game_Manager::instance || Game_Manager::instance->EN;
  for (const std::string& line : en ? record.en : record.es) d->textQueue.push_back(line);
  // Portraits pair with lines by position: the box drops the front entry of both lists when a line
  // is passed.
  for (const Ref<GameObject>& b : record.bardo) d->sprites.push_back(b);
  Show(buttonToContinue, true);
}

void TutorialStates::QueueOnce(const textoToTranslate& record, bool& passed) {
  if (passed) return;
  // Handlers run every frame, so each lesson keeps its own flag. It is set even when PassTexts
  // finds no dialogue box, so the lines are not tried again later.
  passed = true;
  PassTexts(record);
}

void TutorialStates::NextState() {
  // Only the princess lesson keeps `next` on itself: its last line ends the tutorial.
  if (states == next && Lines() <= 1) {
    NextLevel();
    return;
  }
  if (MiniGameManager* game = Game()) {
    // Drops entries that no longer hold an object, so that an empty list really means no open
    // window.
    std::erase_if(game->windows, [](const Ref<GameObject>& w) { return !w; });
    // haveText was set by the lesson being left: true after a play lesson, when a text follows and
    // needs the window, false after a text lesson, when the window has to go.
    if (haveText) {
      if (game->windows.empty() && window) game->OpenWindow(window.get());
    } else if (!game->windows.empty() && window) {
      game->CloseWindow(window.get());
    }
  }
  // A call during the princess lesson with more than one line left changes nothing here, so it is
  // not counted as a passed state.
  if (states != next) passedStates_ += 1;
  states = next;
  Show(fakeContinue, true);
}

void TutorialStates::NextLevel() {
  if (!nextLevelOnce_) return;
  // Cleared before anything else, so later calls do nothing, even if this one stops for want of a
  // profile.
  nextLevelOnce_ = false;
  if (MiniGameManager* game = Game(); game && window && !game->windows.empty()) game->CloseWindow(window.get());
  Game_Manager* profile = Game_Manager::instance;
  if (!profile) {
    Log::Once("TutorialStates.profile", "tutorial without a profile: it cannot be recorded as done");
    return;
  }
  // Counts the last lesson, because NextState returns before its own count when it ends the
  // tutorial.
  passedStates_ += 1;
  profile->tutorialDone = true;
  profile->Save();
  profile->LoadScene("Level_1");
}

void TutorialStates::InitRot() {
  if (!player) return;
  Transform* p = player->transform();
  // Turns by a share of the angle left: with a frame of 0.02 s that is 4 percent, so the view
  // eases back to its starting rotation.
  p->SetRotation(Quat::Slerp(p->rotation(), InitRotation, 2 * Time::deltaTime()));
}

bool TutorialStates::Moved() const {
  Vector2 moved{0, 0};
  const auto& touches = Input::touches();
  if (!touches.empty()) {
    for (const Touch& touch : touches) {
      // Fingers on the interface do not count. The first other finger decides alone, even if it is
      // still, and while any touch exists the axes and the mouse are not read.
      if (ui::EventSystem::current().IsPointerOverGameObject(touch.fingerId)) continue;
      moved = touch.deltaPosition;
      break;
    }
  } else {
    moved = {Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
    // A captured mouse turns the view on a desktop: it counts as turning too.
    if (moved == Vector2(0, 0) && Input::cursorLocked()) moved = Input::mouseDelta();
  }
  return moved.x != 0 || moved.y != 0;
}

void TutorialStates::MoveDetector() {
  if (Moved()) l += 1;
  // The sixth frame with movement triggers this; the frames need not be consecutive. If the line
  // is still being typed, that only completes it, and six more are needed to pass it.
  if (l > 5) {
    l = 0;
    if (SistemaDialogo* d = Dialogue()) d->NextText();
  }
}

void TutorialStates::MoveEvent() {
  if (Moved()) t += 1;
  // Counts frames with movement, not seconds, so shootTime is a number of frames.
  if (t > shootTime) {
    t = 0;
    NextState();
  }
}

void TutorialStates::ApplyZoom() {
  link.canzoom = true;
  if (camera_) camera_->zoomInput = true;
  if (princess)
    if (auto* p = princess->GetComponentInChildren<PrincessTutorial>(true)) p->KissStar();
}

void TutorialStates::Update() {
  switch (states) {
    case tutorialStates::TEXTOMOVER: TextoMover(); break;
    case tutorialStates::MOVER: Mover(); break;
    case tutorialStates::TEXTOZOOM: TextoZoom(); break;
    case tutorialStates::EVENTOZOOM: EventoZoom(); break;
    case tutorialStates::TEXTODISPARO: TextoDisparo(); break;
    case tutorialStates::INVOCAR: Invocar(); break;
    case tutorialStates::TEXTOGLOBO: TextoGlobo(); break;
    case tutorialStates::GLOBOS: Globos(); break;
    case tutorialStates::DONCELLATEXTO: DoncellaTexto(); break;
    case tutorialStates::PRINCESATEXTO: PrincesaTexto(); break;
  }
}

void TutorialStates::TextoMover() {
  s += 1;
  // NextState opens the window only after a play lesson, so this first lesson opens it itself,
  // from its eleventh frame on.
  if (MiniGameManager* game = Game(); game && s > 10 && game->windows.empty() && window) game->OpenWindow(window.get());
  QueueOnce(mover, moverPasado);
  if (LastLine()) {
    Show(moveObject, true);
    Show(fakeContinue, false);
    // The continue button goes away because the last line is passed by moving, not by a press.
    Show(buttonToContinue, false);
    // This can reach NextState through the dialogue box before the lines below run; it then uses
    // the `next` and `haveText` left by the previous frame.
    MoveDetector();
  } else {
    FlagsOff();
  }
  haveText = false;
  next = tutorialStates::MOVER;
}

void TutorialStates::Mover() {
  Show(moveObject, false);
  haveText = true;
  link.canMove = true;
  next = tutorialStates::TEXTOZOOM;
  // Comes last because it may call NextState, which needs the `next` and `haveText` set above.
  MoveEvent();
}

void TutorialStates::TextoZoom() {
  QueueOnce(zoom, zoomPasado);
  if (LastLine()) {
    Show(zoomButton, true);
    Show(fakeContinue, false);
    Show(buttonToContinue, false);
    link.canzoom = true;
  } else {
    FlagsOff();
  }
  haveText = false;
  InitRot();
  next = tutorialStates::EVENTOZOOM;
}

void TutorialStates::EventoZoom() {
  Show(zoomArrows, false);
  link.canzoom = link.canMove = true;
  haveText = true;
  next = tutorialStates::TEXTODISPARO;
  if (link.hasZoomed) {
    // Counts frames once the player has zoomed; the 101st moves on, which leaves time to try the
    // view.
    z += 1;
    if (z > 100) NextState();
  }
}

void TutorialStates::TextoDisparo() {
  QueueOnce(disparo, disparoPasado);
  if (LastLine()) {
    Show(shootButton, true);
    SistemaDialogo* d = Dialogue();
    // Shooting opens only when the line is fully typed; until then the continue button stays so
    // that a press can complete it.
    const bool typed = d && d->textEnd;
    link.canshoot = typed;
    Show(buttonToContinue, !typed);
    Show(fakeContinue, !typed);
  } else {
    FlagsOff();
  }
  if (Lines() <= 2) Show(target, true);
  haveText = false;
  InitRot();
  next = tutorialStates::INVOCAR;
}

// Sets up free practice and does not move on by itself: the lesson lasts until NextState is called
// from elsewhere.
void TutorialStates::Invocar() {
  Show(shootArrows, false);
  haveText = true;
  link.canzoom = link.canMove = link.canshoot = true;
  if (bow_) bow_->arrows = 25;  // every frame: the quiver never runs dry here
  next = tutorialStates::TEXTOGLOBO;
}

void TutorialStates::TextoGlobo() {
  QueueOnce(globos, globosPasado);
  haveText = false;
  // Lines counts what is left, the current line included: with six lines queued, the ammunition
  // appears at the second and the recharging hint at the fourth.
  if (Lines() <= 5) Show(ammunition, true);
  if (Lines() <= 3) Show(recharging, true);
  InitRot();
  FlagsOff();
  next = tutorialStates::GLOBOS;
}

void TutorialStates::Globos() {
  Show(globosSummon, true);
  Show(target, false);
  link.canMove = link.canshoot = link.canzoom = true;
  haveText = true;
  next = tutorialStates::DONCELLATEXTO;
  if (ammunition && ammunitionPosition) {
    Transform* a = ammunition->transform();
    // Slides the counter towards its place by a share of the distance left, 10 percent in a frame
    // of 0.02 s.
    a->SetPosition(Vec3::Lerp(a->position(), ammunitionPosition->transform()->position(), Time::deltaTime() * 5));
    if (auto* pulse = ammunition->GetComponent<PingPongScale>(); pulse && pulse->enabled()) pulse->SetEnabled(false);
  }
  // Only balloons burst by a hit raise this count. Leaving the state also makes the balloons still
  // in the air remove themselves in their own Update.
  if (ballonsAmount >= 3) NextState();
}

void TutorialStates::DoncellaTexto() {
  QueueOnce(doncella, doncellaPasado);
  Show(globosSummon, false);
  Show(recharging, false);  // the balloon lesson's hint goes with it
  if (Lines() <= 3) {
    Show(star, true);
    Show(starsHolder, true);
  }
  if (Lines() <= 2) {
    Show(maids, true);
    // With two lines left both blocks run, so this must come after the one above, which shows the
    // star.
    Show(star, false);
  }
  FlagsOff();
  InitRot();
  next = tutorialStates::PRINCESATEXTO;
}

// Leaves `next` alone: DoncellaTexto already set it to this state, and that equality is how
// NextState knows the tutorial is over.
void TutorialStates::PrincesaTexto() {
  if (princesaOnce_) {
    princesaOnce_ = false;
    QueueOnce(princesa, princesaPasado);
    if (source && finalSound && SoundOn()) source->PlayOneShot(finalSound);
    ApplyZoom();
  }
  if (player) {
    Transform* p = player->transform();
    p->SetRotation(Quat::Slerp(p->rotation(), princessView, Time::deltaTime() * 8));
  }
  // canzoom is left out on purpose of the list, since ApplyZoom has just turned it on for this
  // lesson.
  link.canMove = link.canshoot = false;
  for (const Ref<GameObject>* go : {&maids, &star, &shootButton, &zoomButton, &bow, &crosshair}) Show(*go, false);
}

}  // namespace wb
