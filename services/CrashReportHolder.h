#pragma once
// The object that carries the crash reporter. It keeps the reporter told of
// the scene in play, and at the start of a run hands a report that an earlier
// run left to analytics as a FATAL record, then deletes the file (with
// statistics off it is deleted unsent).
#include <string>

#include "platform/Component.h"

namespace wb {

class CrashReportHolder : public Component {
 public:
  static Ref<CrashReportHolder> instance;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool primary_ = false;
  int sceneId_ = -1;  // the active scene the reporter was told of
};

}  // namespace wb
