/*
 * Keeps the player's profile in memory as plain fields and mirrors it to the settings store. Awake
 * claims the one live instance and loads the fields; other code then changes them freely, and
 * LateUpdate compares a flat snapshot of them with the last saved one and writes when they differ.
 * Update derives the unlocked levels, polls the hooks for remote values that may arrive late, and
 * offers the rating and update windows. A component that fails the claim stays inert, because its
 * frame and application callbacks test primary_ first. Scene changes pass through the load screen,
 * which receives the target name from a coroutine.
 */
#include "profile/Game_Manager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/Singleton.h"
#include "profile/LoadingAnimation.h"

namespace wb {

Ref<Game_Manager> Game_Manager::instance;

namespace {

std::string LevelKey(std::size_t i, const char* suffix) { return "Level_" + std::to_string(i) + suffix; }
std::string PowerKey(std::size_t i) { return "Power_" + std::to_string(i) + "_amount"; }
// Load and Save address a level's keys by position in this list (4 * i + 0 to 3), so the order
// must match the fields they read and write there.
constexpr const char* kLevelSuffixes[4] = {"_maxscore", "_stars", "_isunlock", "_isComplete"};

int StoredInt(std::string_view key, int lo, int hi) { return std::clamp(Prefs::GetInt(key), lo, hi); }

// A stored float in range, or `fallback` (written back when the key is absent).
float StoredFloat(std::string_view key, float lo, float hi, float fallback) {
  if (!Prefs::HasKey(key)) {
    Prefs::SetFloat(key, fallback);
    return fallback;
  }
  // The finite test must come first: clamp returns a NaN unchanged, since its comparisons are all
  // false. Infinity also gives the fallback, not the nearest end.
  float v = Prefs::GetFloat(key, fallback);
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

// The fallback serves an absent key alone; a stored number other than 1 reads as false, even where
// the fallback is true.
bool StoredFlag(std::string_view key, bool fallback) {
  if (!Prefs::HasKey(key)) {
    Prefs::SetInt(key, fallback ? 1 : 0);
    return fallback;
  }
  return Prefs::GetInt(key) == 1;
}

// Takes a long long so that callers can add two ints without overflow before the clamp brings the
// sum back into int range.
int Saturated(long long v, int lo, int hi) { return static_cast<int>(std::clamp<long long>(v, lo, hi)); }

const char* NoticeFor(SettingsStore::Health h, bool en) {
  switch (h) {
    case SettingsStore::Health::Retrying:
      return en ? "Progress cannot be saved right now; trying again." : "No se puede guardar el progreso ahora; se reintenta.";
    case SettingsStore::Health::ReadOnly:
      return en ? "Progress cannot be saved: the data folder is read-only."
                : "No se puede guardar el progreso: la carpeta de datos es de solo lectura.";
    case SettingsStore::Health::NotSaving:
      return en ? "Saved progress could not be read; this game is not saved."
                : "No se pudo leer el progreso guardado; esta partida no se guarda.";
    default:
      return "";
  }
}

// Empty text is refused, so "1." and ".5" do not count as versions in ParseDigit.
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Expects text that AllDigits accepted. Summing in a double keeps a long run of digits from
// overflowing an integer.
double DigitsValue(std::string_view s) {
  double v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

}  // namespace

// --- Creation ----------------------------------------------------------------

void Game_Manager::Awake() {
  // A component that loses the claim returns before it reads or writes the store, so it cannot
  // disturb the live profile.
  primary_ = ClaimPersistentInstance(instance, this);
  if (!primary_) return;
  SettingsStore::Batch batch(Prefs::store());
  yaValorado = Prefs::GetInt("YaValorado") == 1;
  ReadLanguage();
  if (Prefs::HasKey("TUTORIAL")) {
    tutorialDone = Prefs::GetInt("TUTORIAL") != 0;
  } else {
    tutorialDone = false;
    Prefs::SetInt("TUTORIAL", 0);
  }
  // This must be settled before Load, which turns sound and music on when firstTimeInGame is set.
  // The key can exist and still hold 1, when an earlier run ended before the disclaimer was
  // accepted.
  if (Prefs::HasKey("firstTimeInGame")) {
    firstTimeInGame = Prefs::GetInt("firstTimeInGame") == 1;
  } else {
    canShowUpdate = false;
    Prefs::SetInt("firstTimeInGame", 1);
    firstTimeInGame = true;
  }
  // A copy that AceptDisclaimer leaves alone, so the rest of this run still counts as the first
  // launch.
  firstLaunchRun = firstTimeInGame;
  Load();
  // ApplyUnlockRule opens only the level after a completed one and so never reaches index 0;
  // without this line a new profile would have no level to play.
  if (!levels.empty()) levels[0].isUnlock = true;
}

void Game_Manager::ReadLanguage() {
  // Looked up before the write below, which creates the key and would make a first launch look
  // like a stored choice.
  const bool stored = Prefs::HasKey("LENGUAGE");
  EN = StartsInEnglish();
  leng = stored ? Prefs::GetInt("LENGUAGE") : (EN ? 1 : 0);
  if (!stored) Prefs::SetInt("LENGUAGE", leng);
}

bool Game_Manager::StartsInEnglish() {
  if (Prefs::HasKey("LENGUAGE")) return Prefs::GetInt("LENGUAGE") != 0;
  // rfind with position 0 tests the start of the text only: "es" and "es-MX" start in Spanish,
  // every other system language in English.
  return Engine::Current().config().systemLanguage.rfind("es", 0) != 0;
}

// Builds the key strings once and again only when a table's size changes, so that repeated saves
// need not reassemble them. Each level owns four neighbouring entries: the stars of level index 2
// sit at 4 * 2 + 1 = 9, under "Level_2_stars".
void Game_Manager::BuildKeys() {
  if (levelKeys_.size() == levels.size() * 4 && powerKeys_.size() == powerUps.size()) return;
  levelKeys_.clear();
  powerKeys_.clear();
  for (std::size_t i = 0; i < levels.size(); ++i)
    for (const char* suffix : kLevelSuffixes) levelKeys_.push_back(LevelKey(i, suffix));
  for (std::size_t i = 0; i < powerUps.size(); ++i) powerKeys_.push_back(PowerKey(i));
}

// A stored number outside its range (a hand-edited or damaged store) reads as
// the nearest end; a value of the wrong kind reads as absent.
void Game_Manager::Load() {
  BuildKeys();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    Levelclass& l = levels[i];
    l.MaxScore = StoredInt(levelKeys_[4 * i], 0, kMaxGold);
    l.stars = StoredInt(levelKeys_[4 * i + 1], 0, kMaxStars);
    l.isUnlock = Prefs::GetInt(levelKeys_[4 * i + 2]) == 1;
    l.isComplete = Prefs::GetInt(levelKeys_[4 * i + 3]) == 1;
  }
  for (std::size_t i = 0; i < powerUps.size(); ++i) powerUps[i].amount = StoredInt(powerKeys_[i], 0, kMaxPowerUps);
  gold = StoredInt("gold", 0, kMaxGold);
  if (Prefs::HasKey("sensibility")) {
    float stored = Prefs::GetFloat("sensibility", 1);
    sensibility = std::isfinite(stored) ? std::clamp(stored, kMinSensibility, kMaxSensibility) : 1.0f;
  } else {
    sensibility = 1;
    Prefs::SetFloat("sensibility", 1);
  }
  // A first launch always starts with sound and music on.
  sound = firstTimeInGame || Prefs::GetInt("sound") == 1;
  music = firstTimeInGame || Prefs::GetInt("music") == 1;
  isPrinces = Prefs::GetInt("princes") == 1;
  LoadComfort();
}

void Game_Manager::LoadComfort() {
  mouseSensitivity = StoredFloat("mouseSensitivity", kMinMouseSensitivity, kMaxMouseSensitivity, kDefaultMouseSensitivity);
  musicVolume = StoredFloat("musicVolume", 0, 1, 1);
  sfxVolume = StoredFloat("sfxVolume", 0, 1, 1);
  invertY = StoredFlag("invertY", false);
  fullScreen = StoredFlag("fullScreen", false);
  vsync = StoredFlag("vsync", true);
  if (!Prefs::HasKey("maxFps")) Prefs::SetInt("maxFps", kDefaultMaxFps);
  int fps = Prefs::GetInt("maxFps", kDefaultMaxFps);
  // Only these four values are accepted. Another stored number, say 75, becomes the default
  // instead of the nearest choice.
  maxFps = fps == 30 || fps == 60 || fps == 120 || fps == 0 ? fps : kDefaultMaxFps;
  leftHanded = StoredFlag("leftHanded", false);
  // StoredInt takes no fallback, so the default has to be in the store before the read.
  if (!Prefs::HasKey("uiScale")) Prefs::SetInt("uiScale", 100);
  uiScale = StoredInt("uiScale", kMinUiScale, kMaxUiScale);
  if (!Prefs::HasKey("safeInset")) Prefs::SetInt("safeInset", 0);
  safeInset = StoredInt("safeInset", 0, kMaxSafeInset);
}

void Game_Manager::SaveComfort() const {
  Prefs::SetFloat("mouseSensitivity", mouseSensitivity);
  Prefs::SetFloat("musicVolume", musicVolume);
  Prefs::SetFloat("sfxVolume", sfxVolume);
  Prefs::SetInt("invertY", invertY ? 1 : 0);
  Prefs::SetInt("maxFps", maxFps);
  Prefs::SetInt("fullScreen", fullScreen ? 1 : 0);
  Prefs::SetInt("vsync", vsync ? 1 : 0);
  Prefs::SetInt("leftHanded", leftHanded ? 1 : 0);
  Prefs::SetInt("uiScale", uiScale);
  Prefs::SetInt("safeInset", safeInset);
}

// Writes every stored field in one batch, then takes the snapshot that LateUpdate compares
// against. A new stored field must be added here, in the loading code and in CollectStored; if
// CollectStored lacks it, changing that field alone triggers no save.
void Game_Manager::Save() {
  BuildKeys();
  SettingsStore::Batch batch(Prefs::store());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Levelclass& l = levels[i];
    Prefs::SetInt(levelKeys_[4 * i], l.MaxScore);
    Prefs::SetInt(levelKeys_[4 * i + 1], l.stars);
    Prefs::SetInt(levelKeys_[4 * i + 2], l.isUnlock ? 1 : 0);
    Prefs::SetInt(levelKeys_[4 * i + 3], l.isComplete ? 1 : 0);
  }
  for (std::size_t i = 0; i < powerUps.size(); ++i) Prefs::SetInt(powerKeys_[i], powerUps[i].amount);
  Prefs::SetInt("gold", gold);
  Prefs::SetFloat("sensibility", sensibility);
  leng = EN ? 1 : 0;  // a language switch since the last frame step counts too
  Prefs::SetInt("LENGUAGE", leng);
  Prefs::SetInt("firstTimeInGame", firstTimeInGame ? 1 : 0);
  Prefs::SetInt("sound", sound ? 1 : 0);
  Prefs::SetInt("music", music ? 1 : 0);
  Prefs::SetInt("princes", isPrinces ? 1 : 0);
  Prefs::SetInt("TUTORIAL", tutorialDone ? 1 : 0);
  SaveComfort();
  CollectStored(saved_);
}

// Flattens the stored fields into ints so that one vector comparison finds a change. The order is
// free, but both snapshots must come from this method.
void Game_Manager::CollectStored(std::vector<int>& out) const {
  out.clear();
  for (const Levelclass& l : levels) {
    out.push_back(l.MaxScore);
    out.push_back(l.stars);
    out.push_back(l.isUnlock);
    out.push_back(l.isComplete);
  }
  for (const PowerUps_Manager& p : powerUps) out.push_back(p.amount);
  out.push_back(gold);
  // The bit pattern makes the comparison exact, where a cast to int would hide a change from 1.0
  // to 1.4. It also lets a NaN equal itself, so it would not cause a save on every frame.
  out.push_back(std::bit_cast<int>(sensibility));
  out.push_back(EN);
  out.push_back(firstTimeInGame);
  out.push_back(sound);
  out.push_back(music);
  out.push_back(isPrinces);
  out.push_back(tutorialDone);
  out.push_back(std::bit_cast<int>(mouseSensitivity));
  out.push_back(std::bit_cast<int>(musicVolume));
  out.push_back(std::bit_cast<int>(sfxVolume));
  out.push_back(invertY);
  out.push_back(maxFps);
  out.push_back(fullScreen);
  out.push_back(vsync);
  out.push_back(leftHanded);
  out.push_back(uiScale);
  out.push_back(safeInset);
}

// The sum stops at both ends: 50 gold with a delta of -80 leaves 0, not -30. A caller that must
// refuse an unaffordable purchase has to compare the price first.
void Game_Manager::AddGold(int delta) { gold = Saturated(static_cast<long long>(gold) + delta, 0, kMaxGold); }

void Game_Manager::AddPowerUps(std::size_t index, int delta) {
  // The index is unsigned, so a negative int passed by a caller turns into a huge value and is
  // ignored here too.
  if (index >= powerUps.size()) return;
  int& amount = powerUps[index].amount;
  amount = Saturated(static_cast<long long>(amount) + delta, 0, kMaxPowerUps);
}

// --- First run -----------------------------------------------------------------

void Game_Manager::Start() {
  if (!primary_) return;
  TakeRemoteWhenReady();
  GrantGift();
}

// Called from Start and again on every Update, because the remote record may arrive at any time.
// Prices are taken once, on the first frame that has a record; the version check repeats until it
// reports that it is finished.
void Game_Manager::TakeRemoteWhenReady() {
  const RemoteProfileValues* remote = hooks.remote ? hooks.remote() : nullptr;
  if (!remoteTaken_ && remote) {
    remoteTaken_ = true;
    TakeRemoteValues();
  }
  if (!versionChecked_) versionChecked_ = VersionCheck();
}

void Game_Manager::TakeRemoteValues() {
  const RemoteProfileValues* remote = hooks.remote ? hooks.remote() : nullptr;
  // An empty price list or a first price of 0 counts as no usable data, and then the life times
  // below stay as they are too.
  if (!remote || remote->powerUpCost.empty() || remote->powerUpCost[0] == 0) return;
  // The shorter list sets the limit: with 4 remote prices and 6 table entries, entries 0 to 3
  // change, and 4 and 5 keep their prices.
  std::size_t n = std::min(remote->powerUpCost.size(), powerUps.size());
  if (n < 6) Log::Warn("remote power-up prices: {} of 6 available; the rest keep their prices", n);
  for (std::size_t i = 0; i < n && i < 6; ++i) powerUps[i].price = remote->powerUpCost[i];
  // Indexes 0 and 5 are kNinja and kArchers in the table order of PowerUps.h; the size tests allow
  // for a shorter table.
  if (powerUps.size() > 0) powerUps[0].timeLife = static_cast<float>(remote->ninjaLifeTime);
  if (powerUps.size() > 5) powerUps[5].timeLife = static_cast<float>(remote->archersLifeTime);
}

// True means the check is finished for this run, false means try again next frame.
bool Game_Manager::VersionCheck() {
  if (!canShowUpdate) return true;  // never on a first launch
  const RemoteProfileValues* remote = hooks.remote ? hooks.remote() : nullptr;
  if (!remote || remote->versionCode.empty()) return false;  // not arrived yet
  // Written as a negated "less than" so that an unreadable version, which ParseDigit returns as
  // NaN, makes the comparison false and ends the check without a window.
  if (!(ParseDigit(appVersion) < ParseDigit(remote->versionCode))) return true;
  // A newer version: offered when a scene with a window stack and the window is there.
  if (!updateWindow || !hooks.openWindow) return false;
  return hooks.openWindow(updateWindow.get());
}

void Game_Manager::GrantGift() {
  // The key marks the gift as given. ResetDefaultValues does not remove it, so a reset brings no
  // second gift.
  if (Prefs::HasKey("REGALO")) return;
  // The flag and the gifted power-ups reach the store together or not at all.
  SettingsStore::Batch batch(Prefs::store());
  for (std::size_t i = 0; i < powerUps.size(); ++i) AddPowerUps(i, 1);
  // AddPowerUps changes memory only. Left to LateUpdate, the counts would be written outside this
  // batch, apart from the flag.
  Save();
  Prefs::SetInt("REGALO", 1);
}

// Reads the first two parts of a dotted version as one decimal number: "1.12.3" gives 1 + 12 / 100
// = 1.12. Text without a dot, or with a non-digit in either part, gives NaN.
float Game_Manager::ParseDigit(std::string_view number) {
  constexpr float kNoVersion = std::numeric_limits<float>::quiet_NaN();
  std::size_t dot = number.find('.');
  if (dot == std::string_view::npos) return kNoVersion;
  std::string_view a = number.substr(0, dot);
  std::string_view b = number.substr(dot + 1);
  b = b.substr(0, b.find('.'));
  if (!AllDigits(a) || !AllDigits(b)) return kNoVersion;
  return static_cast<float>(DigitsValue(a) + DigitsValue(b) / std::pow(10.0, static_cast<double>(b.size())));
}

// --- Frame step ----------------------------------------------------------------

void Game_Manager::Update() {
  if (!primary_) return;
  leng = EN ? 1 : 0;
  PromptRating();
  TakeRemoteWhenReady();  // after the prompt: an update window opens over it
  // Waits until a list has arrived; SetUpMoreGames then clears configureOnce, so a bad list is not
  // parsed again each frame.
  if (item.crossItems.empty() && configureOnce) {
    const RemoteProfileValues* remote = hooks.remote ? hooks.remote() : nullptr;
    if (remote && !remote->moreGames.empty()) SetUpMoreGames();
  }
  ApplyUnlockRule();
  if (reset) {
    ResetDefaultValues();
    reset = false;
  }
}

// After every other component's frame step: a stored field changed this frame
// (the win's best score, streak gold, a purchase, a setting) is saved now.
void Game_Manager::LateUpdate() {
  if (!primary_) return;
  AudioSystem::Get().SetGroupVolumes(musicVolume, sfxVolume);
  CollectStored(current_);
  // Load does not fill saved_, so unless the gift has already saved, the first frame finds a
  // difference and writes. That also stores values that loading had clamped.
  if (current_ != saved_) Save();
  WatchSaving();
}

void Game_Manager::WatchSaving() {
  // Packs the health state and the language into one number, so that a change of either renews the
  // text. A state numbered 1 gives 3 in English and 2 in Spanish.
  const int health = static_cast<int>(Prefs::store().health()) * 2 + (EN ? 1 : 0);
  if (health == shownHealth_) return;
  shownHealth_ = health;
  saveNotice = NoticeFor(Prefs::store().health(), EN);
}

void Game_Manager::PromptRating() {
  // firstTimeInGame clears when the disclaimer is accepted, in the same run;
  // the prompt is meant for the launches after the first one.
  if (yaValorado || valoradoPreguntado || firstTimeInGame || firstLaunchRun || !hooks.openWindow) return;
  if (!rate) {
    Log::Once("Game_Manager.rate", "profile: no rating window in this scene; rating prompt skipped");
    return;
  }
  // This runs every frame until one of the flags above is set, so a window that is already active
  // must not be opened again.
  if (!rate->activeSelf()) hooks.openWindow(rate.get());
}

void Game_Manager::SetUpMoreGames() {
  configureOnce = false;  // tried once per run, whatever the outcome
  const RemoteProfileValues* remote = hooks.remote ? hooks.remote() : nullptr;
  if (!remote) return;
  // The key's local default is a single space: no list, and nothing to say.
  if (remote->moreGames.find_first_not_of(" \t\r\n") == std::string::npos) return;
  std::string error;
  // Parsed into a local first, so a record that fails halfway leaves item untouched.
  Item parsed;
  if (!JsonText::ParseInto(remote->moreGames, parsed, &error)) {
    Log::Warn("cross-promotion list is not a valid record ({}); the more-games list stays empty", error);
    return;
  }
  item = std::move(parsed);
}

void Game_Manager::ApplyUnlockRule() {
  // Writing k + 1 < size instead of k < size - 1 keeps an empty table from wrapping the unsigned
  // subtraction. The last level has no successor to unlock.
  for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
    Levelclass& entry = levels[k];
    // A minigame neither unlocks the entry after it nor is unlocked by this rule.
    if (entry.isMinigame) continue;
    if (entry.stars > 0) entry.isComplete = true;
    Levelclass& next = levels[k + 1];
    if (!entry.isComplete || next.isMinigame) continue;
    next.isUnlock = true;
    // activeLevel counts from 1 and is not stored; it is rebuilt here from the saved flags.
    // Completing index 0 while it is 1 gives 1 >= 1, so it becomes 2. Replaying an early level
    // never lowers it.
    if (static_cast<int>(k + 1) >= activeLevel) activeLevel = static_cast<int>(k + 2);
  }
}

