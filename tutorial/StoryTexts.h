#pragma once
// The levels that end in a story, read from assets/tutorial/story.json: by
// scene name, the lines in both languages and the speaker of each. A story
// whose languages or speakers differ in count, or with no line or more than
// 12, refuses the file with one log line: the levels then end without one.
#include <filesystem>
#include <map>
#include <string>

#include "tutorial/TutorialTexts.h"

namespace wb {

struct StoryTexts {
  static constexpr std::size_t kMaxLines = 12;
  static constexpr std::size_t kMaxStories = 64;

  std::map<std::string, LessonText, std::less<>> stories;  // by scene name ("Level_1")

  // The story of `scene`, or null when it ends without one.
  const LessonText* Find(std::string_view scene) const;

  static StoryTexts Load(const std::filesystem::path& file);
  static std::filesystem::path DefaultFile();
};

}  // namespace wb
