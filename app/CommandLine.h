#pragma once
// The program's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wb {

struct CommandLine {
  bool headless = false;
  std::filesystem::path dataDir;  // empty: the user's data folder
  std::string scene;              // empty: the first scene
  int frames = -1;                // < 0: until quit
  std::uint32_t seed = 1;
  std::filesystem::path report;
  std::string lang;  // empty: from the environment
  std::string logLevel = "info";
  std::filesystem::path screenshot;
  std::filesystem::path inputScript;
  bool autoplay = false;
  bool autoplaySpareDoor = false;
  bool fullscreen = false;
  bool noVsync = false;
  // A window run that steps 1/60 s per frame whatever the wall clock says, so
  // input scripts and screenshots land on the same frames as a headless run.
  bool fixedStep = false;
  int maxFps = 0;  // 0: no cap beyond vsync
  int msaa = 4;    // samples per pixel of the window's frame, 0 off
  int width = 1280, height = 720;
  bool showHelp = false;
  // Arguments it did not understand, kept for the error message.
  std::vector<std::string> errors;

  static CommandLine Parse(int argc, char** argv);
  static const char* Usage();
};

// $WALLBOW_DATA_DIR, else $XDG_DATA_HOME/wallbow, else ~/.local/share/wallbow.
std::filesystem::path DefaultDataDir();
// "es" when LANGUAGE / LC_ALL / LC_MESSAGES / LANG start with "es", else "en".
std::string SystemLanguageFromEnvironment();

}  // namespace wb