// --- Operations ----------------------------------------------------------------

void Game_Manager::ResetDefaultValues() {
  // Level index 0 keeps its unlock, since nothing later in the run would restore it. Power-up
  // counts, language and the comfort settings survive a reset.
  for (std::size_t i = 0; i < levels.size(); ++i) {
    levels[i].MaxScore = 0;
    levels[i].stars = 0;
    levels[i].isComplete = false;
    if (i > 0) levels[i].isUnlock = false;
  }
  gold = 0;
  sound = true;
  music = true;
  sensibility = 1;
  activeLevel = 1;
  firstTimeInGame = true;
  tutorialDone = false;
  Save();
  SceneManager& scenes = Engine::Current().scenes();
  scenes.LoadScene(scenes.activeSceneName());
}

void Game_Manager::LoadScene(std::string_view sceneName) {
  SceneManager& scenes = Engine::Current().scenes();
  // Checked before the load screen is requested; otherwise the player would leave the current
  // scene with nowhere to go.
  if (!scenes.Exists(sceneName)) {
    Log::Error("cannot open scene '{}': it does not exist; staying in '{}'", sceneName, scenes.activeSceneName());
    return;
  }
  if (!scenes.LoadScene("LoadScreen")) return;  // refused and logged by the scene manager
  if (handOff_) StopCoroutine(handOff_);        // a newer request replaces one still waiting
  handOff_ = StartCoroutine(HandToLoadScreen(std::string(sceneName)));
}

