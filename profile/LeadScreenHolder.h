#pragma once
// The load-screen pages, one per scene that has its own: title, extra line,
// advice and picture in both languages. Lives for the whole run.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "profile/ProfileRecords.h"

namespace wb {

class LeadScreenHolder : public Component {
 public:
  static Ref<LeadScreenHolder> instance;

  std::vector<LoadScreenData> loadScreens;

  // The page of that scene (the last if several match); without one, an empty
  // page whose extra lines are " ".
  LoadScreenData GetLevel(std::string_view levelName) const;

  void Awake() override;
};

}  // namespace wb
