#pragma once
// A row of villager marks built once from a template, each with its first
// image on and its second off.
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

namespace wb {

class HumanBarHolder : public Component {
 public:
  int amountHuman = 0;
  Template element;
  std::vector<Ref<GameObject>> elements;

  void Start() override;
};

}  // namespace wb