// Takes the name by value so that the coroutine owns it while it waits; a view of the caller's
// text could end before the load screen exists.
Routine Game_Manager::HandToLoadScreen(std::string sceneName) {
  // The load screen is created at the end of the frame in which it was asked for.
  while (!LoadingAnimation::instance) co_await NextFrame();
  // Cleared once the wait is over, so that a later LoadScene does not try to stop a routine that
  // has done its work.
  handOff_ = 0;
  LoadingAnimation::instance->Init(sceneName);
}

void Game_Manager::AceptDisclaimer() {
  firstTimeInGame = false;
  Save();
  showSelector = true;
}

void Game_Manager::CancelDisclaimer() { Engine::Current().Quit(); }

// Catches changes made after the last LateUpdate, which no further frame would save.
void Game_Manager::OnApplicationQuit() {
  if (primary_) Save();
}

void Game_Manager::OnApplicationFocus(bool hasFocus) {
  if (primary_) AudioSystem::Get().SetFocusMuted(!hasFocus);
}

void Game_Manager::FillReport(Json& report) const {
  if (!primary_) return;
  report["gold"] = gold;
  report["activeLevel"] = activeLevel;
  report["EN"] = EN;
  report["firstTimeInGame"] = firstTimeInGame;
  report["saveNotice"] = saveNotice;
}

}  // namespace wb
