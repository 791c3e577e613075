#pragma once
// The sound device through OpenAL Soft. Only our own types here; the library
// stays inside the .cpp.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace wb {

// Opens the default device with up to `voices` sources; null (and `error`
// filled) when there is no device or no context.
std::unique_ptr<AudioBackend> OpenOpenAlBackend(int voices, std::string& error);

}  // namespace wb
