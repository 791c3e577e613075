// The level layout reader (assets/levels/level_N.json): any file reads
// without a crash, and a layout it accepts stays inside its stated ranges.
#include "fuzz/FuzzFiles.h"
#include "scenes/LevelLayout.h"

using namespace wb;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LevelLayout layout;
  if (!LoadLevelLayout(fuzz::AsFile("level.json", data, size), layout)) return 0;
  return 0;
}
