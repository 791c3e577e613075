#pragma once
// The dialogue box as the tutorial and the levels' stories show it: a dark
// panel low on the screen, the speaker's painted portrait with the name
// under it, the typed line, a CONTINUE control (focused for a controller)
// and a marker that more is to come.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "scenes/Portraits.h"

namespace wb {

class GameObject;
class SistemaDialogo;
class Transform;

struct DialogueBoxParts {
  GameObject* window = nullptr;  // the panel, switched off; it carries the window's navigation
  SistemaDialogo* box = nullptr;
  GameObject* continueButton = nullptr;
  GameObject* fakeContinue = nullptr;
  std::vector<std::pair<Speaker, GameObject*>> portraits;

  // The portrait of the speaker a line of data names; the first one for a
  // speaker the box was not built with.
  GameObject* Portrait(std::string_view name, bool princessChosen) const;
};

// `at` is the panel's centre in canvas units from the bottom centre of
// `parent`, which covers the screen; `onContinue` is what the CONTINUE
// control does (NextText in the tutorial, NextTextLevel in a level).
DialogueBoxParts BuildDialogueBox(Transform* parent, Vector2 at, const std::vector<Speaker>& speakers,
                                  std::function<void(SistemaDialogo&)> onContinue);

}  // namespace wb
