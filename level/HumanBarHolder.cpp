#include "level/HumanBarHolder.h"

#include "platform/Engine.h"
#include "platform/ui/Image.h"

namespace wb {

void HumanBarHolder::Start() {
  if (!element) return;
  for (int n = 0; n < amountHuman; ++n) {
    GameObject* e = Instantiate(element, transform());
    std::vector<ui::Image*> images = e->GetComponentsInChildren<ui::Image>(true);
    if (images.size() > 0) images[0]->gameObject()->SetActive(true);
    if (images.size() > 1) images[1]->gameObject()->SetActive(false);
    elements.emplace_back(e);
  }
}

}  // namespace wb
