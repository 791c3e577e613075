#pragma once
// The program's command line. Every value is checked: a number out of its
// range, an unknown word, a missing value or an input script that cannot be
// read is an error, and the program refuses to start (exit status 2).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/ui/SafeArea.h"

namespace wb {

struct CommandLine {
  bool headless = false;
  std::filesystem::path dataDir;  // empty: the user's data folder
  std::string scene;              // empty: the first scene
  int frames = -1;                // < 0: until quit; else 0..kMaxFrames
  std::uint32_t seed = 1;         // 0..2^32-1
  std::filesystem::path report;
  std::filesystem::path startupReport;  // --startup-report: the boot's steps up to the first frame
  std::string lang;  // empty: from the environment
  std::string logLevel = "info";  // one of kLogLevels
  std::filesystem::path screenshot;
  std::filesystem::path inputScript;
  std::filesystem::path exportSounds;  // --export-sounds DIR: write every sound as WAV and quit
  std::string services;  // --services URL: https, or http to this machine; empty: the environment or services.json
  InputScript script;  // read while parsing, so a bad file stops the start
  bool autoplay = false;
  bool autoplaySpareDoor = false;
  bool autoplayPowerUps = false;  // the bot also uses every power-up it owns once
  bool fullscreen = false;
  bool noVsync = false;
  // A window run that steps 1/60 s per frame whatever the wall clock says, so
  // input scripts and screenshots land on the same frames as a headless run.
  bool fixedStep = false;
  int maxFps = 0;  // 0: no cap beyond vsync; else up to 1000
  // A window run draws from this frame on; earlier frames step as a headless
  // one does (a late screenshot need not wait for every frame to be drawn).
  int drawFrom = 0;
  int threads = 0;  // --threads: 1..kMaxThreads; 0: the machine's default
  int msaa = 4;    // samples per pixel of the window's frame, 0 off; 0, 2, 4 or 8
  int width = 1280, height = 720;  // each kMinWindowSide..kMaxWindowSide
  // --safe-area L,R,T,B: window pixels the device keeps at each edge, as a
  // phone with a notch reports them (each 0..kMaxWindowSide); wins over the host's.
  std::optional<ui::EdgeInsets> safeArea;
  double adsFill = 1;               // --ads-fill: share of video loads that find one, 0..1
  double adsLatency = 0.5;          // --ads-latency: s from a video load to its answer, 0..kMaxAdsLatency
  bool showHelp = false;
  // One line for each argument it refused, kept for the error message.
  std::vector<std::string> errors;

  static constexpr int kMaxFrames = 1'000'000'000;  // about 193 days at 60 fps
  static constexpr int kMaxThreads = 64;
  static constexpr int kMinWindowSide = 64, kMaxWindowSide = 16384;
  static constexpr const char* kLogLevels[] = {"debug", "info", "warn", "error", "off"};
  static constexpr int kRefusedStatus = 2;
  static constexpr double kMaxAdsLatency = 60;

  static CommandLine Parse(int argc, char** argv);
  // The scene check needs the registered scenes: an unknown --scene is an error.
  void CheckScene(const std::vector<std::string>& sceneNames);
  // Prints every error and the usage to stderr; returns kRefusedStatus.
  int Refuse() const;
  static const char* Usage();
};

// $WALLBOW_DATA_DIR, else $XDG_DATA_HOME/wallbow, else ~/.local/share/wallbow.
std::filesystem::path DefaultDataDir();
// "es" when LANGUAGE / LC_ALL / LC_MESSAGES / LANG start with "es", else "en".
std::string SystemLanguageFromEnvironment();

}  // namespace wb
