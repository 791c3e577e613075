#pragma once
// The story a level ends with, when assets/tutorial/story.json has one for
// it: at the win the story window opens in place of the win window, the
// speakers talk in the dialogue box, and its last line opens the win window.
#include <string_view>

namespace wb {

// Run after the level scene `scene` is built; does nothing for a level
// without a story (or without its win window).
void BuildStoryDialog(std::string_view scene);

}  // namespace wb
