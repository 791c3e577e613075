#pragma once
// The tutorial's state machine: each lesson is a text step (lines in the
// dialogue box) and an action step that waits for the player to do what was
// taught: turn, zoom, shoot the target, burst three balloons; then the maids
// and the princess (or the king) are shown, the tutorial is recorded as done
// and Level_1 starts through the load screen. Counters count frames. While it
// lives, the bow and the camera obey its permission flags (the tutorial link).
#include <string>
#include <vector>

#include "common/ArcheryLinks.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reportable.h"
#include "platform/audio/AudioClip.h"
#include "tutorial/TextoToTranslate.h"

namespace wb {

class AudioSource;
class SistemaDialogo;
class MiniGameManager;
class ShootArrow;
class CameraController;

enum class tutorialStates {
  TEXTOMOVER = 0,
  MOVER = 1,
  TEXTODISPARO = 2,
  INVOCAR = 3,
  TEXTOGLOBO = 4,
  GLOBOS = 5,
  TEXTOZOOM = 6,
  EVENTOZOOM = 7,
  DONCELLATEXTO = 8,
  PRINCESATEXTO = 9,
};
const char* TutorialStateName(tutorialStates s);

class TutorialStates : public Component, public Reportable {
 public:
  static Ref<TutorialStates> instance;

  textoToTranslate mover, disparo, zoom, globos, doncella, princesa;
  bool moverPasado = false, disparoPasado = false, zoomPasado = false;
  bool globosPasado = false, doncellaPasado = false, princesaPasado = false;

  Ref<SistemaDialogo> dialogo;  // the box in `window` (switched off until it opens)
  Ref<GameObject> player;  // the rig with the bow and the camera
  float shootTime = 200;   // frames of movement input that end MOVER
  Ref<GameObject> target, shootButton, zoomButton, moveObject, star, starsHolder, maids;
  Ref<GameObject> fakeContinue, buttonToContinue, crosshair, bow, princess;
  Ref<GameObject> hitMarker;  // flashes round the crosshair on a hit; may be unset
  Ref<GameObject> shootArrows, zoomArrows;
  Ref<GameObject> ammunition, ammunitionPosition, recharging, globosSummon, window;
  AudioClipPtr finalSound;
  Ref<AudioSource> source;
  // Where the view turns for the princess lesson (the princess in sight).
  Quaternion princessView = Quat::Euler(Vector3(-6, -187, 0));

  tutorialStates states = tutorialStates::TEXTOMOVER;
  tutorialStates next = tutorialStates::TEXTOMOVER;
  Quaternion InitRotation{1, 0, 0, 0};
  int ballonsAmount = 0;
  bool haveText = true;  // the state NextState enters has lines: open the window
  float s = 0, t = 0, l = 0, z = 0;
  // canMove, canshoot, canzoom and hasZoomed, read by the bow and the camera.
  TutorialLink link;

  void NextState();
  // The target or a balloon was struck: the hit marker flashes.
  void HitFlash();
  void PassTexts(const textoToTranslate& record);
  void MoveDetector();
  void MoveEvent();
  void InitRot();
  void ApplyZoom();
  void NextLevel();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void FillReport(Json& report) const override;

 private:
  void FlagsOff();
  bool LastLine() const;  // the dialogue holds fewer than 2 lines
  std::size_t Lines() const;
  bool Moved() const;
  void Show(const Ref<GameObject>& go, bool on);
  void QueueOnce(const textoToTranslate& record, bool& passed);
  void TextoMover();
  void Mover();
  void TextoZoom();
  void EventoZoom();
  void TextoDisparo();
  void Invocar();
  void TextoGlobo();
  void Globos();
  void DoncellaTexto();
  void PrincesaTexto();

  SistemaDialogo* Dialogue() const;
  MiniGameManager* Game() const;
  bool princesaOnce_ = true;
  int passedStates_ = 0;  // states ended so far, for the run report
  bool nextLevelOnce_ = true;
  Ref<ShootArrow> bow_;
  Ref<CameraController> camera_;
};

}  // namespace wb
