/*
 * Copies the template amountHuman times under this object at start, spaces the copies in a row and
 * keeps them in elements; without a template it builds nothing.
 */
#include "level/HumanBarHolder.h"

#include "platform/Engine.h"
#include "characters/PeasantController.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace wb {

void HumanBarHolder::Start() {
  if (!element) return;
  if (amountHuman < 0) amountHuman = static_cast<int>(FindObjectsOfType<PeasantController>(true).size());
  for (int n = 0; n < amountHuman; ++n) {
    GameObject* e = Instantiate(element, transform());
    // Three marks with a spacing of 40 land at -40, 0 and 40; a single mark lands at 0.
    if (auto* rect = e->GetComponent<ui::RectTransform>())
      rect->anchoredPosition = {(static_cast<float>(n) - 0.5f * static_cast<float>(amountHuman - 1)) * spacing, 0};
    std::vector<ui::Image*> images = e->GetComponentsInChildren<ui::Image>(true);
    if (images.size() > 0) images[0]->gameObject()->SetActive(true);
    if (images.size() > 1) images[1]->gameObject()->SetActive(false);
    elements.emplace_back(e);
  }
}

}  // namespace wb
