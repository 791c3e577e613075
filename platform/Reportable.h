#pragma once
// A component that adds fields to the end-of-run report (--report FILE).
#include "platform/Json.h"

namespace wb {

class Reportable {
 public:
  virtual ~Reportable() = default;
  virtual void FillReport(Json& report) const = 0;
};

}  // namespace wb
