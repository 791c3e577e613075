#pragma once
// A row of villager marks built once from a template, each with its first
// image on and its second off, centred on the holder.
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

namespace wb {

class HumanBarHolder : public Component {
 public:
  int amountHuman = 0;  // below 0: one per villager of the scene when it first runs
  float spacing = 0;    // reference pixels from one mark's centre to the next
  Template element;
  std::vector<Ref<GameObject>> elements;

  void Start() override;
};

}  // namespace wb
