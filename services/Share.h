#pragma once
// The share control: reports the share, then at the end of the frame writes
// the picture as "shared img.png" into the cache folder, puts the invitation
// (in the profile's language, with the game's store page) on the clipboard
// and shows the folder: the desktop's share sheet.
#include <string>

#include "platform/Component.h"
#include "platform/Image.h"

namespace wb {

class Share : public Component {
 public:
  static constexpr const char* kPackage = "com.zezuzezozezize.roruvirureveve";
  static constexpr const char* kSubject = "Subject goes here";

  ImagePtr newTexture;
  std::string message;

  void Click();

 private:
  Routine ShareRoutine();
};

}  // namespace wb
