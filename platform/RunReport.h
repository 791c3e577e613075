#pragma once
// The JSON report written at exit with --report.
#include <cstdint>
#include <filesystem>

#include "platform/Json.h"

namespace wb {

class Engine;

// "scene", "frames", "stateHash" (every live object's name, active flag and
// placement folded into one number, so two runs can be compared), plus the
// fields of every Reportable component.
Json BuildRunReport(const Engine& engine);
std::uint64_t HashWorldState(const Engine& engine);
bool WriteRunReport(const std::filesystem::path& file, const Json& report);

}  // namespace wb
