#pragma once
// Both versions of one text that another component fills at run time.
#include <string>

#include "platform/Component.h"

namespace wb {

class LenguageAuxiliar : public Component {
 public:
  std::string english, spanish;

  // Writes the profile's language into the text on this object.
  void Init();
};

}  // namespace wb
