#pragma once
// The update window's buttons: to the store page, or not now.
#include <functional>
#include <string>

#include "platform/Component.h"

namespace wb {

class GoToUpdate : public Component {
 public:
  std::string url;                 // the store page (https) or a package identifier
  std::function<void()> closeTop;  // closes the top window of the menu's stack

  void GoUpdate();
  void Cancel();
};

}  // namespace wb
