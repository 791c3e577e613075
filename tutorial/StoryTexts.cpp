/*
 * Reads the level stories from JSON and refuses the whole set if one of them is malformed. Load
 * hands the file to JsonText, from_json checks the shape and the number of stories, and Story
 * checks each one before it enters the map.
 */
#include "tutorial/StoryTexts.h"

#include <stdexcept>

#include "platform/AssetsDir.h"
#include "platform/Json.h"

namespace wb {

namespace {

constexpr std::size_t kMaxFileBytes = 256 * 1024;

LessonText Story(const std::string& scene, const Json& j) {
  LessonText l;
  l.en = j.at("en").get<std::vector<std::string>>();
  l.es = j.at("es").get<std::vector<std::string>>();
  l.bardo = j.at("bardo").get<std::vector<std::string>>();
  const std::size_t n = l.en.size();
  if (n == 0 || n > StoryTexts::kMaxLines)
    throw std::invalid_argument("story " + scene + " has " + std::to_string(n) + " lines, not 1.." +
                                std::to_string(StoryTexts::kMaxLines));
  // Entry k of the three lists belongs together, so a shorter list would leave a line without its
  // partner.
  if (l.es.size() != n || l.bardo.size() != n)
    throw std::invalid_argument("story " + scene + " has different counts of English, Spanish and speakers");
  return l;
}

}  // namespace

void from_json(const Json& j, StoryTexts& t) {
  if (!j.is_object()) throw std::invalid_argument("not an object of stories by scene name");
  if (j.size() > StoryTexts::kMaxStories) throw std::invalid_argument("more than 64 stories");
  for (const auto& [scene, story] : j.items()) t.stories[scene] = Story(scene, story);
}

const LessonText* StoryTexts::Find(std::string_view scene) const {
  auto it = stories.find(scene);
  // The pointer leads into the map, so it is valid only while this StoryTexts lives and keeps the
  // story.
  return it == stories.end() ? nullptr : &it->second;
}

StoryTexts StoryTexts::Load(const std::filesystem::path& file) {
  StoryTexts read;
  // `read` may already hold stories accepted before a bad one, so a failure returns a fresh empty
  // set.
  if (!JsonText::ReadFile(file, read, "level stories", "none (the levels end without a story)", kMaxFileBytes)) return {};
  return read;
}

std::filesystem::path StoryTexts::DefaultFile() { return AssetsDir() / "tutorial" / "story.json"; }

}  // namespace wb
