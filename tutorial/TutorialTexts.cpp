/*
 * Reads the tutorial's lines from JSON and accepts the lessons only together. from_json fills each
 * lesson listed in kNeeds and Check throws at the first bad one, so ok is set only after all have
 * passed.
 */
#include "tutorial/TutorialTexts.h"

#include <stdexcept>

#include "platform/AssetsDir.h"
#include "platform/Json.h"

namespace wb {

namespace {

constexpr std::size_t kMaxFileBytes = 256 * 1024;

// The fewest lines each lesson needs: its hints come before its last lines.
struct Need {
  const char* key;
  // A pointer to member lets one loop fill and check every lesson.
  LessonText TutorialTexts::*lesson;
  std::size_t min;
};
constexpr Need kNeeds[] = {
    {"mover", &TutorialTexts::mover, 1},       {"zoom", &TutorialTexts::zoom, 1},
    {"disparo", &TutorialTexts::disparo, 2},   {"globos", &TutorialTexts::globos, 5},
    {"doncella", &TutorialTexts::doncella, 3}, {"princesa", &TutorialTexts::princesa, 1},
};

void Check(const LessonText& l, const Need& need) {
  const std::size_t n = l.en.size();
  // For globos, 5 to 12 lines pass; 4 or 13 throw.
  if (n < need.min || n > TutorialTexts::kMaxLines)
    throw std::invalid_argument(std::string("lesson ") + need.key + " has " + std::to_string(n) + " lines, not " +
                                std::to_string(need.min) + ".." + std::to_string(TutorialTexts::kMaxLines));
  if (l.es.size() != n || l.bardo.size() != n)
    throw std::invalid_argument(std::string("lesson ") + need.key + " has different counts of English, Spanish and speakers");
}

}  // namespace

// A missing array becomes empty here, and Check then refuses it by its count.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LessonText, en, es, bardo)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PrincessSaying, en, sp)

void from_json(const Json& j, TutorialTexts& t) {
  for (const Need& need : kNeeds) {
    LessonText& l = t.*need.lesson;
    // A missing lesson reads as empty, which Check refuses because every minimum is at least 1.
    l = j.value(need.key, LessonText{});
    Check(l, need);
  }
  t.princessLines = JsonText::List(j, "princessLines", TutorialTexts::kMaxSayings, t.princessLines);
  t.ok = true;
}

TutorialTexts TutorialTexts::Load(const std::filesystem::path& file) {
  TutorialTexts read;
  // Returns a fresh object, since read may be partly filled when a check throws.
  if (!JsonText::ReadFile(file, read, "tutorial lines", "no lines (the tutorial shows nothing)", kMaxFileBytes)) return {};
  return read;
}

std::filesystem::path TutorialTexts::DefaultFile() { return AssetsDir() / "tutorial" / "tutorial.json"; }

}  // namespace wb
