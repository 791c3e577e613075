#pragma once
// --export-sounds DIR: every sound of the game written as a WAV file, and a
// line of measures for each (level, brightness, attack, loop seam) on stdout,
// so a person can listen and a script can check.
#include <filesystem>

namespace wb {

// 0 when every file was written; 1 otherwise (the reason on stderr).
int ExportSounds(const std::filesystem::path& dir);

}  // namespace wb
