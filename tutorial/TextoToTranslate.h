#pragma once
// Lines a story character says, in both languages, and the portrait shown
// beside each line: a tutorial lesson, or a level's story after its win.
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace wb {

struct textoToTranslate {
  std::vector<std::string> en, es;
  std::vector<Ref<GameObject>> bardo;
};

}  // namespace wb
