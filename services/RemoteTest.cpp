/*
 * Compares the label with the remote title every frame, so a title fetched late still appears.
 */
#include "services/RemoteTest.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "services/RemoteConfigMain.h"

namespace wb {

void RemoteTest::Update() {
  if (!text) text = GetComponent<ui::Text>();
  if (!text) return;
  // A lasting empty string lets the reference below bind without a copy.
  static const std::string kNothing;
  const std::string& shown = RemoteConfigMain::instance ? RemoteConfigMain::instance->titleName : kNothing;
  if (text->text != shown) text->text = shown;  // copies only on a change
}

}  // namespace wb
