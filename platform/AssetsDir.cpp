/*
 * Reads the environment on each call; an empty variable counts as unset.
 */
#include "platform/AssetsDir.h"

#include <cstdlib>

namespace wb {

std::filesystem::path AssetsDir() {
  if (const char* env = std::getenv("WALLBOW_ASSETS"); env && *env) return env;
  return WALLBOW_ASSETS_DIR;
}

}  // namespace wb
