#pragma once
// The tutorial's lines in both languages and the speaker of each, read from
// assets/tutorial/tutorial.json. A lesson whose languages or speakers differ
// in count, or has fewer lines than its state machine relies on (or more
// than 12), refuses the file with one log line: the tutorial then shows
// nothing rather than half a lesson.
#include <filesystem>
#include <string>
#include <vector>

namespace wb {

struct LessonText {
  std::vector<std::string> en, es;
  std::vector<std::string> bardo;  // portrait names, one per line
};

struct PrincessSaying {
  std::string en, sp;
};

struct TutorialTexts {
  static constexpr std::size_t kMaxLines = 12;  // a lesson's lines
  static constexpr std::size_t kMaxSayings = 12;

  LessonText mover, zoom, disparo, globos, doncella, princesa;
  std::vector<PrincessSaying> princessLines;
  bool ok = false;  // read whole

  static TutorialTexts Load(const std::filesystem::path& file);
  static std::filesystem::path DefaultFile();
};

}  // namespace wb
