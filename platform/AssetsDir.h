#pragma once
// Where the game's data files are: $WALLBOW_ASSETS when set (tests and modded
// data), else the assets/ folder the build was made from. Every asset reader
// starts here, so the override moves all of them at once.
#include <filesystem>

namespace wb {

std::filesystem::path AssetsDir();

}  // namespace wb
