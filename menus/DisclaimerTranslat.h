#pragma once
// A text that follows the profile's language: English or Spanish, switched
// in the frame step after a language change.
#include <string>

#include "platform/Component.h"
#include "platform/ui/Text.h"

namespace wb {

class DisclaimerTranslat : public Component {
 public:
  std::string english;
  std::string spanish;
  Ref<ui::Text> text;

  void Update() override;
};

}  // namespace wb
