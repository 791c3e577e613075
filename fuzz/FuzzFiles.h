#pragma once
// What the fuzz targets share: a private scratch folder for readers that take
// a file, and a quiet log (a reader's log line per input would be the run).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <spdlog/spdlog.h>

namespace wb::fuzz {

inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("wallbow-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// The input as the file `name` in the scratch folder.
inline std::filesystem::path AsFile(std::string_view name, const std::uint8_t* data, std::size_t size) {
  std::filesystem::path file = Scratch() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
  return file;
}

inline void QuietLog() { spdlog::set_level(spdlog::level::off); }

}  // namespace wb::fuzz

// A broken promise of a reader: abort, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) __builtin_trap(); \
  } while (0)
