#pragma once
// A fixed promotion button: opens an https address, or the store page of a
// package identifier when `onlyCom`, and reports the opening.
#include <string>

#include "platform/Component.h"

namespace wb {

class MoreGameButton : public Component {
 public:
  std::string URL;
  std::string com;  // a package identifier ("com.example.game")
  bool onlyCom = false;

  void OnClick();
};

}  // namespace wb
