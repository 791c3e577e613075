#pragma once
// The faces of the story's speakers, painted by code for the dialogue box:
// the bard, the princess, the king, a maid, and the storybook that narrates.
#include <string_view>

#include "platform/Image.h"

namespace wb {

enum class Speaker { Bard, Princess, King, Maid, Narrator };

// The speaker a line of data names ("Bard", "Ruler", "Maid", "Narrator");
// "Ruler" is whoever the player chose to rescue. Unknown names: the bard,
// after one log line.
Speaker SpeakerNamed(std::string_view name, bool princessChosen);
// The speaker's name as the box shows it, in English (the tutorial table translates it).
const char* SpeakerLabel(Speaker s);
// A square picture, the face in a round frame, transparent outside it.
// Painted once per speaker and shared.
const ImagePtr& PortraitPicture(Speaker s);

}  // namespace wb
